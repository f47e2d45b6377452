// The real logowerk-cli program: exit statuses, the streams, and no file written on failure.
#include "cli_test_support.h"
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace logowerk::cli::test {
namespace {

using logowerk::testing::ProgramRun;

// Starts the built executable as a child process and judges it by its status, its streams and the
// files left in a temporary folder. Most tests go through this helper, which fixes the program
// path; the last one calls the shared runner directly because it runs a copy from another folder,
// and the library check goes through env to set loader variables. In the tests that convert, a
// logo written by bmp2epa is the input of later commands, so the order of the runs matters.
ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args) {
    return logowerk::testing::runProgram(LOGOWERK_CLI_PATH, dir.path(), std::move(args));
}

TEST(Program, VersionHelpAndUsageErrors) {
    TempDir dir;
    ProgramRun run = runProgram(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    // rfind with start position 0 can match only at index 0, so a result of 0 means that the
    // output begins with this text; what follows it is not compared.
    EXPECT_EQ(run.out.rfind("1.50\nLicence: GPL-3.0-or-later", 0), 0u) << run.out;
    run = runProgram(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: logowerk-cli", 0), 0u);
    // The first element spells out its type because the element type of the whole list is deduced
    // from it. Status 2 stands for a wrong command line, 1 for a command that ran and failed.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"frobnicate"},
                                                 {"info"},
                                                 {"render", "--scale", "0", "a", "b"},
                                                 {"bmp2epa", "a", "b", "c"},
                                                 {"import", "a.png", "b.gif"}}) {
        run = runProgram(dir, args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("logowerk-cli: ", 0), 0u) << run.err;
    }
}

TEST(Program, ConvertsAndOnFailureWritesNothing) {
    TempDir dir;
    Bytes bitmap = expectedBmpHeader(true);
    bitmap.resize(2582, 0);
    writeBytes(dir.file("in.bmp"), bitmap);
    ProgramRun run =
        runProgram(dir, {"bmp2epa", "--negative", dir.file("in.bmp"), dir.file("out.epa")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Bytes logo = readBytes(dir.file("out.epa"));
    ASSERT_EQ(logo.size(), 2367u);
    // Offset 155 is the first byte of cell pixels: 2 size bytes and 17 x 9 = 153 colour bytes come
    // before it.
    EXPECT_EQ(logo[155], 0xFF); // negative of an all-clear picture

    // One byte more makes 2583, a size that is refused. The output name is that of the logo just
    // made, so the comparison below shows that a failed run leaves an existing file as it was.
    bitmap.push_back(0);
    writeBytes(dir.file("long.bmp"), bitmap);
    run = runProgram(dir, {"bmp2epa", dir.file("long.bmp"), dir.file("out.epa")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find(": Wrong Filesize - 2583 bytes\nlogowerk-cli: You need following settings:\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(readBytes(dir.file("out.epa")), logo);

    writeBytes(dir.file("photo.jpg"), Bytes(1000, 0x00));
    run = runProgram(dir, {"import", dir.file("photo.jpg"), dir.file("new.epa")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("logowerk-cli: cannot use ", 0), 0u) << run.err;
    EXPECT_FALSE(exists(dir.file("new.epa")));

    run = runProgram(dir, {"render", "--grid", dir.file("out.epa"), dir.file("out.png")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dir.file("out.png")).at(1), 'P');
}

// The libraries the program mapped while it ran args, as the dynamic loader reports them.
std::string loadedLibraries(const TempDir& dir, const std::vector<std::string>& args, int& status) {
    // On entry status holds the number of the run, which names the log; on return it holds the
    // exit status. The loader appends the process id to this name, so the log is found by its
    // prefix.
    const std::string log = dir.file("ld-" + std::to_string(status));
    // env sets the variables and then becomes the program, so the loader reports on the program
    // and not on env or on this test.
    std::vector<std::string> command{"LD_DEBUG=libs", "LD_DEBUG_OUTPUT=" + log, LOGOWERK_CLI_PATH};
    command.insert(command.end(), args.begin(), args.end());
    status = logowerk::testing::runProgram("/usr/bin/env", dir.path(), command).status;
    std::string libraries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("ld-", 0) == 0) {
            const Bytes bytes = readBytes(entry.path());
            libraries.append(bytes.begin(), bytes.end());
            // Without the removal the next run would read this log too, and a Qt library loaded
            // earlier would be charged to it.
            std::filesystem::remove(entry.path());
        }
    return libraries;
}

TEST(Program, ThePlainCommandsLoadNoQtLibraryAndImportDoes) {
    TempDir dir;
    Bytes bitmap = expectedBmpHeader(true);
    bitmap.resize(2582, 0x5A);
    writeBytes(dir.file("in.bmp"), bitmap);
    writeBytes(dir.file("bios.bin"), Bytes(4096, 0xFF));
    std::filesystem::create_directory(dir.file("out"));
    struct Case {
        std::vector<std::string> args;
        int status;
        bool qt;
    };
    // The rows run in this order and feed one another: the first writes the logo.epa that later
    // rows read, and render writes the logo.png that import takes.
    const Case cases[] = {
        {{"bmp2epa", dir.file("in.bmp"), dir.file("logo.epa")}, 0, false},
        {{"bmp2epa", "--output-dir", dir.file("out"), dir.file("in.bmp")}, 0, false},
        {{"epa2bmp", dir.file("logo.epa"), dir.file("back.bmp")}, 0, false},
        {{"info", dir.file("logo.epa")}, 0, false},
        {{"extract", "--list", dir.file("bios.bin")}, 0, false},
        // An image without modules: refused, after the command has run as far as it can.
        {{"insert", dir.file("bios.bin"), dir.file("logo.epa"), dir.file("new.bin")}, 1, false},
        // render and thumbnail write their PNG files themselves; only import reads pictures
        // through Qt.
        {{"render", dir.file("logo.epa"), dir.file("logo.png")}, 0, false},
        {{"thumbnail", dir.file("logo.epa"), dir.file("thumbnail.png")}, 0, false},
        {{"render", "--post", "--scale", "16", dir.file("logo.epa"), dir.file("post.png")},
         0,
         false},
        {{"import", dir.file("logo.png"), dir.file("again.epa")}, 0, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        int status = ++run;
        const std::string libraries = loadedLibraries(dir, c.args, status);
        EXPECT_EQ(status, c.status);
        // An empty report would satisfy each row that expects no Qt, so a library that has to
        // appear is looked for first.
        ASSERT_NE(libraries.find("libc.so"), std::string::npos) << "no loader report";
        EXPECT_EQ(libraries.find("libQt6") != std::string::npos, c.qt) << libraries;
    }
}

TEST(Program, WithoutItsPictureModuleImportSaysSoAndTheOthersWork) {
    TempDir dir;
    // The program alone in a folder of its own, with no module beside it or in the module
    // folder relative to it.
    const std::string program = dir.file("bin/logowerk-cli");
    std::filesystem::create_directory(dir.file("bin"));
    std::filesystem::copy_file(LOGOWERK_CLI_PATH, program);
    Bytes bitmap = expectedBmpHeader(true);
    bitmap.resize(2582, 0);
    writeBytes(dir.file("in.bmp"), bitmap);
    ProgramRun run = logowerk::testing::runProgram(
        program, dir.path(), {"bmp2epa", dir.file("in.bmp"), dir.file("logo.epa")});
    EXPECT_EQ(run.status, 0) << run.err;
    run = logowerk::testing::runProgram(program, dir.path(),
                                        {"import", dir.file("logo.epa"), dir.file("out.epa")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("logowerk-cli: import needs the picture module of logowerk-cli, "
                            "which cannot be loaded: logowerk-cli-qt.so is neither in ",
                            0),
              0u)
        << run.err;
    // The first line break is also the last character, so the message is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(exists(dir.file("out.epa")));
    run = logowerk::testing::runProgram(program, dir.path(),
                                        {"render", dir.file("logo.epa"), dir.file("out.png")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dir.file("out.png")).at(1), 'P');
}

} // namespace
} // namespace logowerk::cli::test
