/*
 * Hands out one static table of the commands that need Qt.
 */
#include "cli/qt_commands.h"

#include "cli/commands.h"

namespace logowerk::cli {

const QtCommands& linkedQtCommands() {
    static constexpr QtCommands commands{runImport, runInsertPicture};
    return commands;
}

} // namespace logowerk::cli
