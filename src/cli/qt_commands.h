#pragma once
// The part of logowerk-cli that needs Qt's picture code: import and the insert of a picture,
// which read pictures of any format. It lives in the module logowerk-cli-qt.so, loaded only when it
// runs, so that every other command starts without loading a Qt library.

#include "cli/options.h"

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace logowerk::cli {

struct QtCommands {
    // The import command, and insert of a picture that is no EPA or AWBM file (see commands.h).
    int (*runImport)(const ImportOptions& options, std::ostream& out, std::ostream& err);
    int (*runInsertPicture)(const InsertOptions& options, std::ostream& out, std::ostream& err);
};

// The layout of the options the module is handed, as the program and the module were built
// with it: the sizes of ImportOptions and InsertOptions.
inline constexpr std::size_t QtOptionsLayout =
    sizeof(ImportOptions) + (sizeof(InsertOptions) << 16);

// The module's file name, looked for beside the program (a build folder) and in the
// installed module folder relative to it.
inline constexpr const char* QtModuleName = "logowerk-cli-qt.so";

// The module's one exported function: the table, or nullptr when the module was built for
// another version or another layout of the options it is handed (optionsSize,
// QtOptionsLayout) than the program that loads it.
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
