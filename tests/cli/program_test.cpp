// The real logowerk-cli program: exit statuses, the streams, and no file written on failure.
#include "cli_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

namespace logowerk::cli::test {
namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with only the environment given here: its home and desktop folders in dir,
// no display.
ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), LOGOWERK_CLI_PATH);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"HOME=" + dir.path(),
                                 "XDG_CONFIG_HOME=" + dir.file(".config"),
                                 "XDG_DATA_HOME=" + dir.file(".local"),
                                 "XDG_CACHE_HOME=" + dir.file(".cache"),
                                 "XDG_RUNTIME_DIR=" + dir.path(),
                                 "LC_ALL=C"};
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const auto outPath = dir.file(".stdout");
    const auto errPath = dir.file(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", "cannot start " + args[0]};
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    const auto text = [](const std::string& path) {
        const Bytes bytes = readBytes(path);
        return std::string(bytes.begin(), bytes.end());
    };
    ProgramRun run{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, text(outPath), text(errPath)};
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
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
