// Finds and loads logowerk-cli-qt.so: beside the program itself (a build folder), or in the
// installed module folder, found relative to the program through /proc/self/exe so that any
// installation prefix works.
#include "cli/command_support.h"
#include "cli/printable.h"
#include "cli/qt_commands.h"
#include "io/file_io.h"
#include "version.h"

#include <climits>
#include <dlfcn.h>
#include <ostream>
#include <string>
#include <unistd.h>

#ifndef LOGOWERK_CLI_QT_MODULE_DIR
#error                                                                                             \
    "LOGOWERK_CLI_QT_MODULE_DIR (the module folder relative to the program's) comes from the build"
#endif

namespace logowerk::cli {
namespace {

const QtCommands* given = nullptr;

// The folder of the running program, empty when /proc is not there to say.
std::string programFolder() {
    char path[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0)
        return {};
    const std::string program(path, static_cast<std::size_t>(n));
    return io::folderOf(program);
}

// Loads the module; the table, or nullptr with why in failure.
const QtCommands* loadModule(std::string& failure) {
    const std::string folder = programFolder();
    if (folder.empty()) {
        failure = "the program's own folder is unknown (/proc/self/exe cannot be read)";
        return nullptr;
    }
    const std::string candidates[] = {
        folder + "/" + QtModuleName,
        folder + "/" + LOGOWERK_CLI_QT_MODULE_DIR + "/" + QtModuleName,
    };
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) != 0)
            continue;
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failure = ::dlerror();
            return nullptr;
        }
        const auto entry = reinterpret_cast<QtModuleEntry>(::dlsym(module, QtModuleEntryName));
        const QtCommands* commands =
            entry != nullptr ? entry(VersionText, QtOptionsLayout) : nullptr;
        if (commands == nullptr) {
            failure = candidate + " belongs to another version of logowerk-cli";
            return nullptr; // left loaded: unloading Qt again is not worth the risk
        }
        return commands;
    }
    failure = std::string(QtModuleName) + " is neither in " + folder + " nor in " + folder + "/" +
              LOGOWERK_CLI_QT_MODULE_DIR;
    return nullptr;
}

} // namespace

const QtCommands* qtCommands(std::string_view neededFor, std::ostream& err) {
    if (given != nullptr)
        return given;
    static std::string failure;
    static const QtCommands* const loaded = loadModule(failure);
    if (loaded == nullptr)
        err << MessagePrefix << neededFor << " needs the picture module of logowerk-cli, which "
            << "cannot be loaded: " << printable(failure) << "; reinstall logowerk\n";
    return loaded;
}

void useQtCommands(const QtCommands* commands) {
    given = commands;
}

} // namespace logowerk::cli
