/*
 * Runs a program as a child process, waits for its end and returns its status and both output
 * streams. The streams go to two files that are read only after the child has ended. Their names
 * are fixed, so runs at the same time need different folders.
 */
#include "run_program.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

namespace logowerk::testing {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ProgramRun runProgram(const std::string& program, const std::string& folder,
                      std::vector<std::string> arguments) {
    // Inserted before the pointers are taken, since growing the vector later would leave them
    // dangling.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"HOME=" + folder,
                                         "XDG_CONFIG_HOME=" + folder + "/.config",
                                         "XDG_DATA_HOME=" + folder + "/.local",
                                         "XDG_CACHE_HOME=" + folder + "/.cache",
                                         "XDG_RUNTIME_DIR=" + folder,
                                         "LC_ALL=C"};
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string outPath = folder + "/.stdout";
    const std::string errPath = folder + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // With files instead of pipes, a child that writes a lot cannot block on a full pipe while the
    // parent waits.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // There is no PATH search here, so program must be a path. A failure comes back as the return
    // value, not in errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", "cannot start " + program};
    int waitStatus = 0;
    ::waitpid(pid, &waitStatus, 0);
    // A normal exit with 3 gives 3; death by a signal has no exit status and gives -1.
    ProgramRun run{WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, contents(outPath),
                   contents(errPath)};
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

} // namespace logowerk::testing
