// The extract command through the real logowerk-cli program: exit status and streams.
#include "bios_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace logowerk::bios::test {
namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with its own home and desktop folders inside dir.
Run runCli(const TempDir& dir, std::vector<std::string> args) {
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
        const auto bytes = readBytes(path);
        return std::string(bytes.begin(), bytes.end());
    };
    Run run{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, text(outPath), text(errPath)};
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

TEST(ExtractCli, WritesTheLogoAndReportsOnTheRightStreams) {
    TempDir dir;
    ImageBuilder built;
    built.filler(7).module(tall_logo_lzh).filler(2).module(short_logo_lzh).filler(7);
    const auto image = dir.file("bios.bin");
    writeBytes(image, built.bytes());

    auto result = runCli(dir, {"extract", image});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("bios.EPA")), epaPattern(2367, 9));
    EXPECT_NE(result.out.find("Wrote logo 1"), std::string::npos) << result.out;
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
    writeBytes(image, std::vector<std::uint8_t>(4096, 0xFF));
    auto result = runCli(dir, {"extract", image});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no EPA logo found in " + image), std::string::npos) << result.err;
    EXPECT_FALSE(exists(dir.file("empty.EPA")));

    result = runCli(dir, {"extract", dir.file("missing.bin")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot read the BIOS image"), std::string::npos) << result.err;
}

} // namespace
} // namespace logowerk::bios::test
