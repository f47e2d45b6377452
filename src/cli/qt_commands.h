#pragma once
// The part of logowerk-cli that needs Qt's picture code: import, which reads pictures of any
// format. It lives in the module logowerk-cli-qt.so, loaded only when it runs, so that every
// other command starts without loading a Qt library.

#include "cli/options.h"

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace logowerk::cli {

struct QtCommands {
    // The import command (see commands.h).
    int (*runImport)(const ImportOptions& options, std::ostream& out, std::ostream& err);
};

// The module's file name, looked for beside the program (a build folder) and in the
// installed module folder relative to it.
inline constexpr const char* QtModuleName = "logowerk-cli-qt.so";

// The module's one exported function: the table, or nullptr when the module was built for
// another version or another layout of the options it is handed (optionsSize, the size of
// ImportOptions) than the program that loads it.
using QtModuleEntry = const QtCommands* (*)(const char* version, std::size_t optionsSize);
inline constexpr const char* QtModuleEntryName = "logowerkCliQtCommands";

// The Qt commands: those given to useQtCommands, or else the module's, loaded on first use.
// nullptr after a one-line message on err (naming what for) when the module is missing or
// does not fit this program.
[[nodiscard]] const QtCommands* qtCommands(std::string_view neededFor, std::ostream& err);

// Uses commands in place of the module, for a program that links the Qt part (the tests).
void useQtCommands(const QtCommands* commands);

// The table of the Qt part itself (defined in the Qt part, logowerk_cli_qt).
const QtCommands& linkedQtCommands();

} // namespace logowerk::cli
