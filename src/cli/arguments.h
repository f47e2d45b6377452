#pragma once
// The command line of logowerk-cli, parsed once into one set of options for every command.
// Toolkit-free, so that it can be tested and fuzzed on its own.

#include "cli/extract_command.h"
#include "cli/thumbnail_command.h"
#include "editor/palette.h"
#include "import/import_choices.h"
#include "logo/board_generation.h"

#include <optional>
#include <string>
#include <vector>

namespace logowerk::cli {

enum class Command {
    Help,
    Version,
    Bmp2Epa,
    Epa2Bmp,
    Render,
    Info,
    Import,
    Extract,
    Insert,
    Thumbnail
};

// Every option of every command; a command reads only its own.
struct Options {
    Command command = Command::Help;
    std::string input;  // INPUT, PICTURE
    std::string output; // OUTPUT
    std::string logo;   // insert: LOGO; input is then BIOS_IMAGE
    bool force = false; // insert: an AWBM picture also into a logo slot that holds none
    // insert --slot: the slot LOGO goes into; without it a picture 640 pixels wide goes into
    // the full-screen slot and anything else into the logo slot.
    std::optional<bios::SlotKind> slot;

    // bmp2epa, epa2bmp and render with --output-dir: every INPUT, each written into outputDir
    // under its own name with the output's extension; input and output stay empty then.
    std::vector<std::string> inputs;
    std::string outputDir;

    bool negative = false; // bmp2epa

    bool grid = false;         // render
    int scale = 1;             // render: 1 to 16
    Rgb gap{0xF0, 0xF0, 0xF0}; // render
    bool post = false;         // render: the POST screen as the board shows the logo
    // render --post --bios: the generation of the board that a logo on its own is drawn for
    std::optional<BoardGeneration> bios;

    bool shortLogo = false;                   // import: 136 x 84 instead of 136 x 126
    Fit fit = Fit::Contain;                   // import
    int threshold = 128;                      // import: 0 to 255
    bool dither = false;                      // import
    bool invert = false;                      // import
    bool blackBackground = false;             // import: also set by --threshold, --invert
    bool mono = false;                        // import
    ImportTarget target = ImportTarget::Logo; // import, from OUTPUT's extension or --awbm
    int awbmWidth = 136;                      // import --awbm --size: 1 to 1024 each
    int awbmHeight = 84;                      //
    int awbmColors = 16;                      // import --awbm --colors: 16 or 256
    bool fullScreen = false;                  // import --awbm --full-screen

    ExtractOptions extract; // extract: its own options and operands

    int thumbnailSide = DefaultThumbnailSide; // thumbnail --size: 1 to MaxThumbnailSide
};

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
// extract --index with --slot. For a logo, --threshold and --invert set blackBackground, as
// the pattern they choose is the one over black. Any strings
// are safe input; it touches no file.
ParseResult parseArguments(const std::vector<std::string>& arguments);

} // namespace logowerk::cli
