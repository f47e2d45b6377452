// Each command in-process on small files made here; expected bytes are worked out from the
// file layouts directly, not with the program's own conversions.
#include "cli/commands.h"
#include "cli_test_support.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace logowerk::cli::test {
namespace {

// Pixel rows are 14 times the cell rows of cellRowsOf: 9 * 14 = 126 and 6 * 14 = 84. The two
// functions must change together, since the expected layouts mix both.
int heightOf(bool tall) {
    return tall ? 126 : 84;
}
int cellRowsOf(bool tall) {
    return tall ? 9 : 6;
}

// A picture byte that differs for every row and column, so that any mix-up of rows, columns
// or cells shows.
std::uint8_t picturePattern(int y, int column) {
    // The cast keeps the low 8 bits: row 20, column 2 gives 340 + 10 + 3 = 353, stored as 97.
    return static_cast<std::uint8_t>(y * 17 + column * 5 + 3);
}

// A bitmap file whose header is junk (it must not be read) and whose padding bytes are not 0.
Bytes makeBitmap(bool tall) {
    const int height = heightOf(tall);
    // A stored row takes 20 bytes: 17 with pixels (136 bits) and 3 that pad it to a multiple of
    // four. The fill value survives in those 3, so a converter that copied padding into a logo
    // would be noticed.
    Bytes file(62 + 20 * height, 0xA5);
    std::fill(file.begin(), file.begin() + 62, 0x11);
    // Bitmap rows are stored bottom-up, so stored row 0 holds picture row height - 1, which is 125
    // in a tall bitmap.
    for (int stored = 0; stored < height; ++stored)
        for (int c = 0; c < 17; ++c)
            file[62 + 20 * stored + c] = picturePattern(height - 1 - stored, c);
    return file;
}

// Lays the makeBitmap picture out as a logo: 2 size bytes, one attribute per cell, 14 glyph bytes
// per cell, 70 trailer bytes. That makes 15 * cells + 72, so 2367 bytes for 153 cells and 1602 for
// 102.
Bytes expectedLogoOf(bool tall, bool negative) {
    const int rows = cellRowsOf(tall);
    const int cells = 17 * rows;
    Bytes logo(15 * cells + 72, 0);
    logo[0] = 17;
    logo[1] = static_cast<std::uint8_t>(rows);
    std::fill(logo.begin() + 2, logo.begin() + 2 + cells, 15);
    const int glyphs = 2 + cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 17; ++c)
            for (int line = 0; line < 14; ++line)
                logo[glyphs + (r * 17 + c) * 14 + line] = static_cast<std::uint8_t>(
                    picturePattern(r * 14 + line, c) ^ (negative ? 0xFF : 0));
    const Bytes trailer = expectedTrailer();
    std::copy(trailer.begin(), trailer.end(), logo.begin() + glyphs + 14 * cells);
    return logo;
}

std::uint8_t glyphPattern(int cell, int line) {
    return static_cast<std::uint8_t>(cell * 3 + line * 29 + 1);
}

// A logo file with varied attributes, glyphs and a trailer that is not the standard one.
Bytes makeLogo(bool tall) {
    const int cells = 17 * cellRowsOf(tall);
    // The fill value is what remains in the last 70 bytes, as the loop below writes only
    // attributes and glyphs.
    Bytes logo(15 * cells + 72, 0x5A);
    logo[0] = 17;
    logo[1] = static_cast<std::uint8_t>(cellRowsOf(tall));
    for (int k = 0; k < cells; ++k) {
        // These attributes differ from cell to cell, and expectedBitmapOf does not look at them: a
        // bitmap has one bit per pixel, so the colours of a logo must leave no mark in it.
        logo[2 + k] = static_cast<std::uint8_t>(k * 7);
        for (int line = 0; line < 14; ++line)
            logo[2 + cells + 14 * k + line] = glyphPattern(k, line);
    }
    return logo;
}

Bytes expectedBitmapOf(bool tall) {
    const int height = heightOf(tall);
    Bytes file = expectedBmpHeader(tall);
    // Growing the list appends zeros, which become the 3 padding bytes of each row; the loop fills
    // just the 17 picture bytes.
    file.resize(62 + 20 * height, 0);
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < 17; ++c)
            file[62 + 20 * (height - 1 - y) + c] = glyphPattern(17 * (y / 14) + c, y % 14);
    return file;
}

// Compares the whole output file for each of the four combinations, so size bytes, attributes,
// glyph order and trailer are all covered. The junk header in the input shows that the height is
// taken from the file size.
TEST(Commands, Bmp2EpaWritesTheSavedLogoOfEitherHeightWithAndWithoutNegative) {
    for (const bool tall : {true, false}) {
        for (const bool negative : {false, true}) {
            SCOPED_TRACE(std::string(tall ? "tall" : "short") + (negative ? " negative" : ""));
            TempDir dir;
            writeBytes(dir.file("in.bmp"), makeBitmap(tall));
            std::vector<std::string> args{"bmp2epa", dir.file("in.bmp"), dir.file("out.epa")};
            if (negative)
                args.push_back("--negative");
            const Outcome result = runTool(args);
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(readBytes(dir.file("out.epa")), expectedLogoOf(tall, negative));
        }
    }
}

TEST(Commands, Epa2BmpWritesTheFixedHeaderAndTheGlyphRowsWithZeroPadding) {
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "tall" : "short");
        TempDir dir;
        writeBytes(dir.file("in.epa"), makeLogo(tall));
        // A larger bitmap in the way is replaced by one of exactly the logo's size.
        writeBytes(dir.file("out.bmp"), Bytes(4000, 0xEE));
        const Outcome result = runTool({"epa2bmp", dir.file("in.epa"), dir.file("out.bmp")});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(readBytes(dir.file("out.bmp")), expectedBitmapOf(tall));
    }
}

// Uses no expected layout of its own, so it holds even if both helpers above shared a mistake
// about the logo format.
TEST(Commands, ABitmapThroughBothConversionsKeepsItsPixels) {
    for (const bool tall : {true, false}) {
        TempDir dir;
        const Bytes original = makeBitmap(tall);
        writeBytes(dir.file("in.bmp"), original);
        ASSERT_EQ(runTool({"bmp2epa", dir.file("in.bmp"), dir.file("mid.epa")}).status, 0);
        ASSERT_EQ(runTool({"epa2bmp", dir.file("mid.epa"), dir.file("back.bmp")}).status, 0);
        const Bytes back = readBytes(dir.file("back.bmp"));
        ASSERT_EQ(back.size(), original.size());
        // Only the 17 picture bytes of a row are compared. The header and padding of the original
        // are junk, and the way back writes the fixed header and zeros instead. Both files are
        // bottom-up, so rows match by stored position.
        for (std::size_t row = 0; row < static_cast<std::size_t>(heightOf(tall)); ++row)
            for (std::size_t c = 0; c < 17; ++c)
                ASSERT_EQ(back[62 + 20 * row + c], original[62 + 20 * row + c]) << row << ' ' << c;
    }
}

// Cell 0 yellow with one pixel at its top-left, cell 18 attribute 20 (red on blue) set but for
// its first line, the last cell light blue fully set.
Bytes renderFixture(bool tall) {
    // The top bit of a glyph byte is the leftmost pixel: 0x80 sets x = 0 of its cell, 0x01 sets x
    // = 7. The low four bits of an attribute are the foreground and the high ones the background,
    // so 20 = 0x14 is colour 4 on colour 1.
    const int cells = 17 * cellRowsOf(tall);
    const int glyphs = 2 + cells;
    Bytes logo(15 * cells + 72, 0);
    logo[0] = 17;
    logo[1] = static_cast<std::uint8_t>(cellRowsOf(tall));
    std::fill(logo.begin() + 2, logo.begin() + 2 + cells, 15);
    logo[2 + 0] = 14;
    logo[glyphs + 0] = 0x80;
    logo[glyphs + 14 * 1] = 0x01; // cell 1, white: its top-right pixel
    // Cell 18 is the second cell of the second row (17 + 1), so it covers x 8 to 15 and y 14 to 27
    // without a grid. It catches mix-ups of rows and columns that cell 0 can't show.
    logo[2 + 18] = 20;
    std::fill_n(logo.begin() + glyphs + 14 * 18 + 1, 13, 0xFF);
    logo[2 + cells - 1] = 9;
    // The last cell ends at the bottom right corner of the picture: x 128 to 135, and y 112 to 125
    // in a tall logo or 70 to 83 in a short one.
    std::fill_n(logo.begin() + glyphs + 14 * (cells - 1), 14, 0xFF);
    return logo;
}

// One sample point in the finished PNG, counted after grid and scale are applied. The colour
// includes the opaque alpha byte that QImage::pixel returns.
struct Pixel {
    int x, y;
    QRgb colour;
};

// One render call and what it must give: tall selects the fixture, options follow the file names,
// and width and height are the size of the PNG.
struct RenderCase {
    bool tall;
    std::vector<std::string> options;
    int width, height;
    std::vector<Pixel> pixels;
};

// With a grid, one gap pixel surrounds each cell: the width is 17 * 9 + 1 = 154 and the height 9 *
// 15 + 1 = 136, or 6 * 15 + 1 = 91 when short. Cell column c starts at x = 1 + 9 * c and row r at
// y = 1 + 15 * r, so the last tall cell starts at 145, 121. Scale enlarges the gaps too: at 16,
// the first cell begins at 16, 16.
TEST(Commands, RenderWritesTheViewsPixelsAsPng) {
    constexpr QRgb Yellow = 0xFFFFFF00, Black = 0xFF000000, Blue = 0xFF0000FF, White = 0xFFFFFFFF;
    constexpr QRgb Red = 0xFF800000, DarkBlue = 0xFF000080;
    // Face is the gap colour expected when --gap is not given; Gap is the value passed as 12ab56,
    // with full alpha added.
    constexpr QRgb Face = 0xFFF0F0F0, Gap = 0xFF12AB56;
    const std::vector<RenderCase> cases{
        {true,
         {},
         136,
         126,
         {{0, 0, Yellow},
          {1, 0, Black},
          {0, 1, Black},
          // cell 18: its clear first line in its background, the rest in its foreground (both
          // were drawn black before, where the board shows colour)
          {8, 14, DarkBlue},
          {15, 14, DarkBlue},
          {8, 15, Red},
          {15, 27, Red},
          {7, 13, Black},
          {15, 0, White},
          {14, 0, Black},
          {8, 0, Black},
          {127, 111, Black},
          {128, 112, Blue},
          {135, 125, Blue}}},
        {true,
         {"--grid"},
         154,
         136,
         {{0, 0, Face},
          {1, 1, Yellow},
          {2, 1, Black},
          {9, 5, Face},
          {5, 15, Face},
          {17, 1, White},
          {18, 1, Face},
          {145, 121, Blue},
          {152, 134, Blue},
          {153, 134, Face},
          {152, 135, Face}}},
        {true,
         {"--grid", "--gap", "12ab56"},
         154,
         136,
         {{0, 0, Gap}, {153, 135, Gap}, {1, 1, Yellow}}},
        {false, {"--grid"}, 154, 91, {{1, 1, Yellow}, {152, 89, Blue}, {152, 90, Face}}},
        {false, {}, 136, 84, {{0, 0, Yellow}, {135, 83, Blue}, {127, 83, Black}}},
        {true,
         {"--scale", "3"},
         408,
         378,
         {{0, 0, Yellow}, {2, 2, Yellow}, {3, 0, Black}, {0, 3, Black}, {407, 377, Blue}}},
        {false,
         {"--scale=16", "--grid"},
         154 * 16,
         91 * 16,
         {{15, 15, Face}, {16, 16, Yellow}, {31, 31, Yellow}, {32, 16, Black}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options) + (c.tall ? " tall" : " short"));
        TempDir dir;
        writeBytes(dir.file("in.epa"), renderFixture(c.tall));
        std::vector<std::string> args{"render", dir.file("in.epa"), dir.file("out.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const Bytes png = readBytes(dir.file("out.png"));
        // Needed before the signature is indexed below: an empty or tiny file must end the test
        // here instead of being read past its end.
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P'); // written as PNG whatever the name says
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        // A wrong size stops the test before the samples are read, as their coordinates are valid
        // only inside the expected picture.
        ASSERT_EQ(picture.width(), c.width);
        ASSERT_EQ(picture.height(), c.height);
        for (const auto& p : c.pixels)
            EXPECT_EQ(picture.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    }
}

// The screen is 640 x 350 and the logo's top left pixel sits at 480, 14, so it spans x 480 to 615.
// The colours are the VGA ones, such as FFFF55 for yellow, and differ from those the plain view
// uses for the same attributes. The icon comes from the trailer glyphs, drawn at the left edge of
// the screen.
TEST(Commands, RenderPostDrawsTheScreenAsTheBoardShowsIt) {
    constexpr QRgb Black = 0xFF000000, VgaYellow = 0xFFFFFF55, VgaLightBlue = 0xFF5555FF;
    constexpr QRgb VgaRed = 0xFFAA0000;
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "tall" : "short");
        Bytes logo = renderFixture(tall);
        logo[2 + 18] = 0xF0; // blinking black on light grey: drawn in its visible phase
        logo[2 + 1] = 0x4E;  // yellow on red
        const Bytes trailer = expectedTrailer();
        // The fixture leaves the trailer zero, which would give the icon no set pixels to check.
        std::copy(trailer.begin(), trailer.end(), logo.end() - 70);
        TempDir dir;
        writeBytes(dir.file("in.epa"), logo);
        // Scale 1 is run without the option, which also pins down the default.
        for (const int scale : {1, 2}) {
            std::vector<std::string> args{"render", "--post", dir.file("in.epa"),
                                          dir.file("out.png")};
            if (scale != 1)
                args.push_back("--scale=" + std::to_string(scale));
            const Outcome result = runTool(args);
            ASSERT_EQ(result.status, 0) << result.err;
            QImage picture;
            const Bytes png = readBytes(dir.file("out.png"));
            ASSERT_TRUE(picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
            ASSERT_EQ(picture.size(), QSize(640 * scale, 350 * scale));
            // Takes unscaled screen coordinates and reads the top left pixel of the matching
            // block, so one list of checks serves both scales.
            const auto at = [&](int x, int y) { return picture.pixel(x * scale, y * scale); };
            // The last pixel row of the logo: 14 + 126 - 1 = 139, or 14 + 84 - 1 = 97. The checks
            // just below and to the right of it prove that nothing spills over.
            const int bottom = tall ? 139 : 97;
            EXPECT_EQ(at(480, 14), VgaYellow); // cell 0's set pixel, on black
            EXPECT_EQ(at(481, 14), Black);
            EXPECT_EQ(at(495, 14), VgaYellow); // cell 1's top-right pixel, on red
            EXPECT_EQ(at(494, 14), VgaRed);
            // Cell 18, set but for its first line: its black foreground, not the grey of its
            // hidden phase; the first line in its grey background.
            EXPECT_EQ(at(488, 28), 0xFFAAAAAA);
            EXPECT_EQ(at(488, 29), Black);
            EXPECT_EQ(at(495, 41), Black);
            EXPECT_EQ(at(615, bottom), VgaLightBlue); // the last cell, light blue
            EXPECT_EQ(at(615, bottom + 1), Black);
            EXPECT_EQ(at(616, bottom), Black);
            EXPECT_EQ(at(479, 14), Black);
            EXPECT_EQ(at(13, 14), VgaLightBlue); // the icon: glyph 1, line 0 is 07
            EXPECT_EQ(at(12, 14), Black);
            EXPECT_EQ(at(0, 33), VgaLightBlue); // glyph 3, line 5 is FB
            EXPECT_EQ(at(639, 349), Black);
            if (scale == 2) {
                EXPECT_EQ(picture.pixel(480 * 2 + 1, 14 * 2 + 1), VgaYellow); // a whole block
            }
        }
    }
}

// Covers a tall logo with an odd row byte and the standard trailer, then a short one with a
// matching row byte and a changed trailer. The variant has to come from the file size, since the
// row byte is no guide in the first.
TEST(Commands, InfoPrintsVariantHeaderAttributeTableAndTrailer) {
    TempDir dir;
    Bytes logo = renderFixture(true);
    logo[1] = 6; // a tall file whose row byte says 6 is still tall
    const Bytes trailer = expectedTrailer();
    std::copy(trailer.begin(), trailer.end(), logo.begin() + 2297);
    writeBytes(dir.file("tall.epa"), logo);
    Outcome result = runTool({"info", dir.file("tall.epa")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& text = result.out;
    EXPECT_NE(text.find("Variant:    tall, 17 x 9 cells, 136 x 126 pixels, 2367 bytes\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Header:     17 6 (this program writes 17 9)\n"), std::string::npos);
    // Each attribute is printed in decimal, right-aligned to four characters. The three special
    // cells of the fixture appear at row 0 column 0, row 1 column 1 (cell 18) and row 8 column 16.
    std::string firstRow = "  0: ", secondRow = "  1: ", lastRow = "  8: ";
    for (int column = 0; column < 17; ++column) {
        firstRow += column == 0 ? "  14" : "  15";
        secondRow += column == 1 ? "  20" : "  15";
        lastRow += column == 16 ? "   9" : "  15";
    }
    EXPECT_NE(text.find(firstRow + "\n" + secondRow + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(lastRow + "\nTrailer:    the standard 70 bytes\n"), std::string::npos)
        << text;
    // The attribute 9 in the last row can't match by accident, as no colon follows it.
    EXPECT_EQ(text.find("  9: "), std::string::npos) << "a tall logo has rows 0 to 8";

    Bytes shortLogo = renderFixture(false);
    std::copy(trailer.begin(), trailer.end(), shortLogo.begin() + 1532);
    // Changes the last trailer byte from 0 to 1. The reported offset counts from the start of the
    // file: 1532 + 69 = 1601.
    shortLogo[1532 + 69] = 1;
    writeBytes(dir.file("short.epa"), shortLogo);
    result = runTool({"info", dir.file("short.epa")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Variant:    short, 17 x 6 cells, 136 x 84 pixels, 1602 bytes\n"
                              "Header:     17 6\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  5: "), std::string::npos);
    EXPECT_EQ(result.out.find("  6: "), std::string::npos);
    EXPECT_NE(
        result.out.find("Trailer:    differs from the standard 70 bytes, first at offset 1601\n"),
        std::string::npos)
        << result.out;
}

// Every line of the message carries the tool's prefix.
const std::string BitmapRules = "logowerk-cli: You need following settings:\n"
                                "logowerk-cli: size = 2582 or 1742 bytes.\n"
                                "logowerk-cli: width = 136 pixel\n"
                                "logowerk-cli: height = 126 or 84 pixel\n"
                                "logowerk-cli: image type = 2 colors(1bit)\n";
const std::string LogoRule = "logowerk-cli: EPA-Filesize must be 1602 or 2367 bytes !\n";

// The rule is the text expected after the line that names the file and its size; it depends on the
// kind of input the command reads.
struct SizeCase {
    std::string command;
    std::size_t size;
    std::string rule;
};

// The sizes sit one byte beside a valid one (2583, 2368, 1601), or are valid for the other format:
// 2367 is a logo given to bmp2epa, 2582 a bitmap given to epa2bmp. Empty and large files must
// still be reported with their exact size.
TEST(Commands, AnInputOfTheWrongSizeGetsTheWindowsMessageAndLeavesTheOutputAlone) {
    const std::vector<SizeCase> cases{
        {"bmp2epa", 2583, BitmapRules}, {"bmp2epa", 2367, BitmapRules},
        {"bmp2epa", 0, BitmapRules},    {"bmp2epa", 1 << 20, BitmapRules},
        {"epa2bmp", 2368, LogoRule},    {"epa2bmp", 2582, LogoRule},
        {"render", 1601, LogoRule},     {"info", 0, LogoRule},
        {"info", 300000, LogoRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " " + std::to_string(c.size));
        TempDir dir;
        const auto input = dir.file("in");
        writeBytes(input, Bytes(c.size, 0x42));
        writeBytes(dir.file("out"), {'k', 'e', 'e', 'p'});
        std::vector<std::string> args{c.command, input};
        // The info command prints its result and takes no output name, so for it the last check
        // only shows that an unrelated file is left alone.
        if (c.command != "info")
            args.push_back(dir.file("out"));
        const Outcome result = runTool(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "logowerk-cli: " + input + ": Wrong Filesize - " +
                                  std::to_string(c.size) + " bytes\n" + c.rule);
        EXPECT_EQ(readBytes(dir.file("out")), (Bytes{'k', 'e', 'e', 'p'}));
    }
}

// Opening a FIFO for reading normally waits for a writer, and none exists here, so a command that
// opened it that way would hang the test. The folder is shared by all combinations, so an output
// left by one would also fail the checks after it.
TEST(Commands, InputsThatAreNoReadableFilesFailWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    for (const std::string command : {"bmp2epa", "epa2bmp", "render", "info", "import"}) {
        for (const std::string name : {"missing", "fifo", "folder"}) {
            SCOPED_TRACE(command + " " + name);
            std::vector<std::string> args{command, dir.file(name)};
            // The import command chooses its format by the output's extension, so its output needs
            // one; otherwise the name could be refused before the input is looked at.
            if (command != "info")
                args.push_back(dir.file(command == "import" ? "out.epa" : "out"));
            const Outcome result = runTool(args);
            EXPECT_EQ(result.status, 1);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. The reason after the colon differs between the three inputs and is left
            // open.
            EXPECT_EQ(result.err.rfind("logowerk-cli: cannot read " + dir.file(name) + ": ", 0), 0u)
                << result.err;
            EXPECT_FALSE(exists(dir.file("out")));
            EXPECT_FALSE(exists(dir.file("out.epa")));
        }
    }
}

TEST(Commands, OutputsThatCannotTakeTheFileAreRefusedAndKept) {
    TempDir dir;
    const auto input = dir.file("in.bmp");
    writeBytes(input, makeBitmap(true));
    std::filesystem::create_directory(dir.file("folder.epa"));

    // An existing folder and a missing parent folder are two ways an output can fail after the
    // input has been read and found valid.
    Outcome result = runTool({"bmp2epa", input, dir.file("folder.epa")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write " + dir.file("folder.epa")), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.epa")));

    result = runTool({"bmp2epa", input, dir.file("no/such/folder.epa")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos);

    // The input named again as output, also through a link: refused, the input unchanged.
    std::filesystem::create_symlink(input, dir.file("link.bmp"));
    // The link has a different name but leads to the same file, so comparing the two names as text
    // would not be enough to protect the input.
    for (const auto& output : {input, dir.file("link.bmp")}) {
        result = runTool({"bmp2epa", input, output});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("is the input itself"), std::string::npos) << result.err;
        EXPECT_EQ(readBytes(input), makeBitmap(true));
    }
}

// Every occurrence of from in text replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty: it would match at each position and the loop would
    // not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs each case twice, once with a plain file name and once with the hostile one. The plain
// message, with the names exchanged, is the expected text for the hostile run, so the wording of
// the messages is not repeated here.
TEST(Commands, FileNamesInMessagesAreWrittenOutSoThatEachMessageStaysOneLine) {
    // A line break, a terminal escape and CSI as a UTF-8 C1 control; then the same name with
    // each of them written out, as the messages must show it.
    const std::string hostile = "a\nb\x1B[2J\xC2\x9B";
    const std::string shown = "a\\nb\\x1B[2J\\xC2\\x9B";
    // The lambdas below capture nothing and so convert to the plain function pointer. The name
    // they get is a full path, already inside dir.
    struct Case {
        const char* what;
        // Makes the fixture for a file named name in dir; returns the arguments.
        std::vector<std::string> (*prepare)(const TempDir& dir, const std::string& name);
    };
    const Case cases[] = {
        {"wrong size",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             writeBytes(name, Bytes(10, 1));
             return {"bmp2epa", name, dir.file("out.epa")};
         }},
        {"cannot read",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             return {"epa2bmp", name, dir.file("out.bmp")};
         }},
        {"cannot write",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             writeBytes(dir.file("in.bmp"), makeBitmap(true));
             // Nothing exists under this name, so the output's folder is missing. The hostile text
             // then stands in the middle of the path instead of at its end.
             return {"bmp2epa", dir.file("in.bmp"), name + "/out.epa"};
         }},
        {"input as output",
         [](const TempDir&, const std::string& name) -> std::vector<std::string> {
             writeBytes(name, makeBitmap(true));
             return {"bmp2epa", name, name};
         }},
        {"cannot use",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             writeBytes(name, {'h', 'e', 'l', 'l', 'o'});
             return {"import", name, dir.file("out.epa")};
         }},
        {"a picture cut short",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             // The varied pixels keep the PNG from shrinking to a few bytes, so half of it still
             // holds the start of a real picture. Whether import accepts or refuses it is not
             // fixed here; both runs just have to agree.
             QImage picture(200, 200, QImage::Format_RGB32);
             for (int y = 0; y < 200; ++y)
                 for (int x = 0; x < 200; ++x)
                     picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
             const QString png = QString::fromStdString(dir.file("whole.png"));
             EXPECT_TRUE(picture.save(png, "PNG"));
             Bytes bytes = readBytes(dir.file("whole.png"));
             bytes.resize(bytes.size() / 2);
             writeBytes(name, bytes);
             return {"import", name, dir.file("out.epa")};
         }},
        {"info names the file",
         [](const TempDir&, const std::string& name) -> std::vector<std::string> {
             writeBytes(name, makeLogo(true));
             return {"info", name};
         }},
        {"extract: cannot read",
         [](const TempDir&, const std::string& name) -> std::vector<std::string> {
             return {"extract", name};
         }},
        {"extract: no logo",
         [](const TempDir& dir, const std::string& name) -> std::vector<std::string> {
             writeBytes(name, Bytes(1000, 0));
             return {"extract", name, dir.file("out.epa")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Separate folders keep the files of one run out of the other. Their paths differ as well,
        // which is why the comparison also exchanges the folder names.
        TempDir plainDir;
        TempDir hostileDir;
        const Outcome plain = runTool(c.prepare(plainDir, plainDir.file("name")));
        const Outcome result = runTool(c.prepare(hostileDir, hostileDir.file(hostile)));
        // At least one stream must hold text, or the comparisons below could pass on two silent
        // runs.
        ASSERT_FALSE(plain.err.empty() && plain.out.empty());
        EXPECT_EQ(result.status, plain.status);
        // The inner replacement has to come first: it looks for the full plain path, which would
        // no longer be found once the folder part had been exchanged. The outer one then handles
        // other files in the folder, such as out.epa.
        EXPECT_EQ(result.err,
                  replaced(replaced(plain.err, plainDir.file("name"), hostileDir.file(shown)),
                           plainDir.path(), hostileDir.path()));
        EXPECT_EQ(result.out,
                  replaced(replaced(plain.out, plainDir.file("name"), hostileDir.file(shown)),
                           plainDir.path(), hostileDir.path()));
    }
}

TEST(Commands, ALinkAsOutputIsWrittenThroughAndStaysALink) {
    TempDir dir;
    writeBytes(dir.file("in.bmp"), makeBitmap(false));
    writeBytes(dir.file("target.epa"), {1, 2, 3});
    // A relative link target is resolved from the folder of the link, so this reaches the file in
    // the temporary folder. Replacing the link by a new file would leave the target at 1, 2, 3 and
    // fail both checks.
    std::filesystem::create_symlink("target.epa", dir.file("link.epa"));
    const Outcome result = runTool({"bmp2epa", dir.file("in.bmp"), dir.file("link.epa")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.epa")));
    EXPECT_EQ(readBytes(dir.file("target.epa")), expectedLogoOf(false, false));
}

TEST(Commands, AChainOfMoreLinksThanOneLookupFollowsIsWrittenThroughWhole) {
    // link0 -> link1 -> ... -> link40 -> end: one link more than the kernel follows at once.
    const auto makeChain = [](const TempDir& dir, const std::string& end) {
        // The loop makes 41 links, 0 to 40, and the last one points at end, a name relative to the
        // same folder.
        for (int i = 0; i <= 40; ++i)
            std::filesystem::create_symlink(i == 40 ? end : "link" + std::to_string(i + 1),
                                            dir.file("link" + std::to_string(i)));
        return dir.file("link0");
    };
    TempDir dir;
    writeBytes(dir.file("in.bmp"), makeBitmap(false));
    writeBytes(dir.file("target.epa"), {1, 2, 3});
    const Outcome result = runTool({"bmp2epa", dir.file("in.bmp"), makeChain(dir, "target.epa")});
    ASSERT_EQ(result.status, 0) << result.err;
    // Read by its own name, because opening link0 directly would exceed the number of links
    // followed in one lookup.
    EXPECT_EQ(readBytes(dir.file("target.epa")), expectedLogoOf(false, false));
    for (int i = 0; i <= 40; ++i)
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link" + std::to_string(i)))) << i;

    // The same chain ending at the input: seen as the input itself, which is kept.
    TempDir other;
    writeBytes(other.file("in.bmp"), makeBitmap(true));
    // The chain must be resolved to its end before the input is compared with the output; stopping
    // early would miss that they are the same file.
    const Outcome self = runTool({"bmp2epa", other.file("in.bmp"), makeChain(other, "in.bmp")});
    EXPECT_EQ(self.status, 1);
    EXPECT_NE(self.err.find("is the input itself"), std::string::npos) << self.err;
    EXPECT_EQ(readBytes(other.file("in.bmp")), makeBitmap(true));
}

TEST(Commands, ImportWritesWhatTheOutputsExtensionAsksFor) {
    TempDir dir;
    QImage white(40, 30, QImage::Format_RGB32);
    white.fill(0xFFFFFFFF);
    ASSERT_TRUE(white.save(QString::fromStdString(dir.file("white.png")), "PNG"));
    // The upper-case extension must select the bitmap format just like a lower-case one. With
    // --short the result has 62 + 20 * 84 = 1742 bytes; without it, the import below gives a tall
    // logo.
    Outcome result = runTool({"import", "--short", dir.file("white.png"), dir.file("logo.BMP")});
    ASSERT_EQ(result.status, 0) << result.err;
    Bytes bitmap = readBytes(dir.file("logo.BMP"));
    ASSERT_EQ(bitmap.size(), 1742u);
    EXPECT_EQ(Bytes(bitmap.begin(), bitmap.begin() + 62), expectedBmpHeader(false));

    result = runTool({"import", dir.file("white.png"), dir.file("logo.epa")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("logo.epa")).size(), 2367u);

    // Not a picture: a message, and the logo written before stays as it was.
    const Bytes before = readBytes(dir.file("logo.epa"));
    writeBytes(dir.file("notes.png"), {'h', 'e', 'l', 'l', 'o'});
    result = runTool({"import", dir.file("notes.png"), dir.file("logo.epa")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("logowerk-cli: cannot use " + dir.file("notes.png") +
                                   ": it is not a picture that can be read",
                               0),
              0u)
        << result.err;
    EXPECT_EQ(readBytes(dir.file("logo.epa")), before);
}

} // namespace
} // namespace logowerk::cli::test
