// The real logowerk-cli program: exit statuses, the streams, and no file written on failure.
#include "cli_test_support.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <utility>

namespace logowerk::cli::test {
namespace {

using logowerk::test::ProgramRun;

ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args) {
    return logowerk::test::runProgram(LOGOWERK_CLI_PATH, dir.path(), std::move(args));
}

TEST(Program, VersionHelpAndUsageErrors) {
    TempDir dir;
    ProgramRun run = runProgram(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1.50\n");
    run = runProgram(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: logowerk-cli", 0), 0u);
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
    EXPECT_EQ(logo[155], 0xFF); // negative of an all-clear picture

    bitmap.push_back(0);
    writeBytes(dir.file("long.bmp"), bitmap);
    run = runProgram(dir, {"bmp2epa", dir.file("long.bmp"), dir.file("out.epa")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(": Wrong Filesize - 2583 bytes\nYou need following settings:\n"),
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

} // namespace
} // namespace logowerk::cli::test
