#pragma once
// The command line of logowerk-cli, parsed once into the options of the command it names.
// Toolkit-free, so that it can be tested and fuzzed on its own.

#include "cli/options.h"

#include <string>
#include <vector>

namespace logowerk::cli {

struct ParseResult {
    Options options;
    std::string error; // a usage error in one line; empty when the arguments were good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options of a command may stand before, between
// or after its operands, as "--name value" or "--name=value"; "--" ends the options. "--help"
// after a command asks for the usage as well. Unknown commands or options, a missing or extra
// operand, an empty file name and a value out of range give a ParseResult with an error.
// bmp2epa, epa2bmp and render take one INPUT and OUTPUT, or with --output-dir DIR one or more
// INPUTs (several INPUTs without it are an error).
// Conflicts are errors too: --post with --grid or --gap, --bios without --post, --dither with
// --threshold, --mono or --black-background with a .bmp OUTPUT, import's OUTPUT not ending in
// .bmp or .epa (any case; it sets target) unless --awbm, --awbm with --short, --threshold,
// --invert, --mono or --black-background, --colors, --size or --full-screen without --awbm,
// --full-screen with --size or --colors 256, extract --list with OUTPUT, --index or --slot,
// extract --index with --slot, extract --json without --list. For a logo, --threshold and --invert
// set blackBackground, as the pattern they choose is the one over black. Any strings are safe
// input; it touches no file.
[[nodiscard]] ParseResult parseArguments(const std::vector<std::string>& arguments);

} // namespace logowerk::cli
