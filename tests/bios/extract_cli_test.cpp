// The extract command through the real logowerk-cli program: exit status and streams.
#include "bios_images.h"
#include "run_program.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace logowerk::bios::test {
namespace {

using Run = logowerk::testing::ProgramRun;

// Runs the built program with the test's folder passed along, and returns its exit status and both
// output streams as text.
Run runCli(const TempDir& dir, std::vector<std::string> args) {
    return logowerk::testing::runProgram(LOGOWERK_CLI_PATH, dir.path(), std::move(args));
}

TEST(ExtractCli, WritesTheLogoAndReportsOnTheRightStreams) {
    TempDir dir;
    ImageBuilder built;
    // The tall logo comes first and so is logo 1; the short one is logo 2. The filler puts modules
    // at offsets other than 0.
    built.filler(7).module(tall_logo_lzh).filler(2).module(short_logo_lzh).filler(7);
    const auto image = dir.file("bios.bin");
    writeBytes(image, built.bytes());

    auto result = runCli(dir, {"extract", image});
    EXPECT_EQ(result.status, 0) << result.err;
    // The second argument is the number of character rows: 9 rows of 14 lines give the height 126,
    // and 6 rows give the 84 of the short logo.
    EXPECT_EQ(readBytes(dir.file("bios.EPA")), epaPattern(2367, 9));
    EXPECT_NE(result.out.find("Wrote logo 1"), std::string::npos) << result.out;
    // With several logos and no --index the run succeeds but still writes to standard error: the
    // report goes to one stream, the note on the other logo to the other.
    EXPECT_NE(result.err.find("logo 2: module awardepa.epa"), std::string::npos) << result.err;

    result = runCli(dir, {"extract", "--index", "2", image, dir.file("short.epa")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("short.epa")), epaPattern(1602, 6));

    result = runCli(dir, {"extract", "--list", image});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("2 modules, 2 logos\n"), std::string::npos) << result.out;
}

TEST(ExtractCli, FailsWithStatus1AndAMessage) {
    TempDir dir;
    const auto image = dir.file("empty.bin");
    // Nothing but 0xFF, so no module can be found. The file is readable, which sets this failure
    // apart from the missing image below.
    writeBytes(image, std::vector<std::uint8_t>(4096, 0xFF));
    auto result = runCli(dir, {"extract", image});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no EPA logo or AWBM picture found in " + image), std::string::npos)
        << result.err;
    EXPECT_FALSE(exists(dir.file("empty.EPA")));

    result = runCli(dir, {"extract", dir.file("missing.bin")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot read the BIOS image"), std::string::npos) << result.err;
}

TEST(InsertCli, PutsTheLogoInAndExtractGivesItBack) {
    TempDir dir;
    // insert needs an image whose layout it knows, so this one is built as a full Award image with
    // a system BIOS module and no logo, not as loose modules between filler.
    AwardImage built;
    built.chainA = {systemBiosModule()};
    const auto image = dir.file("bios.bin");
    writeBytes(image, built.build());
    const auto logo = dir.file("logo.epa");
    writeBytes(logo, epaPattern(1602, 6));

    auto result = runCli(dir, {"insert", image, logo, dir.file("new.bin")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Exactly one line of report; the next check uses rfind from position 0, which tests that the
    // text begins with the given words.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    EXPECT_EQ(result.out.rfind("Wrote " + dir.file("new.bin") + ": new logo module of ", 0), 0U)
        << result.out;
    result = runCli(dir, {"extract", dir.file("new.bin"), dir.file("back.epa")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("back.epa")), epaPattern(1602, 6));

    // The logo file stands in for the image here: it can be read but is no BIOS image, so the
    // command fails with 1 and creates no output.
    result = runCli(dir, {"insert", logo, logo, dir.file("other.bin")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is not a BIOS image that Logowerk can change"), std::string::npos)
        << result.err;
    EXPECT_FALSE(exists(dir.file("other.bin")));
    // A missing argument is a usage error and gives status 2, unlike the 1 of a command that ran
    // and failed.
    EXPECT_EQ(runCli(dir, {"insert", image, logo}).status, 2);
}

TEST(ExtractCli, WithAClosedStandardOutputStillSucceeds) {
    // Only the report of the written file is lost; the file itself is there.
    TempDir dir;
    ImageBuilder built;
    built.filler(7).module(tall_logo_lzh).filler(7);
    const auto image = dir.file("bios.bin");
    writeBytes(image, built.bytes());
    const auto output = dir.file("logo.epa");
    // The shell's >&- starts the program with standard output closed, which is why this test goes
    // through std::system. The quotes keep paths with spaces whole.
    const std::string command = std::string("'") + LOGOWERK_CLI_PATH + "' extract '" + image +
                                "' '" + output + "' >&- 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS means something only after
    // a normal exit, so a crash must stop the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(output), epaPattern(2367, 9));
}

} // namespace
} // namespace logowerk::bios::test
