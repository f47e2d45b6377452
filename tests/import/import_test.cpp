// The picture import on pictures made here: where each fit puts a picture, the threshold and
// dithering, --invert, transparency, the colour each cell takes, the formats read, bad input.
#include "awbm/awbm_format.h"
#include "bitmap/bmp_format.h"
#include "import/import_picture.h"
#include "import/shown_on_board.h"
#include "logo/epa_image.h"
#include "picture_fixtures.h"
#include "workflow/picture_import_texts.h"

#include <QImageReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

namespace logowerk {
namespace {

using testing::Bytes;
using testing::encoded;
using testing::fillRect;
using testing::solid;

// What every logo ends with and the header of every bitmap of that height, as the core makes
// them (their bytes are checked by the logo's and the bitmap's own tests).
Bytes expectedTrailer() {
    return Bytes(EpaTrailer.begin(), EpaTrailer.end());
}
Bytes expectedBmpHeader(bool tall) {
    const BmpHeader header = bmpHeader(tall ? LogoVariant::Tall : LogoVariant::Short);
    return Bytes(header.begin(), header.end());
}

ImportChoices importOptions(ImportTarget target, std::function<void(ImportChoices&)> change = {}) {
    ImportChoices options;
    options.target = target;
    if (change)
        change(options);
    return options;
}

// Bit (x, y) of a bitmap file as the program writes it: rows bottom first, 20 bytes each.
bool bitmapBit(const Bytes& file, int height, int x, int y) {
    return (file[62 + 20 * (height - 1 - y) + x / 8] >> (7 - x % 8)) & 1;
}

// Bit (x, y) of an EPA file: cell row-major, 14 glyph bytes per cell after the attributes.
bool logoBit(const Bytes& file, int cellRows, int x, int y) {
    const int glyphs = 2 + 17 * cellRows;
    return (file[glyphs + 14 * (17 * (y / 14) + x / 8) + y % 14] >> (7 - x % 8)) & 1;
}

// Compares every pixel of a bitmap output with expected; reports the first few differences.
void expectBitmapBits(const ImportResult& result, int height,
                      const std::function<bool(int, int)>& expected) {
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.fileBytes.size(), static_cast<std::size_t>(62 + 20 * height));
    int differences = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 136; ++x)
            if (bitmapBit(result.fileBytes, height, x, y) != expected(x, y) && ++differences <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " should be "
                              << (expected(x, y) ? "set" : "clear");
    EXPECT_EQ(differences, 0);
}

bool inside(int v, int low, int high) {
    return v >= low && v < high;
}

struct FitCase {
    const char* name;
    QImage picture;
    Fit fit;
    bool shortLogo;
    std::function<bool(int, int)> expected;
};

TEST(Import, EachFitPutsThePictureWhereItBelongs) {
    // 544 x 252, wider than the frame, white block at x 136 to 271, y 0 to 127, black elsewhere.
    QImage wide = solid(544, 252, 0xFF000000);
    fillRect(wide, 136, 0, 136, 128, 0xFFFFFFFF);
    // 126 x 252, narrower than the frame, all white.
    const QImage narrow = solid(126, 252, 0xFFFFFFFF);
    const std::vector<FitCase> cases{
        // a quarter of the size (136 x 63), centred down: rows 31 to 93
        {"contain wide", wide, Fit::Contain, false,
         [](int x, int y) { return inside(x, 34, 68) && inside(y, 31, 63); }},
        {"contain wide short", wide, Fit::Contain, true,
         [](int x, int y) { return inside(x, 34, 68) && inside(y, 10, 42); }},
        // half the size (63 x 126), centred across: columns 36 to 98
        {"contain narrow", narrow, Fit::Contain, false,
         [](int x, int) { return inside(x, 36, 99); }},
        // the middle 272 x 252 at half the size
        {"cover wide", wide, Fit::Cover, false,
         [](int x, int y) { return inside(x, 0, 68) && inside(y, 0, 64); }},
        // a quarter across, half down
        {"stretch wide", wide, Fit::Stretch, false,
         [](int x, int y) { return inside(x, 34, 68) && inside(y, 0, 64); }},
        {"stretch narrow short", narrow, Fit::Stretch, true, [](int, int) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto options = importOptions(ImportTarget::Bitmap, [&c](ImportChoices& o) {
            o.fit = c.fit;
            o.shortLogo = c.shortLogo;
        });
        expectBitmapBits(importPicture(encoded(c.picture, "PNG"), options), c.shortLogo ? 84 : 126,
                         c.expected);
    }
}

// 136 x 126, column x in the grey level min(255, 2x).
QImage greyRamp() {
    QImage picture(136, 126, QImage::Format_RGB32);
    for (int x = 0; x < 136; ++x)
        for (int y = 0; y < 126; ++y) {
            const int v = std::min(255, 2 * x);
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

TEST(Import, TheThresholdSplitsByLuminanceAndInvertSwapsTheSides) {
    struct Case {
        int threshold;
        bool invert;
        int firstSetColumn; // columns from here on are set (without invert)
    };
    const Case cases[] = {{0, false, 0},     {1, false, 1},   {128, false, 64}, {129, false, 65},
                          {255, false, 128}, {128, true, 64}, {0, true, 0}};
    const Bytes picture = encoded(greyRamp(), "PNG");
    for (const auto& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + (c.invert ? " inverted" : ""));
        const auto options = importOptions(ImportTarget::Bitmap, [&c](ImportChoices& o) {
            o.threshold = c.threshold;
            o.invert = c.invert;
        });
        expectBitmapBits(importPicture(picture, options), 126,
                         [&c](int x, int) { return (x >= c.firstSetColumn) != c.invert; });
    }
}

int setBits(const Bytes& bitmap, int height) {
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 136; ++x)
            count += bitmapBit(bitmap, height, x, y);
    return count;
}

TEST(Import, DitheringSpreadsAGreyOverBothLevels) {
    const auto dither =
        importOptions(ImportTarget::Bitmap, [](ImportChoices& o) { o.dither = true; });
    const int all = 136 * 126;
    EXPECT_EQ(
        setBits(importPicture(encoded(solid(136, 126, 0xFFFFFFFF), "PNG"), dither).fileBytes, 126),
        all);
    EXPECT_EQ(
        setBits(importPicture(encoded(solid(136, 126, 0xFF000000), "PNG"), dither).fileBytes, 126),
        0);

    // Grey 100 is below the threshold everywhere; diffused, about 100 / 255 of it is light.
    const Bytes grey = encoded(solid(136, 126, qRgb(100, 100, 100)), "PNG");
    EXPECT_EQ(setBits(importPicture(grey, importOptions(ImportTarget::Bitmap)).fileBytes, 126), 0);
    const ImportResult dithered = importPicture(grey, dither);
    ASSERT_TRUE(dithered.ok()) << dithered.error;
    const int set = setBits(dithered.fileBytes, 126);
    EXPECT_GT(set, all * 34 / 100);
    EXPECT_LT(set, all * 44 / 100);
    auto inverted = dither;
    inverted.invert = true;
    EXPECT_EQ(setBits(importPicture(grey, inverted).fileBytes, 126), all - set);
}

TEST(Import, TransparentPartsAreBackgroundEitherWayRound) {
    // Transparent white all round a black square, in a frame-sized picture.
    QImage picture = solid(136, 126, qRgba(255, 255, 255, 0));
    fillRect(picture, 40, 40, 16, 16, 0xFF000000);
    const Bytes png = encoded(picture, "PNG");
    expectBitmapBits(importPicture(png, importOptions(ImportTarget::Bitmap)), 126,
                     [](int, int) { return false; });
    expectBitmapBits(importPicture(png, importOptions(ImportTarget::Bitmap,
                                                      [](ImportChoices& o) { o.invert = true; })),
                     126, [](int x, int y) { return inside(x, 40, 56) && inside(y, 40, 56); });
}

// Today's look, one option away: the threshold's pattern over black, each cell the palette
// colour nearest to its foreground's mean.
TEST(Import, OnABlackBackgroundEachCellTakesThePaletteColourNearestItsForegroundsMean) {
    QImage picture = solid(136, 126, qRgb(20, 20, 20)); // below the threshold: background
    const auto cell = [&picture](int k, QRgb colour) {
        fillRect(picture, 8 * (k % 17), 14 * (k / 17), 8, 14, colour);
    };
    cell(0, qRgb(255, 0, 0));
    cell(1, qRgb(128, 0, 0));
    cell(2, qRgb(0, 0, 255));
    cell(3, qRgb(150, 150, 150));
    // cell 4 stays background
    fillRect(picture, 40, 0, 4, 14,
             qRgb(0, 255, 0)); // cell 5: left half green, right half background
    fillRect(picture, 48, 0, 4, 14, qRgb(0, 0, 255)); // cell 6: blue and green, half each
    fillRect(picture, 52, 0, 4, 14, qRgb(0, 255, 0));
    cell(7, qRgb(40, 40, 40)); // nearest would be black, which would hide it
    cell(18, qRgb(255, 255, 0));
    cell(152, qRgb(255, 0, 255));
    const Bytes png = encoded(picture, "PNG");

    const auto options = importOptions(ImportTarget::Logo, [](ImportChoices& o) {
        o.threshold = 30;
        o.blackBackground = true;
    });
    const ImportResult result = importPicture(png, options);
    ASSERT_TRUE(result.ok()) << result.error;
    const Bytes& logo = result.fileBytes;
    ASSERT_EQ(logo.size(), 2367u);
    EXPECT_EQ(logo[0], 17);
    EXPECT_EQ(logo[1], 9);
    const std::map<int, int> expected{{0, 12}, {1, 4}, {2, 9}, {3, 8},   {4, 15},
                                      {5, 10}, {6, 3}, {7, 1}, {18, 14}, {152, 13}};
    for (int k = 0; k < 153; ++k) {
        const auto it = expected.find(k);
        EXPECT_EQ(logo[2 + k], it == expected.end() ? 15 : it->second) << "cell " << k;
    }
    // The pixels are those of the picture: cell 0 full, cell 5 its left half, cell 4 empty.
    for (int line = 0; line < 14; ++line) {
        EXPECT_EQ(logo[155 + line], 0xFF);
        EXPECT_EQ(logo[155 + 14 * 5 + line], 0xF0);
        EXPECT_EQ(logo[155 + 14 * 4 + line], 0x00);
    }
    EXPECT_EQ(Bytes(logo.begin() + 2297, logo.end()), expectedTrailer());

    auto mono = options;
    mono.blackBackground = false;
    mono.mono = true;
    const ImportResult white = importPicture(png, mono);
    ASSERT_TRUE(white.ok());
    EXPECT_EQ(Bytes(white.fileBytes.begin() + 2, white.fileBytes.begin() + 155), Bytes(153, 15));
    EXPECT_EQ(Bytes(white.fileBytes.begin() + 155, white.fileBytes.end()),
              Bytes(logo.begin() + 155, logo.end()));
}

TEST(Import, AShortLogoIsSavedWithSixRowsAndItsCellsInPlace) {
    QImage picture = solid(136, 84, 0xFF000000);
    fillRect(picture, 128, 70, 8, 14, qRgb(255, 60, 255)); // the last cell, 101
    const auto options =
        importOptions(ImportTarget::Logo, [](ImportChoices& o) { o.shortLogo = true; });
    const ImportResult result = importPicture(encoded(picture, "PNG"), options);
    ASSERT_TRUE(result.ok()) << result.error;
    const Bytes& logo = result.fileBytes;
    ASSERT_EQ(logo.size(), 1602u);
    EXPECT_EQ(logo[1], 6);
    // The pink cell is light magenta throughout, every pixel set; the black ones have none.
    EXPECT_EQ(logo[103], 13);
    EXPECT_EQ(logo[102], 0);
    EXPECT_TRUE(logoBit(logo, 6, 135, 83));
    EXPECT_TRUE(logoBit(logo, 6, 128, 70));
    EXPECT_FALSE(logoBit(logo, 6, 127, 83));
    EXPECT_EQ(Bytes(logo.begin() + 1532, logo.end()), expectedTrailer());
}

TEST(Import, AroundAContainedPictureAndUnderItsTransparentPartsTheColourLogoStaysBlack) {
    // 272 x 126, twice as wide as the frame: contained, it fills rows 31 to 93. Bright noise,
    // and a transparent hole of 60 x 60 in its middle (30 x 30 in the logo). The cell rows
    // wholly around it (rows 0 to 27 and 98 to 125) stay black; the rows around it that share
    // a cell with it are free, as the next test shows.
    QImage picture(272, 126, QImage::Format_ARGB32);
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 272; ++x)
            picture.setPixel(x, y, qRgb((x * 37) % 256, 160 + (y * 13) % 96, (x * y) % 256));
    fillRect(picture, 106, 33, 60, 60, qRgba(255, 255, 255, 0));
    const Bytes png = encoded(picture, "PNG");
    for (const bool dither : {false, true}) {
        SCOPED_TRACE(dither ? "dithered" : "plain");
        const ImportResult result = importPicture(
            png, importOptions(ImportTarget::Logo, [&](ImportChoices& o) { o.dither = dither; }));
        ASSERT_TRUE(result.ok()) << result.error;
        const PixelBuffer board = shownOnBoard(result.fileBytes);
        int lit = 0, litInside = 0;
        for (int y = 0; y < 126; ++y)
            for (int x = 0; x < 136; ++x) {
                const bool around = y < 28 || y >= 98;
                const bool picture = inside(y, 31, 93);
                const bool hole = inside(x, 54, 82) && inside(y, 48, 77);
                const bool black = board.pixel(x, y) == packRgb(Rgb{0, 0, 0});
                lit += (around || hole) && !black;
                litInside += picture && !hole && !black;
            }
        EXPECT_EQ(lit, 0);
        EXPECT_GT(litInside, 136 * 40); // the picture itself shows
    }
}

TEST(Import, ACellSharedByTheContainedPictureAndTheFrameKeepsThePicturesTwoColours) {
    // 136 x 124, contained in rows 1 to 124: the top and bottom cell rows hold one frame row
    // each. Stripes of VGA blue and red, four pixels wide: every cell holds both, so keeping
    // the frame row black would take one of them from thirteen rows of the picture.
    QImage picture(136, 124, QImage::Format_RGB32);
    for (int y = 0; y < 124; ++y)
        for (int x = 0; x < 136; ++x)
            picture.setPixel(x, y, (x / 4) % 2 ? qRgb(170, 0, 0) : qRgb(0, 0, 170));
    const ImportResult result =
        importPicture(encoded(picture, "PNG"), importOptions(ImportTarget::Logo, {}));
    ASSERT_TRUE(result.ok()) << result.error;
    for (int k = 0; k < 153; ++k) {
        const int attribute = result.fileBytes[2 + static_cast<std::size_t>(k)];
        const std::set<int> pair{attribute & 0x0F, (attribute >> 4) & 0x07};
        EXPECT_EQ(pair, (std::set<int>{1, 4})) << "cell " << k;
    }
    // The cells in between show the stripes exactly.
    const PixelBuffer board = shownOnBoard(result.fileBytes);
    int wrong = 0;
    for (int y = 14; y < 112; ++y)
        for (int x = 0; x < 136; ++x)
            wrong += board.pixel(x, y) != (0xFF000000u | picture.pixel(x, y - 1));
    EXPECT_EQ(wrong, 0);
}

TEST(Import, AFullScreenPictureNeverUsesTheValueTheBoardShowsAsAnotherAndKeeps15White) {
    // A photo-like picture of many colours, and one of the VGA colours with brown (entry 6).
    QImage photo(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 239, (x + 2 * y) % 256));
    QImage bars = solid(640, 480, 0xFF000000);
    const QRgb vga[] = {0xFF0000AA, 0xFF00AA00, 0xFFAA5500, 0xFFAAAAAA, 0xFF5555FF, 0xFFFFFF55};
    for (int i = 0; i < 6; ++i)
        fillRect(bars, 100 * i, 0, 100, 480, vga[i]);
    for (const auto& [name, picture] : {std::pair{"photo", photo}, std::pair{"bars", bars}})
        for (const bool dither : {false, true}) {
            // A slot whose picture is 640 x 464, the part the board shows, keeps that height.
            const int height = dither ? 464 : 480;
            SCOPED_TRACE(std::string(name) + (dither ? " dithered" : ""));
            const ImportResult result = importPicture(
                encoded(picture, "PNG"), importOptions(ImportTarget::Awbm, [&](ImportChoices& o) {
                    o.fullScreen = true;
                    o.awbmColors = 256; // the full screen has 16 whatever it says
                    o.dither = dither;
                    o.fullScreenHeight = height;
                }));
            ASSERT_TRUE(result.ok()) << result.error;
            const awbm::ReadResult read = awbm::readAwbm(result.fileBytes);
            ASSERT_TRUE(read.picture);
            EXPECT_EQ(read.picture->width, 640);
            EXPECT_EQ(read.picture->height, height);
            EXPECT_EQ(read.picture->depth, awbm::Depth::Colors16);
            EXPECT_EQ(read.picture->palette[15], (awbm::DacLevels{63, 63, 63}));
            EXPECT_EQ(std::count(read.picture->pixels.begin(), read.picture->pixels.end(), 6), 0);
            if (std::string(name) == "bars") {
                // Few colours are exact, as the full-screen slot shows them.
                const PixelBuffer board = shownOnBoard(result.fileBytes, AwbmSlot::FullScreen);
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(board.pixel(100 * i + 50, 240), vga[i]) << "bar " << i;
            }
        }
}

TEST(Import, AFullScreenPictureIs480Or464High) {
    const QImage picture = solid(64, 48, 0xFF3366CC);
    for (const int height : {0, 463, 600}) {
        const ImportResult result =
            importPicture(encoded(picture, "PNG"), importOptions(ImportTarget::Awbm, [&](auto& o) {
                              o.fullScreen = true;
                              o.fullScreenHeight = height;
                          }));
        EXPECT_FALSE(result.ok()) << height;
        EXPECT_NE(result.error.find("640 x 464"), std::string::npos) << result.error;
    }
}

// One picture's conversion tried with many budgets, in any order and from several threads,
// makes for each the bytes a conversion of its own makes, and measures them as import does.
TEST(Import, AConversionKeptForManyBudgetsGivesWhatEachConversionAloneGives) {
    QImage photo(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            photo.setPixel(x, y,
                           qRgb((x * 7 + y * 3) % 256, (x * x / 50 + y) % 256, y * 255 / 159));
    std::vector<ConversionBudget> budgets;
    for (const double dither : {1.0, 0.0, 0.5, 1.0})
        for (const double flatten : {0.0, 0.3})
            for (const int detail : {Unlimited, 5})
                budgets.push_back({dither, detail, detail, flatten});
    for (const ImportTarget target : {ImportTarget::Logo, ImportTarget::Awbm}) {
        SCOPED_TRACE(target == ImportTarget::Logo ? "logo" : "AWBM");
        const ImportChoices choices = importOptions(target);
        const PictureConversion conversion(photo, choices);
        std::vector<Bytes> kept(budgets.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < budgets.size(); ++i)
            threads.emplace_back([&, i] { kept[i] = conversion.convert(budgets[i]); });
        for (std::thread& thread : threads)
            thread.join();
        for (std::size_t i = 0; i < budgets.size(); ++i) {
            EXPECT_EQ(kept[i], convertPicture(photo, choices, budgets[i])) << "budget " << i;
            EXPECT_DOUBLE_EQ(conversion.distance(kept[i]), importDistance(photo, choices, kept[i]));
        }
    }
}

TEST(Import, ReadsPngJpegAndA24BitBitmap) {
    // Left half white, right half black, the edge on a multiple of 8 so that JPEG keeps it.
    QImage picture = solid(136, 126, 0xFF000000);
    fillRect(picture, 0, 0, 64, 126, 0xFFFFFFFF);
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const Bytes bmp = encoded(opaque, "BMP");
    ASSERT_EQ(bmp[28], 24) << "the bitmap should have 24 bits per pixel";
    const std::vector<std::pair<const char*, Bytes>> files{
        {"PNG", encoded(picture, "PNG")}, {"JPEG", encoded(opaque, "JPEG", 100)}, {"BMP", bmp}};
    for (const auto& [format, bytes] : files) {
        SCOPED_TRACE(format);
        expectBitmapBits(importPicture(bytes, importOptions(ImportTarget::Bitmap)), 126,
                         [](int x, int) { return x < 64; });
    }
}

TEST(Import, ABitmapOutputHasTheFixedHeaderAndZeroPadding) {
    const ImportResult result = importPicture(
        encoded(solid(300, 300, 0xFFFFFFFF), "PNG"),
        importOptions(ImportTarget::Bitmap, [](ImportChoices& o) { o.fit = Fit::Cover; }));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.fileBytes.size(), 2582u);
    EXPECT_EQ(Bytes(result.fileBytes.begin(), result.fileBytes.begin() + 62),
              expectedBmpHeader(true));
    for (int row = 0; row < 126; ++row)
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(result.fileBytes[62 + 20 * row + i], i < 17 ? 0xFF : 0x00) << row << ' ' << i;
}

TEST(Import, BadPicturesGiveAnErrorAndNoBytes) {
    const Bytes png = encoded(solid(50, 50, 0xFFFFFFFF), "PNG");
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"nothing", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"cut-off PNG", Bytes(png.begin(), png.begin() + 40)},
        {"SVG drawing",
         [] {
             const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                     "height=\"10\"><text x=\"1\" y=\"9\">A</text></svg>";
             return Bytes(svg.begin(), svg.end());
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        for (const auto target : {ImportTarget::Bitmap, ImportTarget::Logo}) {
            const ImportResult result = importPicture(bytes, importOptions(target));
            EXPECT_FALSE(result.ok());
            EXPECT_TRUE(result.fileBytes.empty());
        }
    }
}

TEST(Import, APictureBeyondTheReadersMemoryLimitIsNamedTooLarge) {
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1); // MiB: 600 x 600 pixels of 4 bytes are more
    const ImportResult result = importPicture(encoded(solid(600, 600, 0xFFFFFFFF), "PNG"),
                                              importOptions(ImportTarget::Logo));
    QImageReader::setAllocationLimit(before);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(pictureRefusalClause(*result.refusal),
              "the picture is 600 x 600 pixels, too large to be read; pictures up to 262144 "
              "pixels can be imported");
    EXPECT_TRUE(result.fileBytes.empty());
}

} // namespace
} // namespace logowerk
