#include "cli/qt_commands.h"

#include "cli/commands.h"

namespace logowerk::cli {

std::optional<std::vector<std::uint8_t>> encodePng(const PixelBuffer& pixels, int factor);

const QtCommands& linkedQtCommands() {
    static constexpr QtCommands commands{runImport, encodePng};
    return commands;
}

} // namespace logowerk::cli
