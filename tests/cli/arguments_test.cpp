// The one parser of logowerk-cli: good command lines give the options they say, bad ones a
// usage error that names the fault.
#include "cli/arguments.h"
#include "cli/commands.h"

#include <gtest/gtest.h>
#include <sstream>

namespace logowerk::cli {
namespace {

// One command line, without the program name, and the options it must give. An expected value
// names just the members that differ from their defaults, so each entry also checks that the
// parser set nothing else.
struct GoodCase {
    std::vector<std::string> arguments;
    Options expected;
};

// The options of an import with the given choices.
ImportOptions import(std::string picture, std::string output, ImportChoices choices) {
    // Builds the expected value for import from its three parts. The choices are the same
    // ImportChoices that insert carries, so both commands can be compared by the same members.
    return {std::move(picture), std::move(output), choices};
}

// The table covers the rules common to the commands. Options and file names may be mixed, a value
// may follow as its own argument or after "=", and after "--" an argument is a file name even if
// it begins with "-". Two plain names fill input and output; with --output-dir, all names go to
// inputs instead, even a single one. A --help after a command gives the help even when the
// command's file names are incomplete, as in render a.epa --help.
TEST(Arguments, GoodCommandLinesGiveTheirOptions) {
    // Some expected values are derived and not typed. The ending of import's OUTPUT chooses the
    // target without regard to case, so out.Bmp gives a bitmap, and dir.epa/x.bmp does too,
    // because only the last ending counts. A threshold sets blackBackground for a logo but not for
    // a bitmap. For insert, given records the first picture option as it was typed and whether
    // options for one kind of picture occurred; --force, --exact and --slot are not picture
    // options and leave it empty. The range ends 1 and 16 for --scale, 1 and 2048 for --size, and
    // 0 and 255 for --threshold are accepted here.
    const std::vector<GoodCase> cases{
        {{"--help"}, HelpOptions{}},
        {{"--help", "import"}, HelpOptions{}},
        {{"render", "a.epa", "--help"}, HelpOptions{}},
        {{"--version"}, VersionOptions{}},
        {{"bmp2epa", "in.bmp", "out.epa"},
         Bmp2EpaOptions{.files = {.input = "in.bmp", .output = "out.epa"}}},
        {{"bmp2epa", "in.bmp", "--negative", "out.epa"},
         Bmp2EpaOptions{.files = {.input = "in.bmp", .output = "out.epa"}, .negative = true}},
        {{"bmp2epa", "--output-dir", "out", "a.bmp", "b.bmp", "--negative", "c.bmp"},
         Bmp2EpaOptions{.files = {.inputs = {"a.bmp", "b.bmp", "c.bmp"}, .outputDir = "out"},
                        .negative = true}},
        {{"epa2bmp", "--output-dir=out", "a.epa"}, // a batch of one
         Epa2BmpOptions{.files = {.inputs = {"a.epa"}, .outputDir = "out"}}},
        {{"render", "a.epa", "b.epa", "--post", "--output-dir", "d", "--", "-c.epa"},
         RenderOptions{.files = {.inputs = {"a.epa", "b.epa", "-c.epa"}, .outputDir = "d"},
                       .post = true}},
        {{"epa2bmp", "--", "-in.epa", "-out.bmp"},
         Epa2BmpOptions{.files = {.input = "-in.epa", .output = "-out.bmp"}}},
        {{"render", "--grid", "--scale", "16", "--gap=00ff7F", "a.epa", "a.png"},
         RenderOptions{.files = {.input = "a.epa", .output = "a.png"},
                       .grid = true,
                       .scale = 16,
                       .gap = Rgb{0x00, 0xFF, 0x7F}}},
        {{"render", "a.epa", "a.png", "--scale=1", "--scale", "3"},
         RenderOptions{.files = {.input = "a.epa", .output = "a.png"},
                       .scale = 3}}, // the last one counts
        {{"render", "--post", "a.epa", "--scale=2", "a.png"},
         RenderOptions{.files = {.input = "a.epa", .output = "a.png"}, .scale = 2, .post = true}},
        {{"render", "--post", "--bios", "6.00pg", "a.epa", "a.png", "--bios=6.0"},
         RenderOptions{.files = {.input = "a.epa", .output = "a.png"},
                       .post = true,
                       .bios = BoardGeneration::Award60}}, // the last one counts
        {{"info", "logo.epa"}, InfoOptions{.input = "logo.epa"}},
        {{"info", "--json", "bios.bin"}, InfoOptions{.input = "bios.bin", .json = true}},
        {{"thumbnail", "logo.epa", "thumb.png"},
         ThumbnailOptions{.input = "logo.epa", .output = "thumb.png"}},
        // As a file manager runs the thumbnailer entry; a name may begin with "-".
        {{"thumbnail", "--size", "2048", "--", "-logo.epa", "thumb.png"},
         ThumbnailOptions{.input = "-logo.epa", .output = "thumb.png", .side = 2048}},
        {{"thumbnail", "a.awbm", "--size=1", "t.png"},
         ThumbnailOptions{.input = "a.awbm", .output = "t.png", .side = 1}},
        {{"import", "photo.jpg", "logo.EPA"}, import("photo.jpg", "logo.EPA", {})},
        {{"import", "--short", "--fit", "cover", "--dither", "--invert", "--mono", "p.png",
          "l.epa"},
         import("p.png", "l.epa",
                {.shortLogo = true,
                 .fit = Fit::Cover,
                 .dither = true,
                 .invert = true,
                 .blackBackground = true,
                 .mono = true})},
        // A threshold chooses the pattern over black, as it always has.
        {{"import", "--threshold", "90", "p.png", "l.epa"},
         import("p.png", "l.epa", {.threshold = 90, .blackBackground = true})},
        {{"import", "--dither", "--black-background", "p.png", "l.epa"},
         import("p.png", "l.epa", {.dither = true, .blackBackground = true})},
        {{"import", "--awbm", "--full-screen", "--colors", "16", "p.png", "full"},
         import("p.png", "full", {.target = ImportTarget::Awbm, .fullScreen = true})},
        {{"import", "--fit=stretch", "--threshold", "0", "p.gif", "out.Bmp"},
         import("p.gif", "out.Bmp",
                {.fit = Fit::Stretch, .threshold = 0, .target = ImportTarget::Bitmap})},
        {{"import", "--threshold=255", "--fit", "contain", "p.gif", "dir.epa/x.bmp"},
         import("p.gif", "dir.epa/x.bmp", {.threshold = 255, .target = ImportTarget::Bitmap})},
        {{"extract", "bios.bin"}, ExtractOptions{.image = "bios.bin"}},
        {{"extract", "--index", "2", "bios.bin", "logo.epa"},
         ExtractOptions{.index = 2, .image = "bios.bin", .output = "logo.epa"}},
        {{"extract", "bios.bin", "--list"}, ExtractOptions{.list = true, .image = "bios.bin"}},
        {{"extract", "--json", "bios.bin", "--list"},
         ExtractOptions{.list = true, .json = true, .image = "bios.bin"}},
        {{"extract", "--slot=full-screen", "bios.bin"},
         ExtractOptions{.slot = bios::SlotKind::FullScreen, .image = "bios.bin"}},
        {{"insert", "bios.bin", "--slot", "logo", "pic.awbm", "--force", "new.bin"},
         InsertOptions{.image = "bios.bin",
                       .logo = "pic.awbm",
                       .output = "new.bin",
                       .force = true,
                       .slot = bios::SlotKind::Logo}},
        // A picture's options: which kind they name and which came first, kept for the slot.
        {{"insert", "--dither", "--fit=cover", "--exact", "b.bin", "photo.jpg", "n.bin"},
         InsertOptions{.image = "b.bin",
                       .logo = "photo.jpg",
                       .output = "n.bin",
                       .exact = true,
                       .choices = {.fit = Fit::Cover, .dither = true},
                       .given = {.first = "--dither"}}},
        {{"insert", "--threshold", "90", "--short", "b.bin", "p.png", "n.bin"},
         InsertOptions{.image = "b.bin",
                       .logo = "p.png",
                       .output = "n.bin",
                       .choices = {.shortLogo = true, .threshold = 90, .blackBackground = true},
                       .given = {.first = "--threshold", .epa = true}}},
        {{"insert", "--colors", "256", "--size", "136x126", "b.bin", "p.png", "n.bin"},
         InsertOptions{.image = "b.bin",
                       .logo = "p.png",
                       .output = "n.bin",
                       .choices = {.awbmWidth = 136, .awbmHeight = 126, .awbmColors = 256},
                       .given = {.first = "--colors", .awbm = true, .size = true, .colors = true}}},
        {{"insert", "--awbm", "--force", "b.bin", "p.png", "n.bin"},
         InsertOptions{.image = "b.bin",
                       .logo = "p.png",
                       .output = "n.bin",
                       .force = true,
                       .choices = {.target = ImportTarget::Awbm},
                       .given = {.first = "--awbm", .awbm = true}}},
    };
    for (const auto& c : cases) {
        // The joined command line serves as the trace, since the comparison of options below
        // reports no more than true or false.
        std::string line;
        for (const auto& a : c.arguments)
            line += a + ' ';
        SCOPED_TRACE(line);
        const ParseResult result = parseArguments(c.arguments);
        // Shows the parser's own message when a good line is refused. As an ASSERT it leaves the
        // test, so the later entries are not tried until this one passes.
        ASSERT_TRUE(result.ok()) << result.error;
        // Compared on its own first, so a line taken for the wrong command can be told from one
        // with a wrong member.
        EXPECT_EQ(commandOf(result.options), commandOf(c.expected));
        // EXPECT_TRUE around == needs no printer for the option types, which EXPECT_EQ would use
        // for its report.
        EXPECT_TRUE(result.options == c.expected);
    }
}

// A command line that must be refused, and a piece of the message. The piece is as long as the
// entry needs: often just the option's name where several wrong values share one message, or the
// full advice where the wording itself matters.
struct BadCase {
    std::vector<std::string> arguments;
    std::string messagePart;
};

// The entries come in groups: a missing or unknown command, file names that are missing, empty or
// too many, options that belong to another command, values that are missing or malformed, and
// options that cannot go together. Options of a command must come after it, so --negative before
// bmp2epa is unknown. A switch such as --post refuses a value even when it is given as --post=1.
// An option that is known elsewhere is refused with the name of the command at hand, as in "for
// info".
TEST(Arguments, BadCommandLinesAreUsageErrorsThatNameTheFault) {
    // The numbers lie just outside the accepted ranges: 0 and 17 for --scale, 0 and 2049 for
    // --size, -1 and 256 for --threshold. A sign, a trailing letter, an empty value and a number
    // too large for 64 bits are refused as well, so a value must be digits from start to end.
    // --gap takes exactly six hexadecimal digits, which rules out five, seven and a leading "#".
    // Case matters for --slot, where Logo is refused, although --bios accepts 6.00pg. For options
    // that exclude each other, the message often says which one to leave out.
    const std::vector<BadCase> cases{
        {{}, "no command"},
        {{"convert", "a", "b"}, "unknown command 'convert'"},
        {{"--negative", "bmp2epa", "a", "b"}, "unknown option '--negative'"},
        {{"--version", "info"}, "--version takes no further arguments"},
        {{"bmp2epa", "a.bmp"}, "bmp2epa needs INPUT and OUTPUT"},
        {{"bmp2epa", "a", "b", "c"}, "unexpected argument 'c'"},
        {{"render", "a", "b", "c"}, "several INPUTs need --output-dir DIR"},
        {{"bmp2epa", "--output-dir", "d"}, "bmp2epa --output-dir needs one INPUT or more"},
        {{"epa2bmp", "--output-dir=", "a", "b"}, "--output-dir needs a folder"},
        {{"render", "a", "b", "--output-dir"}, "--output-dir needs a value"},
        {{"info", "--output-dir", "d", "a"}, "unknown option '--output-dir' for info"},
        {{"import", "--output-dir", "d", "a", "b.epa"}, "unknown option '--output-dir' for import"},
        {{"bmp2epa", "--output-dir", "d", "a", ""}, "empty file name"},
        {{"bmp2epa", "--grid", "a", "b"}, "unknown option '--grid' for bmp2epa"},
        {{"bmp2epa", "--negative=yes", "a", "b"}, "--negative takes no value"},
        {{"bmp2epa", "-", "b"}, "unknown option '-'"},
        {{"epa2bmp", "", "b"}, "empty file name"},
        {{"info"}, "info needs INPUT"},
        {{"info", "a", "b"}, "unexpected argument 'b'"},
        {{"render", "--scale", "0", "a", "b"}, "--scale needs a whole number from 1 to 16"},
        {{"render", "--scale", "17", "a", "b"}, "not '17'"},
        {{"render", "--scale", "+2", "a", "b"}, "--scale"},
        {{"render", "--scale", "2x", "a", "b"}, "--scale"},
        {{"render", "--scale=", "a", "b"}, "--scale"},
        {{"render", "--scale", "99999999999999999999", "a", "b"}, "--scale"},
        {{"render", "a", "b", "--scale"}, "--scale needs a value"},
        {{"render", "--gap", "F0F0F", "a", "b"}, "--gap needs a colour of six hexadecimal"},
        {{"render", "--gap", "GGGGGG", "a", "b"}, "--gap"},
        {{"render", "--gap", "#F0F0F0", "a", "b"}, "--gap"},
        {{"render", "--gap", "F0F0F0F", "a", "b"}, "--gap"},
        {{"render", "--post", "--grid", "a", "b"}, "--post draws the screen as the board shows it"},
        {{"render", "--gap=F0F0F0", "a", "b", "--post"}, "leave out --gap"},
        {{"render", "--post=1", "a", "b"}, "--post takes no value"},
        {{"info", "--post", "a"}, "unknown option '--post' for info"},
        {{"render", "--bios", "6.00PG", "a", "b"},
         "--bios names the board whose POST screen is drawn; add --post"},
        {{"render", "--post", "--bios", "6.00", "a", "b"},
         "--bios needs the BIOS of the board, 4.51PG, 6.0 or 6.00PG, not '6.00'"},
        {{"render", "--post", "--bios", "v4.51PG", "a", "b"}, "--bios needs the BIOS"},
        {{"render", "--post", "--bios", "", "a", "b"}, "--bios needs the BIOS"},
        {{"import", "--threshold", "256", "p", "o.epa"}, "--threshold needs a whole number"},
        {{"import", "--threshold", "-1", "p", "o.epa"}, "--threshold"},
        {{"import", "--fit", "fill", "p", "o.epa"}, "--fit needs contain, cover or stretch"},
        {{"import", "p.png", "o.png"}, "must end in .bmp or .epa"},
        {{"import", "p.png", "epa"}, "must end in .bmp or .epa"},
        {{"import", "--dither", "--threshold", "90", "p", "o.epa"}, "exclude each other"},
        {{"import", "--mono", "p", "o.bmp"}, "--mono"},
        {{"import", "--black-background", "p", "o.bmp"},
         "--black-background sets the colours of a logo; a bitmap OUTPUT has none"},
        {{"import", "--awbm", "--black-background", "p", "o"},
         "--black-background applies to EPA logos"},
        {{"import", "--full-screen", "p", "o.epa"}, "--full-screen applies to AWBM pictures"},
        {{"import", "--awbm", "--full-screen", "--size", "640x480", "p", "o"},
         "--full-screen makes a picture of 640 x 480 for the full-screen slot; leave out --size"},
        {{"import", "--awbm", "--colors", "256", "--full-screen", "p", "o"},
         "leave out --colors 256"},
        {{"import", "--negative", "p", "o.epa"}, "unknown option '--negative' for import"},
        // insert takes import's options for a picture, but no two kinds at once; the slot
        // decides the full-screen picture.
        {{"insert", "--short", "--awbm", "b", "p", "o"}, "--short applies to EPA logos"},
        {{"insert", "--size", "136x84", "--mono", "b", "p", "o"}, "--mono applies to EPA logos"},
        {{"insert", "--dither", "--threshold", "9", "b", "p", "o"}, "exclude each other"},
        {{"insert", "--full-screen", "b", "p", "o"}, "unknown option '--full-screen' for insert"},
        {{"insert", "--exact=1", "b", "p", "o"}, "--exact takes no value"},
        {{"extract"}, "extract needs BIOS_IMAGE"},
        {{"extract", "a", "b", "c"}, "unexpected argument 'c'"},
        {{"extract", "--index", "0", "a"}, "--index needs a logo number"},
        {{"extract", "--list", "a", "b"}, "--list writes nothing"},
        {{"extract", "--list", "--index", "2", "a"}, "--index"},
        {{"extract", "--json", "a"}, "--json prints the list as one JSON object; add --list"},
        {{"render", "--json", "a", "b"}, "unknown option '--json' for render"},
        {{"thumbnail", "--size", "0", "a", "b"}, "--size needs the thumbnail's longer side"},
        {{"thumbnail", "--size", "2049", "a", "b"}, "from 1 to 2048, not '2049'"},
        {{"thumbnail", "--size", "128x128", "a", "b"}, "--size"},
        {{"thumbnail", "a", "b", "--size"}, "--size needs a value"},
        {{"thumbnail", "a"}, "thumbnail needs INPUT and OUTPUT"},
        {{"thumbnail", "--output-dir", "d", "a"}, "unknown option '--output-dir' for thumbnail"},
        {{"thumbnail", "--grid", "a", "b"}, "unknown option '--grid' for thumbnail"},
        {{"extract", "--list", "--slot", "logo", "a"}, "leave out --slot"},
        {{"extract", "--slot", "logo", "--index", "1", "a"}, "leave out --index"},
        {{"extract", "--slot", "Logo", "a"}, "--slot needs logo or full-screen, not 'Logo'"},
        {{"insert", "a", "b", "c", "--slot"}, "--slot needs a value"},
        {{"render", "--slot", "logo", "a", "b"}, "unknown option '--slot' for render"},
        // Control characters are shown escaped, so the message stays one line.
        {{"info", "a", "new\nline\t\x1B[2J"}, "unexpected argument 'new\\nline\\t\\x1B[2J'"},
    };
    for (const auto& c : cases) {
        // Brackets around each argument make an empty one visible in the trace; joined with blanks
        // alone, "" would vanish.
        std::string line;
        for (const auto& a : c.arguments)
            line += "[" + a + "] ";
        SCOPED_TRACE(line);
        const ParseResult result = parseArguments(c.arguments);
        // Ends the test at the first line that is accepted by mistake, since there would be no
        // message to examine.
        ASSERT_FALSE(result.ok());
        // A search for a part leaves the rest of the wording free to change. Adding the full
        // message to the failure shows what was said instead.
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
        // Holds for every entry, and the last one puts it to the test: its argument contains a
        // real line break, which must arrive in the message as a backslash and an n.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

// Goes through runProgram and not just the parser, to check what a caller of the tool sees. The
// files named need not exist, because the line is refused for its --scale value. The output stream
// must stay empty, so that a script reading it does not take an error for a result.
TEST(Arguments, AUsageErrorIsStatus2WithAMessageAndAHintOnTheErrorStream) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runProgram({"render", "--scale", "0", "a.epa", "a.png"}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    // Compared in full, unlike the parts in the table above: the fault and the hint are two lines,
    // each beginning with the program's name and ending with a line break.
    EXPECT_EQ(err.str(), "logowerk-cli: --scale needs a whole number from 1 to 16, not '0'\n"
                         "logowerk-cli: Try 'logowerk-cli --help' for the usage.\n");
}

TEST(Arguments, HelpAndVersionGoToTheOutputStream) {
    std::ostringstream out;
    std::ostringstream err;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // output begins with this text. The version is written out here and has to be changed along
    // with the program's.
    EXPECT_EQ(runProgram({"--version"}, out, err), 0);
    // The version alone on the first line, for scripts, then the licence.
    EXPECT_EQ(out.str().rfind("1.50\nLicence: GPL-3.0-or-later, the GNU General Public License", 0),
              0u)
        << out.str();
    // Empties the output stream before the second run; otherwise the search below would also look
    // through the version text.
    out.str("");
    EXPECT_EQ(runProgram({"--help"}, out, err), 0);
    // A word counts as present wherever it stands in the help, so the order and layout of the text
    // may change freely. The list is kept by hand: a new command or option is checked only once
    // its name is added here.
    for (const char* word :
         {"bmp2epa", "epa2bmp", "render", "info", "import", "extract", "thumbnail", "--negative",
          "--grid", "--scale", "--gap", "--short", "--fit", "--threshold", "--dither", "--invert",
          "--mono", "--list", "--index"})
        EXPECT_NE(out.str().find(word), std::string::npos) << word;
    // The error stream was not emptied in between, so this one check covers both runs.
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace logowerk::cli
