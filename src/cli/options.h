#pragma once
// What a command line asks of logowerk-cli: one options type per command, each with its
// operands and its own options at their defaults, and Options, the one that was asked for.

#include "bios/image_slots.h"
#include "cli/thumbnail_command.h"
#include "editor/palette.h"
#include "import/import_choices.h"
#include "logo/board_generation.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace logowerk::cli {

// In the order of the alternatives of Options.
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

struct HelpOptions {
    friend bool operator==(const HelpOptions&, const HelpOptions&) = default;
};

struct VersionOptions {
    friend bool operator==(const VersionOptions&, const VersionOptions&) = default;
};

// The files of a command that turns one file into another: input into output, or with
// outputDir each of inputs into that folder under its own name (input and output stay empty).
struct FileOperands {
    std::string input = {};               // INPUT
    std::string output = {};              // OUTPUT
    std::vector<std::string> inputs = {}; // INPUT... with --output-dir
    std::string outputDir = {};           // --output-dir DIR
    friend bool operator==(const FileOperands&, const FileOperands&) = default;
};

struct Bmp2EpaOptions {
    FileOperands files = {};
    bool negative = false; // --negative
    friend bool operator==(const Bmp2EpaOptions&, const Bmp2EpaOptions&) = default;
};

struct Epa2BmpOptions {
    FileOperands files = {};
    friend bool operator==(const Epa2BmpOptions&, const Epa2BmpOptions&) = default;
};

struct RenderOptions {
    FileOperands files = {};
    bool grid = false;         // --grid
    int scale = 1;             // --scale: 1 to 16
    Rgb gap{0xF0, 0xF0, 0xF0}; // --gap
    bool post = false;         // --post: the POST screen as the board shows the logo
    // --bios (with --post): the generation of the board that a logo on its own is drawn for
    std::optional<BoardGeneration> bios = {};
    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

struct InfoOptions {
    std::string input = {}; // INPUT
    bool json = false;      // --json: one JSON object instead of the text
    friend bool operator==(const InfoOptions&, const InfoOptions&) = default;
};

struct ImportOptions {
    std::string picture = {};   // PICTURE
    std::string output = {};    // OUTPUT
    ImportChoices choices = {}; // the target from OUTPUT's extension or --awbm
    friend bool operator==(const ImportOptions&, const ImportOptions&) = default;
};

struct ExtractOptions {
    bool list = false;                       // --list: print every module found
    bool json = false;                       // --json (with --list): as one JSON object
    std::optional<int> index = {};           // --index N: the logo to write of several
    std::optional<bios::SlotKind> slot = {}; // --slot: the logo of that slot, as the board finds it
    std::string image = {};                  // BIOS_IMAGE
    std::string output = {};                 // OUTPUT; empty: the image's name, extension EPA
    friend bool operator==(const ExtractOptions&, const ExtractOptions&) = default;
};

// Which of import's options an insert's command line gave: what they name decides over what
// the slot holds.
struct PictureOptionsGiven {
    std::string first = {}; // the first of them, named when PICTURE is an EPA or AWBM file
    bool epa = false;    // an EPA logo: --short, --threshold, --invert, --mono, --black-background
    bool awbm = false;   // an AWBM picture: --awbm, --size or --colors
    bool size = false;   // --size
    bool colors = false; // --colors
    friend bool operator==(const PictureOptionsGiven&, const PictureOptionsGiven&) = default;
};

struct InsertOptions {
    std::string image = {};  // BIOS_IMAGE
    std::string logo = {};   // PICTURE: any picture, an EPA file or an AWBM picture
    std::string output = {}; // OUTPUT
    bool force = false;      // --force: an AWBM picture also into a logo slot that holds none
    // --slot: the slot PICTURE goes into; without it an AWBM file 640 pixels wide goes into the
    // full-screen slot and anything else into the logo slot.
    std::optional<bios::SlotKind> slot = {};
    bool exact = false; // --exact: a picture that does not fit is refused, not simplified
    // A picture's conversion as import's options give it; where given names no kind or size,
    // those of what the slot holds.
    ImportChoices choices = {};
    PictureOptionsGiven given = {};
    friend bool operator==(const InsertOptions&, const InsertOptions&) = default;
};

struct ThumbnailOptions {
    std::string input = {};          // INPUT
    std::string output = {};         // OUTPUT
    int side = DefaultThumbnailSide; // --size: 1 to MaxThumbnailSide
    friend bool operator==(const ThumbnailOptions&, const ThumbnailOptions&) = default;
};

// The command asked for with its options.
using Options =
    std::variant<HelpOptions, VersionOptions, Bmp2EpaOptions, Epa2BmpOptions, RenderOptions,
                 InfoOptions, ImportOptions, ExtractOptions, InsertOptions, ThumbnailOptions>;

// The command whose options these are.
[[nodiscard]] constexpr Command commandOf(const Options& options) {
    return static_cast<Command>(options.index());
}

// The default options of command.
[[nodiscard]] Options defaultOptions(Command command);

// The files of the commands that turn one file into another (bmp2epa, epa2bmp, render);
// nullptr for the others.
[[nodiscard]] FileOperands* fileOperands(Options& options);
[[nodiscard]] const FileOperands* fileOperands(const Options& options);

} // namespace logowerk::cli
