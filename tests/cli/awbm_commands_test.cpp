// info and render on AWBM pictures made here byte by byte.
#include "awbm/awbm_format.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli_test_support.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace logowerk::cli::test {
namespace {

// Builds the 8 bytes that open a picture: the letters AWBM, then width and height as two bytes
// each, low byte first. The high bytes are fixed at 0, so sizes above 255 do not fit here. Nothing
// rejects 0, which the malformed cases rely on.
Bytes header(int width, int height) {
    return {
        'A', 'W', 'B', 'M', static_cast<std::uint8_t>(width), 0, static_cast<std::uint8_t>(height),
        0};
}

// 3 x 2, row 0 the values 1 2 15, row 1 the values 8 0 5, as four bit planes a row.
const Bytes SmallPixels{0xA0, 0x60, 0x20, 0x20, 0x20, 0x00, 0x20, 0x80};

// Entry i stored blue, green, red as (i, 2i, 3i) in 6-bit levels; entry 2 has a level above 63.
Bytes smallPalette() {
    // Four marker bytes come first, then 16 entries of three bytes: 52 bytes in all. The largest
    // computed level is 3 * 15 = 45, so no entry leaves the 6-bit range until one is patched
    // below.
    Bytes palette{'R', 'G', 'B', ' '};
    for (int i = 0; i < 16; ++i)
        palette.insert(palette.end(),
                       {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                        static_cast<std::uint8_t>(3 * i)});
    // Skips the marker (4) and two entries (2 * 3), then takes the third byte of the entry, since
    // red is stored last. The low 6 bits of 70 are 6, the same as the 3 * 2 it replaces, so only
    // the printed level differs, not the colour.
    palette[4 + 2 * 3 + 2] = 0x46; // red of entry 2: 70, shown as 6
    return palette;
}

// Takes the left operand by value, so a chain such as header(3, 2) + SmallPixels + smallPalette()
// grows a copy and leaves the shared SmallPixels constant as it was.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The whole report is compared as one string, so a change of wording, spacing or line order in
// info fails here.
TEST(AwbmCommands, InfoNamesSizeColoursAndEveryPaletteEntry) {
    TempDir dir;
    // 8 header bytes, 8 pixel bytes, 52 palette bytes and 3 stray bytes make the 71 in the report.
    // The stray bytes must be counted as ignored, not refused.
    writeBytes(dir.file("pic"), header(3, 2) + SmallPixels + smallPalette() + Bytes{0, 0, 0});
    const Outcome result = runTool({"info", dir.file("pic")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Levels print as red, green, blue although the file stores blue first: entry 1 is stored 1 2
    // 3 and prints 3 2 1. The hex colour is level * 255 / 63, rounded: level 12 gives 48.57, so
    // 0x31. The six pixels hold six different values, hence 6 of the 16.
    std::string expected = "File:       " + dir.file("pic") +
                           "\n"
                           "Kind:       AWBM picture, 3 x 2 pixels, 16 colours, 71 bytes\n"
                           "Used:       6 of the 16 pixel values\n"
                           "Ignored:    3 bytes after the picture, never read by the board\n"
                           "Palette:    the file's own, 16 entries as 6-bit levels red, green, "
                           "blue and their colour; the board shows entry 15 white\n"
                           "      0:   0  0  0  #000000\n"
                           "      1:   3  2  1  #0C0804\n"
                           "      2:  70  4  2  #181008\n";
    // Entries 3 to 15 follow the plain pattern 3i, 2i, i. Entry 15 is listed with its stored
    // colour even though the heading says the board shows it white.
    const char* rest[] = {"      3:   9  6  3  #24180C\n", "      4:  12  8  4  #312010\n",
                          "      5:  15 10  5  #3D2814\n", "      6:  18 12  6  #493118\n",
                          "      7:  21 14  7  #55391C\n", "      8:  24 16  8  #614120\n",
                          "      9:  27 18  9  #6D4924\n", "     10:  30 20 10  #795128\n",
                          "     11:  33 22 11  #86592D\n", "     12:  36 24 12  #926131\n",
                          "     13:  39 26 13  #9E6935\n", "     14:  42 28 14  #AA7139\n",
                          "     15:  45 30 15  #B6793D\n"};
    for (const char* line : rest)
        expected += line;
    // This closing note belongs to the report because entry 2 holds 70.
    expected += "            levels above 63 show as their low 6 bits, as the board's DAC takes "
                "them\n";
    EXPECT_EQ(result.out, expected);
}

// A file that ends right after its pixels is complete, not cut short: 8 + 8 = 16 bytes. The report
// then has neither an Ignored line nor a list of entries.
TEST(AwbmCommands, InfoOfAPictureWithoutPaletteNamesTheVgaColours) {
    TempDir dir;
    writeBytes(dir.file("pic"), header(3, 2) + SmallPixels);
    const Outcome result = runTool({"info", dir.file("pic")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "File:       " + dir.file("pic") +
                              "\n"
                              "Kind:       AWBM picture, 3 x 2 pixels, 16 colours, 16 bytes\n"
                              "Used:       6 of the 16 pixel values\n"
                              "Palette:    none: the standard VGA colours show\n");
}

// One picture file with the options to render it and what must come out. The scale has to agree
// with the options, as the test uses it to work out the image size and to map output pixels back
// to picture pixels.
struct RenderCase {
    const char* name;
    Bytes file;
    std::vector<std::string> options;
    int scale;
    std::vector<QRgb> colors; // of the picture's pixels, rows top to bottom
};

// Covers a 16-colour file with and without a palette and a 256-colour one, and with them the three
// ways to a scale: none given, a separate value, and a value after an equals sign.
TEST(AwbmCommands, RenderDrawsEachPixelInTheFilesOwnColours) {
    // The 256-colour palette stores red first, the reverse of the 16-colour one. Red climbs from 0
    // to 63 and blue falls, starting again every 64 entries. Pixel value 200 has red 200 % 64 = 8
    // and blue 55, which scale to 0x20 and 0xDF. Swapped channels would therefore show.
    Bytes palette256{'R', 'G', 'B', ' '};
    for (int i = 0; i < 256; ++i) // red, green, blue
        palette256.insert(palette256.end(), {static_cast<std::uint8_t>(i % 64), 0,
                                             static_cast<std::uint8_t>(63 - i % 64)});
    // In the 256-colour case a pixel is one whole byte, so its six pixels are written directly.
    // Values 0 and 64 share a colour, as do 63, 127 and 255, because the palette repeats.
    const RenderCase cases[] = {
        // Entry 15 keeps its stored colour: render shows the file, not the board.
        {"16 colours, palette",
         header(3, 2) + SmallPixels + smallPalette(),
         {},
         1,
         {0xFF0C0804, 0xFF181008, 0xFFB6793D, 0xFF614120, 0xFF000000, 0xFF3D2814}},
        {"16 colours, VGA",
         header(3, 2) + SmallPixels,
         {"--scale", "3"},
         3,
         {0xFF0000AA, 0xFF00AA00, 0xFFFFFFFF, 0xFF555555, 0xFF000000, 0xFFAA00AA}},
        {"256 colours",
         header(3, 2) + Bytes{0, 63, 64, 127, 200, 255} + palette256,
         {"--scale=2"},
         2,
         {0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF2000DF, 0xFFFF0000}},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir.file("pic.awbm"), c.file);
        // The options go after the two file names here, while the --post test below puts them
        // before, so both orders are exercised.
        std::vector<std::string> args{"render", dir.file("pic.awbm"), dir.file("out.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        QImage picture;
        const Bytes png = readBytes(dir.file("out.png"));
        // Decoding must succeed before size and pixels are looked at, so this stops the test
        // instead of just recording a failure.
        ASSERT_TRUE(picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        ASSERT_EQ(picture.size(), QSize(3 * c.scale, 2 * c.scale));
        // Integer division maps each output pixel back to the picture pixel it enlarges. At scale
        // 3, output pixel (7, 4) belongs to column 2 of row 1, index 1 * 3 + 2 = 5. Each pixel of
        // an enlarged block is compared, so blurred edges would fail.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixel(x, y),
                          c.colors[static_cast<std::size_t>((y / c.scale) * 3 + x / c.scale)])
                    << "at " << x << ", " << y;
    }
}

TEST(AwbmCommands, RenderPostDrawsTheBoardsScreenWithThePictureAt480By16) {
    TempDir dir;
    writeBytes(dir.file("pic"), header(3, 2) + SmallPixels + smallPalette());
    // The screen is 640 x 480, so scale 2 gives the 1280 x 960 checked below.
    const Outcome result =
        runTool({"render", "--post", "--scale", "2", dir.file("pic"), dir.file("out.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    QImage screen;
    const Bytes png = readBytes(dir.file("out.png"));
    ASSERT_TRUE(screen.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    ASSERT_EQ(screen.size(), QSize(1280, 960));
    // Entry 15 (the third pixel of row 0) is white on the board, whatever the file stores.
    const QRgb shown[6] = {0xFF0C0804, 0xFF181008, 0xFFFFFFFF, 0xFF614120, 0xFF000000, 0xFF3D2814};
    // Walks the screen in board pixels, not in output pixels, and expects black everywhere outside
    // the picture.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The 3 x 2 picture covers columns 480 to 482 and rows 16 and 17. Its last pixel,
            // (482, 17), gives index 1 * 3 + 2 = 5 in the list of colours.
            const bool inPicture = x >= 480 && x < 483 && y >= 16 && y < 18;
            const QRgb expected = inPicture ? shown[(y - 16) * 3 + x - 480] : 0xFF000000;
            // Reads the lower right pixel of each 2 x 2 block. A picture drawn at half size or
            // shifted by a block would not match.
            ASSERT_EQ(screen.pixel(2 * x + 1, 2 * y + 1), expected) << x << ", " << y;
        }
}

// A refused file must give status 1, no standard output, one exact message and an untouched output
// file.
TEST(AwbmCommands, MalformedPicturesAndAGridAreRefusedAndTheOutputKept) {
    // The message is the text that follows the input's path, which is why each one starts with a
    // colon or a space.
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> options;
        std::string message;
    };
    // The byte counts follow from the 3 x 2 size: 8 + 7 = 15 of 16 bytes for the cut pixels, and
    // 16 + 4 + 2 = 22 of 68 for the cut palette. The picture of width 0 has its pixel bytes, so
    // the size alone has to be the ground for refusal.
    const Case cases[] = {
        {"pixels cut",
         header(3, 2) + Bytes(7, 0),
         {},
         ": The AWBM file ends inside its pixels: 3 x 2 in 16 colours needs 16 bytes, the file "
         "has 15.\n"},
        {"palette cut",
         header(3, 2) + SmallPixels + Bytes{'R', 'G', 'B', ' ', 1, 2},
         {},
         ": The AWBM file's palette is cut short: 3 x 2 in 16 colours with a palette needs 68 "
         "bytes, the file has 22.\n"},
        {"width 0",
         header(0, 2) + SmallPixels,
         {},
         ": An AWBM picture of 0 x 2 pixels cannot be: width and height must be 1 to 1024 !\n"},
        {"header cut",
         Bytes{'A', 'W', 'B', 'M', 3},
         {},
         ": The AWBM file ends inside its header: it needs 8 bytes, the file has 5.\n"},
        {"grid",
         header(3, 2) + SmallPixels,
         {"--grid"},
         " is an AWBM picture, which has no cells: --grid applies to EPA logos only\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir.file("pic"), c.file);
        // The output exists beforehand with known content. Had render opened or emptied it before
        // checking the input, the last comparison in the loop would fail.
        writeBytes(dir.file("out.png"), {'k', 'e', 'e', 'p'});
        // Both commands must refuse a malformed file with the same words. Only render takes an
        // output name, and the grid case runs for render alone.
        for (const char* command : {"render", "info"}) {
            std::vector<std::string> args{command, dir.file("pic")};
            if (std::string(command) == "render")
                args.push_back(dir.file("out.png"));
            else if (!c.options.empty())
                continue; // info takes no --grid
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Outcome result = runTool(args);
            EXPECT_EQ(result.status, 1) << command;
            EXPECT_EQ(result.out, "");
            // The path comes between the program's prefix and the message, and the comparison is
            // exact, so a second line on standard error would fail too.
            EXPECT_EQ(result.err, "logowerk-cli: " + dir.file("pic") + c.message) << command;
            EXPECT_EQ(readBytes(dir.file("out.png")), (Bytes{'k', 'e', 'e', 'p'}));
        }
    }
}

// Works on the parser's result alone: no picture is made, and the file names are just words on the
// command line.
TEST(AwbmImportArguments, AwbmChoicesAndTheirConflicts) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error; // empty: parsed
        // Compared only when the arguments parse; the rows with an error leave them at 0.
        int width, height, colors;
    };
    // The first row fixes the defaults, 136 x 84 in 16 colours. Sizes 1 and 1024 are accepted
    // while 0 and 1025 are refused, which pins both ends of the range. One row puts --invert
    // before --awbm, so a conflict has to be found whichever option comes first.
    const Case cases[] = {
        {{"--awbm"}, "", 136, 84, 16},
        {{"--awbm", "--colors", "256", "--size", "640x480"}, "", 640, 480, 256},
        {{"--size=1x1024", "--awbm", "--colors=16", "--dither", "--fit", "cover"}, "", 1, 1024, 16},
        {{"--awbm", "--colors", "17"}, "--colors needs 16 or 256, not '17'", 0, 0, 0},
        {{"--awbm", "--size", "0x84"},
         "--size needs WIDTHxHEIGHT, each from 1 to 1024, not '0x84'",
         0,
         0,
         0},
        {{"--awbm", "--size", "136x1025"},
         "--size needs WIDTHxHEIGHT, each from 1 to 1024, not '136x1025'",
         0,
         0,
         0},
        {{"--awbm", "--size", "136"},
         "--size needs WIDTHxHEIGHT, each from 1 to 1024, not '136'",
         0,
         0,
         0},
        {{"--awbm", "--short"},
         "--short applies to EPA logos and bitmaps; an AWBM picture's size is given by --size",
         0,
         0,
         0},
        {{"--awbm", "--threshold", "9"},
         "--threshold applies to EPA logos and bitmaps; an AWBM picture keeps its colours",
         0,
         0,
         0},
        {{"--invert", "--awbm"},
         "--invert applies to EPA logos and bitmaps; an AWBM picture keeps its colours",
         0,
         0,
         0},
        {{"--awbm", "--mono"},
         "--mono applies to EPA logos and bitmaps; an AWBM picture keeps its colours",
         0,
         0,
         0},
        {{"--colors", "256"}, "--colors applies to AWBM pictures; add --awbm", 0, 0, 0},
        {{"--size", "10x10"}, "--size applies to AWBM pictures; add --awbm", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // The output is called logo.epa in each row, so the target checked below has to come from
        // --awbm and not from the extension.
        std::vector<std::string> arguments{"import", "photo.jpg", "logo.epa"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ParseResult parsed = parseArguments(arguments);
        EXPECT_EQ(parsed.error, c.error);
        // After an error there are no import choices worth reading, so the row ends with the
        // message.
        if (!c.error.empty())
            continue;
        // std::get throws if the parser chose the options of another command, which fails the
        // test. The reference points into parsed and is good only while that lives.
        const ImportChoices& choices = std::get<ImportOptions>(parsed.options).choices;
        EXPECT_EQ(choices.target, ImportTarget::Awbm);
        EXPECT_EQ(choices.awbmWidth, c.width);
        EXPECT_EQ(choices.awbmHeight, c.height);
        EXPECT_EQ(choices.awbmColors, c.colors);
    }
    // Any OUTPUT name will do: a BIOS names its picture anything.
    EXPECT_TRUE(parseArguments({"import", "--awbm", "a.png", "AwardBmp.bmp"}).ok());
    EXPECT_TRUE(parseArguments({"import", "--awbm", "a.png", "logo"}).ok());
}

// Encodes in memory and returns the bytes. PNG is lossless, so the import gets exactly the pixels
// that were set, which the exact comparisons below depend on. The buffer writes into data, so data
// has to outlive it.
Bytes pngOf(const QImage& image) {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "PNG");
    return Bytes(data.begin(), data.end());
}

// A picture of the given colours in bands and blocks, so that no colour sits in one place only.
QImage bandedPicture(int width, int height, const std::vector<QRgb>& colors) {
    // This format has no transparency, so pixel() reports alpha 0xFF, the same as qRgb() gives,
    // and the two can be compared directly.
    QImage image(width, height, QImage::Format_RGB32);
    // Blocks are 3 pixels wide and 2 high, and each band of rows moves the colours on by 5. With
    // 16 colours, pixel (7, 3) takes 7 / 3 + 3 / 2 * 5 = 2 + 5 = colour 7. A row 64 pixels wide
    // already spans 22 blocks, enough for all 16 colours.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           colors[static_cast<std::size_t>((x / 3 + y / 2 * 5) % colors.size())]);
    return image;
}

// Imports pictures already at the target size, so no scaling mixes new colours in, and then
// compares each pixel as the board would show it.
TEST(AwbmImport, APictureOfSixteenOrFewerColoursComesOutExact) {
    // The channel values 00, 55, AA and FF are exactly the 6-bit levels 0, 21, 42 and 63, so
    // storing them loses nothing. Other values could come back slightly changed and break the
    // exact comparison.
    const std::vector<QRgb> vga{0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA,
                                0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
                                0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
    struct Case {
        const char* name;
        std::vector<QRgb> colors;
        std::vector<std::string> options;
        int width, height;
    };
    // The dithered case must be exact as well: where each colour has its own entry there is no
    // error to spread.
    const Case cases[] = {
        {"16 VGA colours, default size", vga, {}, 136, 84},
        {"3 colours, 40 x 30", {0xFF000000, 0xFF00FFFF, 0xFFFF0000}, {"--size", "40x30"}, 40, 30},
        {"16 colours dithered", vga, {"--dither"}, 136, 84},
        {"16 colours as 256", vga, {"--colors", "256", "--size=64x48"}, 64, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QImage picture = bandedPicture(c.width, c.height, c.colors);
        writeBytes(dir.file("in.png"), pngOf(picture));
        std::vector<std::string> args{"import", "--awbm", dir.file("in.png"), dir.file("out.bmp")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome imported = runTool(args);
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err, "");
        const awbm::ReadResult made = awbm::readAwbm(readBytes(dir.file("out.bmp")));
        // The lines below dereference the picture, so a file that does not read back has to end
        // the test here.
        ASSERT_TRUE(made.picture);
        ASSERT_EQ(made.picture->width, c.width);
        ASSERT_EQ(made.picture->height, c.height);
        // The palette is full for its depth even when the picture uses fewer colours: the 3-colour
        // picture still gets 16 entries.
        ASSERT_EQ(made.picture->palette.size(),
                  static_cast<std::size_t>(colorCount(made.picture->depth)));
        // The board's view paints entry 15 white. With all 16 VGA colours in use each needs an
        // entry of its own, so the comparison passes only if white was put in entry 15.
        const auto colors = awbm::shownColors(*made.picture, awbm::Shown::AsTheBoardShows);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const awbm::Color shown =
                    colors[made.picture->pixels[static_cast<std::size_t>(y * c.width + x)]];
                ASSERT_EQ(qRgb(shown.red, shown.green, shown.blue), picture.pixel(x, y))
                    << x << ", " << y;
            }
    }
}

// Without white among 16 colours, some other colour has to take entry 15. That is a note on
// standard error, not a failure, so the status stays 0.
TEST(AwbmImport, SixteenColoursWithoutWhiteAreExactButTheUserIsToldOfEntry15) {
    std::vector<QRgb> colors;
    // Blue is 85 throughout, so none of these is white.
    for (int i = 0; i < 16; ++i)
        colors.push_back(qRgb(i * 12, 255 - i * 15, 85)); // no two share a 6-bit level
    TempDir dir;
    writeBytes(dir.file("in.png"), pngOf(bandedPicture(136, 84, colors)));
    const Outcome imported =
        runTool({"import", "--awbm", dir.file("in.png"), dir.file("out.awbm")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const awbm::ReadResult made = awbm::readAwbm(readBytes(dir.file("out.awbm")));
    ASSERT_TRUE(made.picture);
    // The expected text is built from the entry the file really holds, so the test does not depend
    // on which of the 16 colours lands there. The colour named is the one after rounding to 6-bit
    // levels.
    const awbm::Color hidden = awbm::toColor(made.picture->palette[15]);
    // A # and six hex digits take 7 characters, and the closing null makes 8.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", hidden.red, hidden.green, hidden.blue);
    EXPECT_EQ(imported.err,
              std::string("logowerk-cli: note: the picture's 16 colours fill the whole "
                          "palette; the board shows entry 15 white, so its ") +
                  text + " pixels will show white there\n");
}

// Far more colours than entries: the import must reduce them and still keep entry 15 for white, so
// no note appears.
TEST(AwbmImport, APhotoLikePictureGetsSixteenColoursAndWhiteInEntry15) {
    QImage photo(200, 150, QImage::Format_RGB32);
    // Red grows from left to right and green from top to bottom, each from 0 to 255. Blue repeats
    // and says nothing about position.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 199, y * 255 / 149, (x * y) % 256));
    TempDir dir;
    writeBytes(dir.file("in.png"), pngOf(photo));
    // The photo is 4 : 3 and the target 136 x 84, so stretch changes its proportions but keeps the
    // photo's corners in the picture's corners, which the last checks need.
    const Outcome imported =
        runTool({"import", "--awbm", "--fit", "stretch", dir.file("in.png"), dir.file("out")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const Bytes file = readBytes(dir.file("out"));
    // A row of 136 pixels takes 17 bytes in each of 4 planes, so 84 rows take 5712. With 8 header
    // and 52 palette bytes that makes 5772.
    EXPECT_EQ(file.size(), 5772u);
    const awbm::ReadResult made = awbm::readAwbm(file);
    ASSERT_TRUE(made.picture);
    EXPECT_EQ(made.picture->depth, awbm::Depth::Colors16);
    EXPECT_EQ(made.picture->palette[15], (awbm::DacLevels{63, 63, 63}));
    // The top-left corner is darker than the bottom-right one, which is light, as in the photo.
    const auto colors = awbm::shownColors(*made.picture, awbm::Shown::AsStored);
    const awbm::Color first = colors[made.picture->pixels.front()];
    const awbm::Color last = colors[made.picture->pixels.back()];
    // Uses red and green only. The photo's corners have sums of 0 and 510, and the wide margins
    // allow for the loss of going down to 16 colours. A picture stored upside down or mirrored
    // would not keep this difference.
    EXPECT_LT(first.red + first.green + 200, last.red + last.green);
    EXPECT_GT(last.red + last.green, 400);
}

} // namespace
} // namespace logowerk::cli::test
