/*
 * Holds what logowerk-cli accepts on its command line as constant tables, with the functions that
 * turn an option's text into a field of its command's options. A row is found by command and name
 * through optionRule; its apply needs an Options variant that already holds that command's
 * alternative, and returns an empty string when it took the value or a message when it refused it.
 * Setters judge one option at a time and note in SeenOptions what was given, so that combinations
 * can be judged once the arguments are read. make_cli_pages builds the man page and the bash
 * completion from the same rows, which is why their manual texts are roff.
 */
#include "cli/option_table.h"

#include "awbm/awbm_picture.h"
#include "cli/printable.h"
#include "editor/zoom.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace logowerk::cli {
namespace {

// One bit for each command, joined with | where a row serves several, as in Import | Insert. The
// only row for info writes commandBit out instead.
constexpr CommandSet Bmp2Epa = commandBit(Command::Bmp2Epa);
constexpr CommandSet Epa2Bmp = commandBit(Command::Epa2Bmp);
constexpr CommandSet Render = commandBit(Command::Render);
constexpr CommandSet Import = commandBit(Command::Import);
constexpr CommandSet Extract = commandBit(Command::Extract);
constexpr CommandSet Insert = commandBit(Command::Insert);
constexpr CommandSet Thumbnail = commandBit(Command::Thumbnail);

// A whole number in plain decimal digits within [low, high], or nullopt.
std::optional<int> parseNumber(std::string_view text, int low, int high) {
    // The empty text needs its own test, because all_of is true of an empty range. The digit test
    // also keeps out a minus sign, which from_chars would take for a signed type; leading zeros
    // pass, so "007" is 7.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Read wider than the result, so that 99999999999 is parsed in full and then fails the range
    // test. Digits too many even for long long make from_chars report an error, which also ends in
    // nullopt.
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    // The cast loses nothing: value lies between low and high, which are ints themselves.
    return static_cast<int>(value);
}

// Exactly six hexadecimal digits in either case, with no "#" before them. "F0F0F0" is read as the
// pairs F0, F0 and F0 and gives 240 for red, green and blue.
std::optional<Rgb> parseColour(std::string_view text) {
    if (text.size() != 6)
        return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        unsigned value = 0;
        // Pair i starts at character 2 * i, so the pairs begin at 0, 2 and 4; the size test above
        // keeps first + 2 inside the text.
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops without an error at the first character that is no digit: "1G" would
        // pass as 1 if the end were not compared as well. A sign is refused because value is
        // unsigned.
        if (error != std::errc{} || end != first + 2)
            return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// The generation whose name is text, in any case ("4.51PG", "6.0", "6.00pg").
std::optional<BoardGeneration> generationNamed(std::string_view text) {
    // Only the letters of text are raised to capitals, so the names from generationName have to be
    // in capitals to be found. The form of equal with both ends compares the lengths too: "6.0"
    // does not match "6.00PG", nor the other way round.
    for (const BoardGeneration generation : AllGenerations) {
        const std::string_view name = generationName(generation);
        if (std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
                return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
            }))
            return generation;
    }
    return std::nullopt;
}

// A slot by the name the options give it.
std::optional<bios::SlotKind> parseSlot(std::string_view value) {
    // The names are matched exactly, in small letters, and are the same words the --slot rows
    // offer as completions; a new slot needs both.
    if (value == "logo")
        return bios::SlotKind::Logo;
    if (value == "full-screen")
        return bios::SlotKind::FullScreen;
    return std::nullopt;
}

// Takes the class out of the type of a pointer to member: for &RenderOptions::grid, Owner is
// RenderOptions. This lets a setter be named by the member alone, without its options type as a
// second argument.
template <typename Member> struct MemberOf;
template <typename Class, typename Type> struct MemberOf<Type Class::*> { using Owner = Class; };

// The options of the command that Member belongs to.
template <auto Member> auto& ownerOf(Options& options) {
    // std::get throws std::bad_variant_access when options holds another command's alternative. A
    // row's commands must therefore name just the command whose struct has the member, as --grid
    // does with Render and RenderOptions.
    return std::get<typename MemberOf<decltype(Member)>::Owner>(options);
}

// An option without a value that turns on its member of its command's options.
template <auto Flag> std::string setFlag(Options& options, SeenOptions&, std::string_view) {
    // Giving the option twice does no harm, as the flag is only ever set, not toggled. The empty
    // string returned means that nothing was refused.
    ownerOf<Flag>(options).*Flag = true;
    return {};
}

// The choices of an import, or of a picture that insert converts.
ImportChoices& choices(Options& options) {
    // Insert is tried with get_if, which yields null for another alternative; whatever is left
    // must be import, or std::get throws. The setters built on this function therefore fit only
    // rows for Import and Insert.
    if (auto* insert = std::get_if<InsertOptions>(&options))
        return insert->choices;
    return std::get<ImportOptions>(options).choices;
}

// The same for an import choice.
template <bool ImportChoices::*Flag>
std::string setChoice(Options& options, SeenOptions&, std::string_view) {
    // setFlag cannot serve here: the flag is a member of ImportChoices, which lies inside the
    // options of import and insert and is not itself an alternative of the variant.
    choices(options).*Flag = true;
    return {};
}

// A slot for --slot of the command that Slot belongs to.
template <auto Slot> std::string setSlot(Options& options, SeenOptions&, std::string_view value) {
    const auto slot = parseSlot(value);
    if (!slot)
        return "--slot needs logo or full-screen, not " + quotedArgument(value);
    // Reached only with a known slot. Until then the member keeps what it held, so an option that
    // was not given can be told from either slot.
    ownerOf<Slot>(options).*Slot = slot;
    return {};
}

// --awbm, --colors and --size, which import and insert take alike.
std::string setAwbm(Options& o, SeenOptions&, std::string_view) {
    // Chooses the target without touching seen.awbmOnly, which names options that make sense only
    // for an AWBM picture; this is the option that asks for one.
    choices(o).target = ImportTarget::Awbm;
    return {};
}
std::string setColors(Options& o, SeenOptions& seen, std::string_view value) {
    const auto colors = parseNumber(value, 16, 256);
    // The range alone would let 64 through, so the two values that count are compared one by one.
    // The range still turns away text that is no number and numbers beyond int.
    if (!colors || (*colors != 16 && *colors != 256))
        return "--colors needs 16 or 256, not " + quotedArgument(value);
    choices(o).awbmColors = *colors;
    // The number alone would not show that the option was given, since 16 is also the default of
    // import.
    seen.colors = true;
    // Keeps the first such option in the order of the arguments: after --size and then --colors it
    // still says "--size". One name is enough for a message about an AWBM option without an AWBM
    // picture.
    seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--colors";
    return {};
}
std::string setAwbmSize(Options& o, SeenOptions& seen, std::string_view value) {
    // Splits at the first small x. "640x480" gives 640 and 480; "640x480x2" leaves "480x2" as the
    // height, which the digit test of parseNumber refuses.
    const auto by = value.find('x');
    const auto width = parseNumber(value.substr(0, by), 1, awbm::MaxSide);
    // Without an x, by + 1 would wrap round to 0 and the whole text would be read again, so that
    // "640" would pass as 640x640. Testing for npos first leaves the height empty, and the text is
    // refused.
    const auto height = by == std::string_view::npos
                            ? std::nullopt
                            : parseNumber(value.substr(by + 1), 1, awbm::MaxSide);
    // Both sides are tested before either is stored, so a refused size never leaves a new width
    // beside an old height.
    if (!width || !height)
        return "--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(awbm::MaxSide) +
               ", not " + quotedArgument(value);
    choices(o).awbmWidth = *width;
    choices(o).awbmHeight = *height;
    seen.size = true;
    seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--size";
    return {};
}

// The two numbers are the least and the most operands of the plain form: extract has 1 and 2
// because its OUTPUT may be left out. The form with --output-dir, which takes any number of
// inputs, shows only in the synopsis. The synopsis is more than help text: everyOptionShown looks
// in it for options that have no text of their own.
constexpr CommandRule CommandTable[] = {
    {"bmp2epa", Command::Bmp2Epa, 2, 2, "INPUT and OUTPUT",
     "bmp2epa [--negative] INPUT OUTPUT\n"
     "bmp2epa [--negative] --output-dir DIR INPUT...",
     "Converts a 1-bit bitmap into a logo with every cell white on black."},
    {"epa2bmp", Command::Epa2Bmp, 2, 2, "INPUT and OUTPUT",
     "epa2bmp INPUT OUTPUT\n"
     "epa2bmp --output-dir DIR INPUT...",
     "Converts a logo into a 1-bit bitmap of the same height."},
    {"render", Command::Render, 2, 2, "INPUT and OUTPUT",
     "render [--grid] [--scale N] [--gap RRGGBB] INPUT OUTPUT\n"
     "render --post [--bios 4.51PG|6.0|6.00PG] [--scale N] INPUT OUTPUT\n"
     "render [OPTIONS] --output-dir DIR INPUT...",
     "Writes the picture of the logo as a PNG file; an AWBM picture in its own\n"
     "colours."},
    {"info", Command::Info, 1, 1, "INPUT", "info [--json] INPUT",
     "Prints the height, the header bytes, the colour of every cell and whether the\n"
     "trailer is the standard one; of an AWBM picture its size, colours and palette;\n"
     "of a BIOS image its generation, layout, sums and slots."},
    {"import", Command::Import, 2, 2, "PICTURE and OUTPUT", "import [OPTIONS] PICTURE OUTPUT",
     "Makes a logo (OUTPUT ending in .epa) or a 1-bit bitmap (.bmp) out of any\n"
     "picture (PNG, JPEG, GIF, BMP, ...). Each cell of a logo takes the\n"
     "foreground, background and pattern that look closest to the picture; in a\n"
     "bitmap the light pixels become the foreground."},
    {"extract", Command::Extract, 1, 2, "BIOS_IMAGE",
     "extract [--list [--json]] [--index N | --slot SLOT] BIOS_IMAGE [OUTPUT]",
     "Writes the EPA logo or AWBM picture found in an Award BIOS image (default\n"
     "OUTPUT: the image's name with the extension EPA, or AWBM for a picture)."},
    {"insert", Command::Insert, 3, 3, "BIOS_IMAGE, PICTURE and OUTPUT",
     "insert [--force] [--slot SLOT] [--exact] [OPTIONS] BIOS_IMAGE PICTURE OUTPUT",
     "Writes a copy of an Award BIOS image with PICTURE in its logo slot, or in\n"
     "its full-screen slot, ready for the board maker's flash program; BIOS_IMAGE\n"
     "stays as it is. An EPA file or an AWBM picture goes in as it is (an AWBM\n"
     "picture 640 pixels wide into the full-screen slot); any other picture is\n"
     "made what the slot holds, with import's options, and simplified until it\n"
     "fits."},
    {"thumbnail", Command::Thumbnail, 2, 2, "INPUT and OUTPUT", "thumbnail [--size N] INPUT OUTPUT",
     "Writes a small PNG picture of a logo or an AWBM picture as the board shows\n"
     "it, for file managers: its longer side N pixels, its shape kept."},
};

// A name may stand in several rows, such as --size or --json, as long as no command is in two of
// them, since optionRule stops at the first match. An empty value means the option takes none; a
// "|" in it marks alternatives, which the man page sets in bold. The pages list options in the
// order of the rows. In a raw string each line break counts, because roff knows a request such as
// .B only at the start of a line.
constexpr OptionRule OptionTable[] = {
    {.commands = Bmp2Epa,
     .name = "--negative",
     .help = "swap black and white",
     .manual = "Swaps black and white.",
     .apply = setFlag<&Bmp2EpaOptions::negative>},
    {.commands = Bmp2Epa | Epa2Bmp | Render,
     .name = "--output-dir",
     .value = "DIR",
     .completesFolders = true,
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             // The return type of the lambda is deduced, so both returns have to be std::string by
             // name; a bare literal or {} beside it would not compile.
             if (value.empty())
                 return std::string("--output-dir needs a folder; an empty name is none");
             fileOperands(o)->outputDir = value;
             return std::string();
         }},
    {.commands = Render,
     .name = "--grid",
     .help = "one-pixel gaps between the cells (154 x 136 or 154 x 91)",
     .manual = R"(Draws one-pixel gaps between the cells: 154 by 136 or 154 by 91 pixels.
It is refused for an AWBM picture.)",
     .apply = setFlag<&RenderOptions::grid>},
    {.commands = Render,
     .name = "--scale",
     .value = "N",
     .help = "each pixel as an N x N block, N from 1 to 16 (default 1)",
     .manual = R"(Draws each pixel as a block of
.I n
by
.I n
pixels, from 1 (the default) to 16.)",
     .completions = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             // The test and the message follow ExportScaleRange, but the help, the manual and the
             // completions of this row spell out 1 to 16 and have to be changed along with it.
             const auto scale = parseNumber(value, ExportScaleRange.min, ExportScaleRange.max);
             if (!scale)
                 return "--scale needs a whole number from " +
                        std::to_string(ExportScaleRange.min) + " to " +
                        std::to_string(ExportScaleRange.max) + ", not " + quotedArgument(value);
             std::get<RenderOptions>(o).scale = *scale;
             return std::string();
         }},
    {.commands = Render,
     .name = "--gap",
     .value = "RRGGBB",
     .help = "colour of the gaps (default F0F0F0)",
     .manual = "The colour of the gaps, as six hexadecimal digits (default F0F0F0).",
     .completions = "F0F0F0",
     .apply =
         [](Options& o, SeenOptions& seen, std::string_view value) {
             const auto colour = parseColour(value);
             if (!colour)
                 return "--gap needs a colour of six hexadecimal digits RRGGBB, not " +
                        quotedArgument(value);
             std::get<RenderOptions>(o).gap = *colour;
             // Noted apart from the colour, because --gap F0F0F0 gives the same colour as the
             // default and would otherwise look as if the option had been left out.
             seen.gap = true;
             return std::string();
         }},
    {.commands = Render,
     .name = "--post",
     .help = "the screen as the board shows the logo at power-on: an\n"
             "EPA logo on the 640 x 350 text screen from column 60\n"
             "(63 on 6.00PG boards), an AWBM picture on the 640 x 480\n"
             "screen; INPUT may also be a BIOS image, drawn as its\n"
             "own board shows its logo or full-screen picture",
     .manual = R"(Writes the screen as the board shows the logo at power-on.
An EPA logo is drawn on the text screen, 640 by 350 pixels at scale 1, black,
with the logo's top-left cell at text column 60 of row 1 (pixel 480, 14), on
boards of Award BIOS 6.00PG at column 63 (pixel 504, 14, flush with the right
edge), in the VGA colours with the whole colour byte of each cell (foreground,
background and blink; blinking cells in their visible phase), and the five
glyphs after the cells (a regular file's last 70 bytes) as a small light blue
icon at the top left.
Like the board, it takes the columns and rows from the file's first two bytes.
An AWBM picture is drawn on the 640 by 480 graphics screen, whose pixels not
covered show the colour of pixel value 0 as the picture's palette gives it
(black without a palette): a logo from (480, 16), cut at x 640 and y 464,
with entry 15 white; a picture 640 pixels wide as a full-screen picture,
tiled from (0, 0) over 640 by 464 pixels, with entry 15 white and pixel value
6 in the colour of entry 4.
.I input
may also be an Award BIOS image, drawn as its own board shows it: the BIOS
version is read from the image's system BIOS, the logo from the module of the
logo slot, and a full-screen picture, when the image has one, is drawn in
place of the logo.
An image without a logo, whose logo module is damaged or holds no logo, or
whose full-screen picture cannot be read is refused with what was found.
Nothing else of the screen is drawn, so the picture can be laid over a photo
of a real screen.
.B \-\-grid
and
.B \-\-gap
do not apply.)",
     .apply = setFlag<&RenderOptions::post>},
    {.commands = Render,
     .name = "--bios",
     .value = "VERSION",
     .help = "with --post, the BIOS of the board a logo on its own is\n"
             "drawn for: 4.51PG (default), 6.0 or 6.00PG",
     .manual = R"(With
.BR \-\-post ,
names the BIOS of the board a logo on its own is drawn for:
.B 4.51PG
(the default),
.B 6.0
(drawn as 4.51PG) or
.BR 6.00PG ,
in any case; for an image it is taken only when the image names no version,
and refused when it names another.)",
     .completions = "4.51PG 6.0 6.00PG",
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             auto& render = std::get<RenderOptions>(o);
             // Stored before it is tested, so an unknown name leaves bios empty, even if an
             // earlier --bios had set it, and the message is returned.
             render.bios = generationNamed(value);
             if (!render.bios)
                 return "--bios needs the BIOS of the board, 4.51PG, 6.0 or 6.00PG, not " +
                        quotedArgument(value);
             return std::string();
         }},
    {.commands = Import | Insert,
     .name = "--short",
     .help = "136 x 84 instead of 136 x 126",
     .manual = "Makes a short logo of 136 by 84 pixels instead of 136 by 126.",
     .apply = setChoice<&ImportChoices::shortLogo>},
    {.commands = Import | Insert,
     .name = "--fit",
     .value = "contain|cover|stretch",
     .help = "keep the whole picture (default), fill the frame and\n"
             "crop, or scale width and height independently",
     .manual = R"(How the picture fills the frame:
.B contain
(the default) scales the whole picture, keeping its aspect ratio, and centres
it on the background;
.B cover
fills the frame and crops what overflows;
.B stretch
scales width and height independently.)",
     .completions = "contain cover stretch",
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             // A reference into the choices of import or insert, so each branch writes straight to
             // the options. A refused word changes nothing; when the option is repeated, the last
             // word counts.
             Fit& fit = choices(o).fit;
             if (value == "contain")
                 fit = Fit::Contain;
             else if (value == "cover")
                 fit = Fit::Cover;
             else if (value == "stretch")
                 fit = Fit::Stretch;
             else
                 return "--fit needs contain, cover or stretch, not " + quotedArgument(value);
             return std::string();
         }},
    {.commands = Import | Insert,
     .name = "--dither",
     .help = "error diffusion: shades mixed from neighbouring pixels",
     .manual = R"(Diffuses each pixel's difference from the picture to the pixels after it, so
that shades are mixed from neighbouring pixels: in a logo within each cell's
two colours, which are chosen with the dithering in mind; in a bitmap or over
black the grey levels, instead of a fixed threshold.
It cannot be given with
.BR \-\-threshold .)",
     .apply = setChoice<&ImportChoices::dither>},
    {.commands = Import | Insert,
     .name = "--black-background",
     .help = "a logo's foreground colours over black, the pattern\n"
             "by luminance as --threshold or --dither set it",
     .manual = R"(Gives a logo the look of earlier versions: the foreground colours over black,
the pattern from the luminance as
.B \-\-threshold
or
.B \-\-dither
set it; for an EPA output only.)",
     .apply =
         [](Options& o, SeenOptions& seen, std::string_view) {
             choices(o).blackBackground = true;
             // The flag in the choices says what to do, the one in seen that the user asked for it
             // by this option; --mono and --invert set only their choice.
             seen.blackBackground = true;
             return std::string();
         }},
    {.commands = Import | Insert,
     .name = "--threshold",
     .value = "N",
     .help = "foreground from luminance N on, 0 to 255 (default\n"
             "128); a logo gets a black background with it",
     .manual = R"(A pixel is foreground when its luminance is at least
.IR n ,
from 0 to 255 (default 128); a logo then has a black background, as with
.BR \-\-black\-background .)",
     .apply =
         [](Options& o, SeenOptions& seen, std::string_view value) {
             // Both ends are meant to be usable: a pixel is foreground from the threshold on, so 0
             // makes every pixel foreground and 255 only the brightest.
             const auto threshold = parseNumber(value, 0, 255);
             if (!threshold)
                 return "--threshold needs a whole number from 0 to 255, not " +
                        quotedArgument(value);
             choices(o).threshold = *threshold;
             // Only the number and the fact that it was given are kept here. The number could not
             // stand for both, as --threshold 128 equals the default, yet gives a logo a black
             // background. That background is not set in this place.
             seen.threshold = true;
             return std::string();
         }},
    {.commands = Import | Insert,
     .name = "--invert",
     .help = "dark pixels become the foreground (likewise)",
     .manual = "Makes dark pixels foreground instead; a logo then has a black background.",
     .apply = setChoice<&ImportChoices::invert>},
    {.commands = Import | Insert,
     .name = "--mono",
     .help = "every cell white on black (.epa only)",
     .manual = R"(Gives every cell of an EPA output colour 15 (white) over black; for an EPA
output only.)",
     .apply = setChoice<&ImportChoices::mono>},
    {.commands = Import,
     .name = "--awbm",
     .help = "an AWBM picture instead (any OUTPUT name), its palette\n"
             "chosen for the picture; with --fit and --dither only",
     .manual = R"(Makes an AWBM picture instead, whatever the output's name, with its palette
chosen for the picture and always written; only
.B \-\-fit
and
.B \-\-dither
apply besides the two below.
A picture with no more colours (at the palette's 6-bit levels) than the
palette holds is exact; otherwise a median cut and k-means rounds in the
CIELAB colour space choose the palette.
Entry 15 of a 16-colour palette is kept white, as the board shows it; a note
on the standard error names a colour that will show white when a picture of
exactly 16 colours needs that entry.)",
     .apply = setAwbm},
    {.commands = Import,
     .name = "--colors",
     .value = "16|256",
     .help = "the AWBM picture's colours (default 16)",
     .manual = "The AWBM picture's colours (default 16).",
     .completions = "16 256",
     .apply = setColors},
    {.commands = Import,
     .name = "--size",
     .value = "WxH",
     .help = "the AWBM picture's size, 1 to 1024 each (default 136x84)",
     .manual = "The AWBM picture's size, 1 to 1024 pixels each (default 136x84).",
     .manualValue = R"(\fIwidth\fBx\fIheight\fR)",
     .completions = "136x84 136x126 640x480",
     .apply = setAwbmSize},
    {.commands = Import,
     .name = "--full-screen",
     .help = "the AWBM picture for the full-screen slot: 640 x 480,\n"
             "16 colours, only the entries the board shows as stored",
     .manual = R"(Makes the picture for the full-screen slot: 640 by 480 pixels in 16 colours,
using only the entries the board shows as stored.
Such a board shows pixel value 6 in the colour of entry 4 and entry 15 white,
so no pixel takes value 6, entry 15 is white, and 14 entries are chosen.
It cannot be given with
.B \-\-size
or
.BR "\-\-colors 256" .)",
     .apply =
         [](Options& o, SeenOptions& seen, std::string_view) {
             // Only marks the choice: width, height and colours stay as they are, and a --size or
             // --colors beside it shows in seen.size and seen.colors, whichever came first.
             choices(o).fullScreen = true;
             seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--full-screen";
             return std::string();
         }},
    {.commands = commandBit(Command::Info),
     .name = "--json",
     .help = "one JSON object instead, for scripts",
     .manual = R"(Prints the same as one JSON object, for scripts: the kind
.RB ( epa ,
.B awbm
or
.BR bios ),
the sizes, and the colour byte of every cell, the palette, or the generation,
layout, sums and slots.
A file or module name is a string in which each byte that is not part of valid
UTF-8 is written
.BI \ex HH
(two upper-case hexadecimal digits) and a backslash as
.BR \e\e ,
so that the name's bytes can be had back.)",
     .apply = setFlag<&InfoOptions::json>},
    {.commands = Extract,
     .name = "--list",
     .help = "list every module of the image, its generation,\n"
             "layout, sums and slots; write nothing",
     .manual = R"(Prints every module found in the image and writes nothing, then the
generation the system BIOS module names (4.51PG, 6.0 or 6.00PG), the layout
(its chains, the free space, the decompression block), the sums that hold, and
the logo slot and the full-screen slot with what each holds and the bytes its
packed module may take.)",
     .apply = setFlag<&ExtractOptions::list>},
    {.commands = Extract,
     .name = "--json",
     .help = "with --list, one JSON object instead, for scripts",
     .manual = R"(With
.BR \-\-list ,
prints the same as one JSON object, for scripts: the modules (each with its
offset, method, name, sizes, type, condition and, for a logo, its kind, size and
slot), then what
.B info \-\-json
prints of the image.)",
     .apply = setFlag<&ExtractOptions::json>},
    {.commands = Extract,
     .name = "--index",
     .value = "N",
     .help = "write the Nth logo when there are several",
     .manual = R"(Picks the
.IR n th
logo, counting from 1.)",
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             // Logos are counted from 1, so 0 is refused. Whether the image has that many logos
             // cannot be known yet, as only the arguments are read here.
             const auto index = parseNumber(value, 1, 1'000'000);
             if (!index)
                 return "--index needs a logo number from 1 on, not " + quotedArgument(value);
             std::get<ExtractOptions>(o).index = *index;
             return std::string();
         }},
    {.commands = Extract,
     .name = "--slot",
     .value = "logo|full-screen",
     .help = "write the logo of that slot",
     .manual = "Picks the logo of that slot's module in the chain the board walks.",
     .completions = "logo full-screen",
     .apply = setSlot<&ExtractOptions::slot>},
    {.commands = Insert,
     .name = "--slot",
     .value = "logo|full-screen",
     .help = "the slot PICTURE goes into",
     .manual = "Chooses the slot.",
     .completions = "logo full-screen",
     .apply = setSlot<&InsertOptions::slot>},
    {.commands = Insert,
     .name = "--force",
     .help = "an AWBM picture also into a slot that holds none",
     .manual = "Puts an AWBM picture also into a slot whose module holds none.",
     .apply = setFlag<&InsertOptions::force>},
    {.commands = Insert,
     .name = "--exact",
     .help = "refuse a picture that does not fit instead of\n"
             "simplifying it",
     .manual = R"(Refuses a picture whose packed module does not fit, with the sizes, instead
of simplifying it.)",
     .apply = setFlag<&InsertOptions::exact>},
    {.commands = Insert,
     .name = "--awbm",
     .help = "an AWBM picture, also where the slot holds an EPA logo\n"
             "(then with --force)",
     .manual = R"(Makes an AWBM picture, also for a logo slot that holds an EPA logo (which
then needs
.BR \-\-force ).)",
     .apply = setAwbm},
    {.commands = Insert,
     .name = "--colors",
     .value = "16|256",
     .help = "an AWBM picture's colours (default: the slot's)",
     .manual = R"(An AWBM picture's colours (default: those of the slot's picture, else 16).)",
     .completions = "16 256",
     .apply = setColors},
    {.commands = Insert,
     .name = "--size",
     .value = "WxH",
     .help = "an AWBM picture's size, 1 to 1024 each (default:\n"
             "the slot's)",
     .manual = R"(An AWBM picture's size, 1 to 1024 pixels each (default: that of the slot's
picture, else 136x84). A picture 640 pixels wide is as wide as the screen and needs
.BR "\-\-slot logo" ;
the full-screen slot makes its own size.)",
     .manualValue = R"(\fIwidth\fBx\fIheight\fR)",
     .completions = "136x84 136x126",
     .apply = setAwbmSize},
    {.commands = Thumbnail,
     .name = "--size",
     .value = "N",
     .help = "the longer side, 1 to 2048 (default 128)",
     .manual = R"(Makes its longer side
.I n
pixels, 1 to 2048 (default 128).)",
     .completions = "128 256 512 1024",
     .apply =
         [](Options& o, SeenOptions&, std::string_view value) {
             // One number, unlike the WxH that --size takes for import and insert. The rows can
             // share the name because each lookup also asks for the command.
             const auto side = parseNumber(value, 1, MaxThumbnailSide);
             if (!side)
                 return "--size needs the thumbnail's longer side in pixels, from 1 to " +
                        std::to_string(MaxThumbnailSide) + ", not " + quotedArgument(value);
             std::get<ThumbnailOptions>(o).side = *side;
             return std::string();
         }},
};

// The version marker may stand in a manual text because manPage first puts the entries into the
// page and then replaces the marker wherever it occurs. A marker of another name in a row would be
// left over and stop the build.
constexpr ProgramOptionRule ProgramOptionTable[] = {
    {"--help", Command::Help, "this text", "Prints the usage of every command."},
    {"--version", Command::Version, "the version and the licence",
     R"(Prints the version,
.BR @LOGOWERK_VERSION_TEXT@ ,
alone on the first line, then the licence: the GNU General Public License,
version 3 or later.)"},
};

// Every option is shown: with a help line and a paragraph of the man page, or else named in
// the synopsis of each command that takes it.
constexpr bool everyOptionShown() {
    // Help and manual have to come together: a row with only one of them would be missing either
    // from the usage or from the man page.
    for (const OptionRule& option : OptionTable) {
        if (option.help.empty() != option.manual.empty())
            return false;
        if (!option.help.empty())
            continue;
        // Reached by rows with neither text, such as --output-dir. It passes because the synopses
        // of bmp2epa, epa2bmp and render all name it; adding a command to that row without a new
        // synopsis line makes this false.
        for (const CommandRule& command : CommandTable)
            if (takes(option, command.command) &&
                command.synopsis.find(option.name) == std::string_view::npos)
                return false;
    }
    return true;
}
// Evaluated by the compiler, so a row that is not shown stops the build. For this the tables, and
// what the check calls, have to stay usable in constant expressions.
static_assert(everyOptionShown());

} // namespace

// The span refers to the table itself, which lives as long as the program, so callers may keep it
// or pointers to its rows. The same holds for the other two tables.
std::span<const CommandRule> commandRules() {
    return CommandTable;
}

// Rows come in table order and a name can occur more than once, so a caller has to filter with
// takes, as make_cli_pages does for each command.
std::span<const OptionRule> optionRules() {
    return OptionTable;
}

std::span<const ProgramOptionRule> programOptionRules() {
    return ProgramOptionTable;
}

// Null for Command::Help and Command::Version, which are reached by program options and have no
// row among the commands.
const CommandRule* commandRule(Command command) {
    const auto rule = std::find_if(std::begin(CommandTable), std::end(CommandTable),
                                   [&](const CommandRule& c) { return c.command == command; });
    return rule == std::end(CommandTable) ? nullptr : rule;
}

// The name is compared whole, with its dashes. For "--size", import gets the row with WxH and
// thumbnail the one with N, while render gets null, as for a name that no row has.
const OptionRule* optionRule(Command command, std::string_view name) {
    const auto rule =
        std::find_if(std::begin(OptionTable), std::end(OptionTable),
                     [&](const OptionRule& r) { return r.name == name && takes(r, command); });
    return rule == std::end(OptionTable) ? nullptr : rule;
}

} // namespace logowerk::cli
