// Batches: bmp2epa, epa2bmp and render with several INPUTs and --output-dir. Each output must be
// the very file the single-file command writes for its input.
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli_test_support.h"
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace logowerk::cli::test {
namespace {

// Lists the names directly inside a folder, hidden ones, folders and links included. As a set it
// does not depend on the order the system returns, and comparing it whole also reveals a leftover
// temporary file.
std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A bitmap of either height whose pixels differ with seed.
Bytes bitmap(bool tall, int seed) {
    // A row of 136 pixels takes 17 bytes, padded to 20. So 126 rows and the 62 bytes before the
    // pixels make 2582, and 84 rows make 1742.
    Bytes file = expectedBmpHeader(tall);
    file.resize(tall ? 2582 : 1742);
    // Keeps the low 8 bits of i * 7 + seed: with seed 1, byte 62 is 435 - 256 = 179. Seeds that
    // are 256 apart give the same pixels.
    for (std::size_t i = 62; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
    return file;
}

// What the single-file command writes for input.
Bytes singleOutput(const std::vector<std::string>& command, const std::string& input,
                   const TempDir& dir) {
    // The command comes with its options but without --output-dir; input and output are appended
    // as the last two operands.
    std::vector<std::string> args = command;
    args.push_back(input);
    args.push_back(dir.file("single.out"));
    const Outcome result = runTool(args);
    // The ASSERT macros return without a value and cannot be used in a function that returns
    // bytes, so a failed run is recorded here and the reading goes on.
    EXPECT_EQ(result.status, 0) << result.err;
    Bytes bytes = readBytes(dir.file("single.out"));
    // Removed after each call, so that the next one cannot pick up an old result should its own
    // run fail.
    std::filesystem::remove(dir.file("single.out"));
    return bytes;
}

// Runs each command as a batch, then once per input in its single form, and compares the files
// byte by byte.
TEST(Batch, EachCommandWritesWhatItsSingleFormWritesUnderTheInputsName) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("in"));
    writeBytes(dir.file("in/tall.bmp"), bitmap(true, 1));
    writeBytes(dir.file("in/short.v2.bmp"), bitmap(false, 2));
    // The name starts with its only dot, so it has no extension to replace and the new one is
    // appended: .hidden.EPA. In short.v2.bmp only the last part is replaced.
    writeBytes(dir.file("in/.hidden"), bitmap(true, 3));
    struct Case {
        std::vector<std::string> command;
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;
    };
    // The order matters: the first case fills the logos folder, and the later cases take their
    // inputs from it.
    const Case cases[] = {
        {{"bmp2epa", "--negative"},
         {dir.file("in/tall.bmp"), dir.file("in/short.v2.bmp"), dir.file("in/.hidden")},
         {"tall.EPA", "short.v2.EPA", ".hidden.EPA"}},
        {{"epa2bmp"},
         {dir.file("logos/tall.EPA"), dir.file("logos/short.v2.EPA")},
         {"tall.bmp", "short.v2.bmp"}},
        {{"render", "--grid", "--scale", "2"},
         {dir.file("logos/tall.EPA"), dir.file("logos/short.v2.EPA")},
         {"tall.png", "short.v2.png"}},
        {{"render", "--post"}, {dir.file("logos/tall.EPA")}, {"tall.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.command.back());
        const std::string folder = c.command[0] == "bmp2epa" ? dir.file("logos") : dir.file("out");
        // The cases that write to out share that folder, so it is emptied first, or old files
        // would spoil the comparison of names. It has to be made again because a batch does not
        // create a missing output folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        std::vector<std::string> args = c.command;
        args.push_back("--output-dir");
        args.push_back(folder);
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const Outcome result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(entries(folder), std::set<std::string>(c.outputs.begin(), c.outputs.end()));
        // Inputs and outputs are paired by index, so both lists of a case must be in the same
        // order.
        for (std::size_t i = 0; i < c.inputs.size(); ++i)
            EXPECT_EQ(readBytes(folder + "/" + c.outputs[i]),
                      singleOutput(c.command, c.inputs[i], dir))
                << c.outputs[i];
    }
}

// Four of the six inputs fail, each for a different reason, with good ones before and after them.
// The batch has to go on, keep the order of its reports and still end with status 1.
TEST(Batch, FilesThatFailAreReportedInOrderAndTheOthersStillConverted) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("a"));
    std::filesystem::create_directory(dir.file("b"));
    std::filesystem::create_directory(dir.file("out"));
    std::filesystem::create_directory(dir.file("out/taken.EPA")); // a folder where a file goes
    writeBytes(dir.file("a/one.bmp"), bitmap(true, 1));
    // One byte more than a tall bitmap.
    writeBytes(dir.file("a/long.bmp"), Bytes(2583, 0));
    writeBytes(dir.file("a/taken.bmp"), bitmap(true, 2));
    writeBytes(dir.file("b/one.bmp"), bitmap(false, 3)); // the same output name as a/one.bmp
    writeBytes(dir.file("a/two.bmp"), bitmap(false, 4));
    const Outcome result =
        runTool({"bmp2epa", "--output-dir", dir.file("out"), dir.file("a/one.bmp"),
                 dir.file("a/long.bmp"), dir.file("a/missing.bmp"), dir.file("a/taken.bmp"),
                 dir.file("b/one.bmp"), dir.file("a/two.bmp")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The name taken.EPA is in the set because the folder made above is still there, not because a
    // file was written.
    EXPECT_EQ(entries(dir.file("out")), (std::set<std::string>{"one.EPA", "two.EPA", "taken.EPA"}));
    // The two bitmaps called one.bmp differ in height and pixels, so this proves that the first
    // input kept the output name and the second did not replace it.
    EXPECT_EQ(readBytes(dir.file("out/one.EPA")),
              singleOutput({"bmp2epa"}, dir.file("a/one.bmp"), dir));
    EXPECT_EQ(readBytes(dir.file("out/two.EPA")),
              singleOutput({"bmp2epa"}, dir.file("a/two.bmp"), dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("out/taken.EPA")));

    // One report per failed file, in the order of the inputs. Every line starts with the
    // prefix; the bitmap rules that follow a size message continue that report.
    const std::set<std::string> ruleLines{
        "logowerk-cli: You need following settings:", "logowerk-cli: size = 2582 or 1742 bytes.",
        "logowerk-cli: width = 136 pixel", "logowerk-cli: height = 126 or 84 pixel",
        "logowerk-cli: image type = 2 colors(1bit)"};
    std::vector<std::string> reports;
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("logowerk-cli: ", 0), 0u) << line;
        // Drops the lines that only continue a size message, leaving one line per failed file.
        if (ruleLines.count(line) == 0)
            reports.push_back(line);
    }
    // The checks below index into the list, so a wrong count has to stop the test.
    ASSERT_EQ(reports.size(), 4u) << result.err;
    EXPECT_EQ(reports[0],
              "logowerk-cli: " + dir.file("a/long.bmp") + ": Wrong Filesize - 2583 bytes");
    // Finding the text at position 0 means the line starts with it. What follows the last colon is
    // the reason, which is left open here.
    EXPECT_EQ(reports[1].rfind("logowerk-cli: cannot read " + dir.file("a/missing.bmp") + ": ", 0),
              0u);
    EXPECT_EQ(reports[2].rfind("logowerk-cli: cannot write " + dir.file("out/taken.EPA") + ": ", 0),
              0u);
    EXPECT_EQ(reports[3], "logowerk-cli: " + dir.file("b/one.bmp") +
                              " is not converted: its output " + dir.file("out/one.EPA") +
                              " is that of an earlier input");
}

TEST(Batch, AnInputInTheOutputFolderIsNotReplacedByItsOwnOutput) {
    TempDir dir;
    // An EPA logo that happens to be named .png, rendered into its own folder.
    writeBytes(dir.file("in.bmp"), bitmap(true, 1));
    // The single-file form takes the output name as given, which is how a logo gets the extension
    // .png.
    ASSERT_EQ(runTool({"bmp2epa", dir.file("in.bmp"), dir.file("logo.png")}).status, 0);
    const Bytes logo = readBytes(dir.file("logo.png"));
    const Outcome result = runTool({"render", "--output-dir", dir.path(), dir.file("logo.png")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is the input itself"), std::string::npos) << result.err;
    EXPECT_EQ(readBytes(dir.file("logo.png")), logo);
}

// A tall logo whose glyphs differ with seed.
Bytes logo(int seed) {
    // Two bytes for the 17 columns and 9 rows and 17 * 9 = 153 bytes of value 15 come first, so
    // the glyphs start at byte 2 + 153 = 155. Only bytes from there on depend on the seed.
    Bytes file(2367, 15);
    file[0] = 17;
    file[1] = 9;
    for (std::size_t i = 155; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 5 + static_cast<std::size_t>(seed));
    return file;
}

// Compares files by what they really are, not by name: an output may reach an input or an earlier
// output through a symbolic or a hard link.
TEST(Batch, NoOutputGoesOverAnInputOfTheBatchOrWhereAnEarlierOutputWent) {
    // Each case prepares its folder with setUp, runs one batch and lists the refusals in input
    // order and the files that must still be written.
    struct Case {
        const char* name;
        std::vector<std::string> command;
        // Made in the folder before the run; the operands are relative to it.
        void (*setUp)(const TempDir& dir);
        std::vector<std::string> inputs;
        std::vector<std::string> messages;                        // each with {DIR} for the folder
        std::vector<std::pair<std::string, std::string>> written; // output, from input
    };
    namespace fs = std::filesystem;
    // In the first case out/logo.bmp is also an input whose output would be itself. It is reported
    // as the output of an earlier input, since in/logo.EPA came to that name first, even though
    // that one was refused.
    const Case cases[] = {
        {"an output named like another input",
         {"epa2bmp"},
         [](const TempDir& dir) {
             writeBytes(dir.file("in/logo.EPA"), logo(1));
             writeBytes(dir.file("out/logo.bmp"), logo(2)); // an EPA logo with a bitmap's name
             writeBytes(dir.file("in/other.EPA"), logo(3));
         },
         {"in/logo.EPA", "out/logo.bmp", "in/other.EPA"},
         {"{DIR}/in/logo.EPA is not converted: its output {DIR}/out/logo.bmp is the input "
          "{DIR}/out/logo.bmp of this batch, which is not overwritten; choose another "
          "--output-dir",
          "{DIR}/out/logo.bmp is not converted: its output {DIR}/out/logo.bmp is that of an "
          "earlier input"},
         {{"out/other.bmp", "in/other.EPA"}}},
        {"an output that is a link to another input, and one that is a hard link to one",
         {"render", "--post"},
         [](const TempDir& dir) {
             writeBytes(dir.file("in/a.epa"), logo(1));
             writeBytes(dir.file("in/b.epa"), logo(2));
             writeBytes(dir.file("in/c.epa"), logo(3));
             // A relative link target is resolved from the folder that holds the link, so it
             // starts with ../ to get from out to in.
             fs::create_symlink("../in/b.epa", dir.file("out/a.png"));
             // A hard link has no target to follow: both names are equally the file. Comparing
             // resolved paths would miss it. The file must exist before it can be linked, so the
             // logos are written first.
             fs::create_hard_link(dir.file("in/a.epa"), dir.file("out/c.png"));
         },
         {"in/a.epa", "in/b.epa", "in/c.epa"},
         {"{DIR}/in/a.epa is not converted: its output {DIR}/out/a.png is the input "
          "{DIR}/in/b.epa of this batch, which is not overwritten; choose another --output-dir",
          "{DIR}/in/c.epa is not converted: its output {DIR}/out/c.png is the input "
          "{DIR}/in/a.epa of this batch, which is not overwritten; choose another --output-dir"},
         {{"out/b.png", "in/b.epa"}}},
        {"two outputs that reach one file through a link",
         {"epa2bmp"},
         [](const TempDir& dir) {
             writeBytes(dir.file("in/a.EPA"), logo(1));
             writeBytes(dir.file("in/b.EPA"), logo(2));
             writeBytes(dir.file("in/c.EPA"), logo(3));
             writeBytes(dir.file("in/d.EPA"), logo(4));
             // Writing a.bmp through this dangling link creates b.bmp. The output of b.EPA would
             // then replace it, so b.EPA is refused.
             fs::create_symlink("b.bmp", dir.file("out/a.bmp")); // b.bmp is not there yet
             // This file is no input of the batch, so it may be overwritten: afterwards it must
             // hold the output of c.EPA, written through the link c.bmp.
             writeBytes(dir.file("out/d.bmp"), {'o', 'l', 'd'});
             fs::create_symlink("d.bmp", dir.file("out/c.bmp")); // d.bmp is
         },
         {"in/a.EPA", "in/b.EPA", "in/c.EPA", "in/d.EPA"},
         {"{DIR}/in/b.EPA is not converted: its output {DIR}/out/b.bmp is that of an earlier "
          "input",
          "{DIR}/in/d.EPA is not converted: its output {DIR}/out/d.bmp is that of an earlier "
          "input"},
         {{"out/b.bmp", "in/a.EPA"}, {"out/d.bmp", "in/c.EPA"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.file("in"));
        fs::create_directory(dir.file("out"));
        // The folders in and out must exist by now, because the setups write and link into them.
        c.setUp(dir);
        // The contents before the run, by relative name. They are compared afterwards, as a
        // message alone would not prove that an input was left as it was.
        std::map<std::string, Bytes> before;
        for (const auto& input : c.inputs)
            before[input] = readBytes(dir.file(input));
        std::vector<std::string> args = c.command;
        args.insert(args.end(), {"--output-dir", dir.file("out")});
        for (const auto& input : c.inputs)
            args.push_back(dir.file(input));
        const Outcome result = runTool(args);
        EXPECT_EQ(result.status, 1);
        std::string expected;
        // Taken by value, because the placeholders are replaced in the copy and the case itself is
        // constant.
        for (std::string message : c.messages) {
            // A message names several paths, so the search repeats until no placeholder is left.
            // The 5 is the length of {DIR}.
            for (auto at = message.find("{DIR}"); at != std::string::npos;
                 at = message.find("{DIR}"))
                message.replace(at, 5, dir.path());
            expected += "logowerk-cli: " + message + "\n";
        }
        // Comparing the whole of standard error fixes the order of the messages and rules out
        // further ones.
        EXPECT_EQ(result.err, expected);
        for (const auto& input : c.inputs)
            EXPECT_EQ(readBytes(dir.file(input)), before[input]) << input << " was changed";
        // The single form runs only now, after the inputs were found unchanged, so it converts the
        // same bytes the batch saw.
        for (const auto& [output, input] : c.written)
            EXPECT_EQ(readBytes(dir.file(output)), singleOutput(c.command, dir.file(input), dir))
                << output;
    }
}

// The folder is checked once before any input: each case expects a single line about the folder
// and none about in.bmp.
TEST(Batch, AnOutputFolderThatIsNoFolderFailsAtOnceWithTheReason) {
    TempDir dir;
    writeBytes(dir.file("in.bmp"), bitmap(true, 1));
    writeBytes(dir.file("file"), {'x'});
    // The link names itself, so following it never ends.
    std::filesystem::create_symlink("loop", dir.file("loop"));
    std::filesystem::create_directory(dir.file("chain"));
    std::filesystem::create_directory(dir.file("real"));
    // 41 links to a folder: one more than the system follows in one name, so that no file can
    // be made through it, though it is no loop.
    std::string chain = "../real";
    // Link 0 points to the real folder and each later link to the one before it, by names relative
    // to the chain folder. After the last round chain holds the path of link 40, the far end, and
    // opening it means following all 41.
    for (int i = 0; i < 41; ++i) {
        const std::string name = "chain/" + std::to_string(i);
        std::filesystem::create_symlink(i == 0 ? chain : std::to_string(i - 1), dir.file(name));
        chain = dir.file(name);
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing"), "no such folder"},
        {dir.file("file"), "not a folder"},
        {dir.file("loop"), "a loop of symbolic links"},
        {chain, "a chain of more symbolic links than the system follows in one name"},
    };
    for (const auto& [folder, reason] : cases) {
        const Outcome result = runTool({"bmp2epa", "--output-dir", folder, dir.file("in.bmp")});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: cannot write into " + folder + ": " + reason + "\n");
    }
    // No folder called missing was created and nothing was left beside the inputs.
    EXPECT_EQ(entries(dir.path()),
              (std::set<std::string>{"in.bmp", "file", "loop", "chain", "real"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("real")));
}

// Files are handled in groups, so the interesting places are the borders between groups and the
// incomplete last one.
TEST(Batch, MoreFilesThanOneGroupAreAllWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("in"));
    std::filesystem::create_directory(dir.file("out"));
    std::vector<std::string> args{"bmp2epa", "--output-dir", dir.file("out")};
    // Two full groups and three files more. The count comes from the program's own group size, so
    // the test still spans three groups if that size changes.
    const int count = static_cast<int>(batchGroupSize()) * 2 + 3;
    for (int i = 0; i < count; ++i) {
        args.push_back(dir.file("in/" + std::to_string(i) + ".bmp"));
        writeBytes(args.back(), bitmap(i % 2 == 0, i));
    }
    // Inputs count from 0, so the one numbered with the group size is the first of the second
    // group. One byte is no bitmap; the good one written in the loop is replaced before the run.
    writeBytes(dir.file("in/" + std::to_string(batchGroupSize()) + ".bmp"),
               {1}); // one bad, in group 2
    const Outcome result = runTool(args);
    EXPECT_EQ(result.status, 1);
    // One output is missing, that of the bad input. The rest of its group and the whole next group
    // must be there.
    EXPECT_EQ(entries(dir.file("out")).size(), static_cast<std::size_t>(count - 1));
    // Samples the start of the first group, the file right after the bad one and the very last
    // file, as comparing each of them would need one more run per file.
    for (const int i : {0, 1, static_cast<int>(batchGroupSize()) + 1, count - 1})
        EXPECT_EQ(readBytes(dir.file("out/" + std::to_string(i) + ".EPA")),
                  singleOutput({"bmp2epa"}, dir.file("in/" + std::to_string(i) + ".bmp"), dir))
            << i;
}

// With 300 inputs and at most 100 open files, the program cannot hold a file open for each input
// at once and has to work in smaller portions.
TEST(Batch, AProcessThatMayOpenFewFilesConvertsInSmallerGroups) {
    if (!std::filesystem::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "no prlimit to run the program with a low limit of open files";
    TempDir dir;
    std::filesystem::create_directory(dir.file("in"));
    std::filesystem::create_directory(dir.file("out"));
    // The first argument is for prlimit and sets the soft and the hard limit alike; the rest is
    // the command it starts. The limit applies to that process and leaves the test program's own
    // files alone.
    std::vector<std::string> args{"--nofile=100:100", LOGOWERK_CLI_PATH, "bmp2epa", "--output-dir",
                                  dir.file("out")};
    for (int i = 0; i < 300; ++i) {
        args.push_back(dir.file("in/" + std::to_string(i) + ".bmp"));
        writeBytes(args.back(), bitmap(true, i));
    }
    const auto run = logowerk::testing::runProgram("/usr/bin/prlimit", dir.path(), args);
    // The low limit must be neither an error nor worth a message: all 300 files are converted in
    // silence.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(entries(dir.file("out")).size(), 300u);
}

} // namespace
} // namespace logowerk::cli::test
