// The EPA cell model on frames made here: two known colours come back exact, a flat area gets
// one colour, pixels kept black stay black whatever the budget, the budget's limits hold, and
// the search comes closer as seen than the best pair per cell; and the measure itself.
#include "awbm/awbm_format.h"
#include "editor/vga_colours.h"
#include "import/cell_conversion.h"
#include "import/perceived_distance.h"
#include "import/shown_on_board.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace logowerk {
namespace {

// Feeds made-up frames to convertCells and judges the image by what the board would show. A frame
// from frameOf becomes an EpaImage, fileOf turns that into file bytes and shownOnBoard turns the
// bytes back into pixels, which are compared with the frame one by one or through
// perceivedDistance. Other checks read attribute and glyph bytes directly. The helpers shown and
// glyph assume the tall variant, so the short logo goes through fileOf with its own variant. The
// last two tests check shownOnBoard and perceivedDistance themselves, on which the conversion
// checks rest.
constexpr int Tall = 126;

PixelBuffer frameOf(int height, const std::function<Rgb(int, int)>& colour) {
    PixelBuffer frame(Size{PictureWidth, height}, Rgb{0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            frame.setPixel(x, y, packRgb(colour(x, y)));
    return frame;
}

// Smooth waves in every channel: thousands of colours, none of them a VGA colour.
PixelBuffer photoLike() {
    // With waves between -1 and 1 the channels run from 18 to 238, so the clamp never cuts and no
    // area goes flat at black or white.
    return frameOf(Tall, [](int x, int y) {
        const auto channel = [](double v) {
            return static_cast<std::uint8_t>(std::clamp(128.0 + 110.0 * v, 0.0, 255.0));
        };
        return Rgb{channel(std::sin(x / 9.0) * std::cos(y / 13.0)),
                   channel(std::sin((x + y) / 17.0)),
                   channel(std::cos(std::hypot(x - 60.0, y - 50.0) / 8.0))};
    });
}

std::vector<std::uint8_t> fileOf(EpaImage image, LogoVariant variant = LogoVariant::Tall) {
    return epaFileBytes(image, variant);
}

// Goes by way of the file bytes, so what is measured includes the writing of the file and its
// reading, not just the image in memory.
PixelBuffer shown(const EpaImage& image) {
    return shownOnBoard(fileOf(image));
}

// The low four bits are the foreground, the next three the background and the top bit is blinking.
std::uint8_t attribute(const EpaImage& image, int cell) {
    return image[static_cast<std::size_t>(cellAttributeOffset(cell))];
}

std::vector<std::uint8_t> glyph(const EpaImage& image, int cell) {
    const auto first = image.begin() + glyphByteOffset(LogoVariant::Tall, cell, 0);
    return {first, first + CellHeight};
}

// Equal lines are not enough: a glyph of 0x0F in every line is a vertical bar and still shows two
// colours. Only all clear or all set counts as flat.
bool flat(const std::vector<std::uint8_t>& lines) {
    return std::all_of(lines.begin(), lines.end(), [&](std::uint8_t l) { return l == lines[0]; }) &&
           (lines[0] == 0x00 || lines[0] == 0xFF);
}

TEST(CellConversion, ACellOfTwoKnownColoursComesBackExact) {
    // Every cell its own pair (foreground 0 to 15, background 0 to 7) in one of four patterns.
    const auto colourAt = [](int x, int y) {
        // Cells are numbered along the rows, 17 to a row. Pixel (20, 30) lies in cell 17 * 2 + 2 =
        // 36, which gets foreground 36 % 16 = 4, background (12 + 1) % 8 = 5 and, as 36 % 4 is 0,
        // the checkerboard.
        const int cell = CellsAcross * (y / CellHeight) + x / CellWidth;
        const int foreground = cell % PaletteSize;
        // Moves on every third cell while the foreground moves on every cell, which varies the
        // pairs. The two can meet: cell 1 gets 1 and 1 and is a cell of a single colour.
        const int background = (cell / 3 + 1) % VgaBackgroundCount;
        const int px = x % CellWidth, py = y % CellHeight;
        const bool set = cell % 4 == 0   ? (px + py) % 2 == 0  // checkerboard
                         : cell % 4 == 1 ? px < 3              // a bar
                         : cell % 4 == 2 ? py == 5 || px == py // a cross of lines
                                         : px * py > 12;       // a corner
        return VgaColours[static_cast<std::size_t>(set ? foreground : background)];
    };
    const PixelBuffer frame = frameOf(Tall, colourAt);
    // Full dithering has to give the same result, as colours that are met exactly leave no error
    // to spread.
    for (const double dither : {0.0, 1.0}) {
        SCOPED_TRACE(dither);
        ConversionBudget budget;
        budget.dither = dither;
        const EpaImage image = convertCells(frame, LogoVariant::Tall, budget);
        const PixelBuffer board = shown(image);
        int differences = 0;
        for (int y = 0; y < Tall; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                differences += board.pixel(x, y) != frame.pixel(x, y);
        EXPECT_EQ(differences, 0);
        EXPECT_EQ(perceivedDistance(frame, board), 0.0);
        for (int cell = 0; cell < TallGrid.cellCount; ++cell)
            EXPECT_LT(attribute(image, cell), 0x80) << "cell " << cell << " blinks";
    }
}

TEST(CellConversion, AFlatAreaGetsOneColour) {
    const struct {
        const char* name;
        Rgb colour;
        int expectedAttribute; // -1: whichever comes closest, the same in every cell
    } cases[] = {
        {"light red, a foreground-only colour", VgaColours[12], 12},
        {"cyan, a background colour", VgaColours[3], 0x33},
        {"black", {0, 0, 0}, 0x00},
        {"orange between the VGA colours", {200, 120, 40}, -1},
        {"mid grey between two greys", {128, 128, 128}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EpaImage image =
            convertCells(frameOf(Tall, [&](int, int) { return c.colour; }), LogoVariant::Tall);
        const std::uint8_t first = attribute(image, 0);
        // 12 is 0x0C, light red over black, as the three background bits cannot hold 12. 0x33 has
        // cyan in both halves.
        if (c.expectedAttribute >= 0) {
            EXPECT_EQ(first, c.expectedAttribute);
        }
        for (int cell = 0; cell < TallGrid.cellCount; ++cell) {
            // Compared with cell 0 even where no attribute is expected, so dithering-like changes
            // between neighbouring cells would show for orange and grey too.
            ASSERT_EQ(attribute(image, cell), first) << "cell " << cell;
            ASSERT_EQ(glyph(image, cell), glyph(image, 0)) << "cell " << cell;
        }
        EXPECT_TRUE(flat(glyph(image, 0)));
        // A background colour has no pixel set; a foreground-only one every pixel over black.
        EXPECT_EQ(glyph(image, 0)[0], (first & 0x0F) >= VgaBackgroundCount ? 0xFF : 0x00);
    }
}

TEST(CellConversion, PixelsKeptBlackStayBlackWhateverTheBudget) {
    const PixelBuffer frame = photoLike();
    // A band at the top and bottom that ends inside a cell row, and a round hole.
    std::vector<bool> black(static_cast<std::size_t>(PictureWidth) * Tall);
    for (int y = 0; y < Tall; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            black[static_cast<std::size_t>(y * PictureWidth + x)] =
                y < 19 || y >= 107 || std::hypot(x - 70.0, y - 60.0) < 11.5;
    ConversionBudget dithered;
    dithered.dither = 1;
    ConversionBudget half;
    half.dither = 0.5;
    // Limiting glyphs and flattening both replace a cell's own pattern, which is where a kept
    // pixel could be lit again.
    ConversionBudget limited = dithered;
    limited.maxGlyphs = 3;
    limited.flatten = 0.5;
    for (const ConversionBudget& budget : {ConversionBudget{}, half, dithered, limited}) {
        SCOPED_TRACE(budget.dither);
        const PixelBuffer board = shown(convertCells(frame, LogoVariant::Tall, budget, black));
        int lit = 0;
        for (int y = 0; y < Tall; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                lit += black[static_cast<std::size_t>(y * PictureWidth + x)] &&
                       board.pixel(x, y) != packRgb(Rgb{0, 0, 0});
        EXPECT_EQ(lit, 0);
    }
    // The mask needs one entry per pixel of the frame; ten entries are refused before anything is
    // made.
    EXPECT_THROW((void)convertCells(frame, LogoVariant::Tall, {}, std::vector<bool>(10)),
                 std::invalid_argument);
}

TEST(CellConversion, TheBudgetLimitsTheGlyphsAndFlattensCells) {
    const PixelBuffer frame = photoLike();
    // Leaves flat cells out of the count, which is what lets a limit of 0 be met at all: every
    // cell is then flat.
    const auto distinctPatterns = [](const EpaImage& image) {
        std::set<std::vector<std::uint8_t>> patterns;
        for (int cell = 0; cell < TallGrid.cellCount; ++cell)
            if (!flat(glyph(image, cell)))
                patterns.insert(glyph(image, cell));
        return patterns.size();
    };
    const auto flatCells = [](const EpaImage& image) {
        int count = 0;
        for (int cell = 0; cell < TallGrid.cellCount; ++cell)
            count += flat(glyph(image, cell));
        return count;
    };
    for (const double dither : {0.0, 1.0}) {
        SCOPED_TRACE(dither);
        ConversionBudget budget;
        budget.dither = dither;
        const EpaImage free = convertCells(frame, LogoVariant::Tall, budget);
        // Makes sure the first limit of 12 really takes something away; with fewer patterns than
        // that the loop below would prove nothing.
        ASSERT_GT(distinctPatterns(free), 20u);
        double previous = perceivedDistance(frame, shown(free));
        // The limits fall, and each image is measured against the one before it, starting from the
        // unlimited one. A tighter limit may leave the distance equal but must not bring it down.
        for (const int limit : {12, 4, 0}) {
            SCOPED_TRACE(limit);
            ConversionBudget limited = budget;
            limited.maxGlyphs = limit;
            const EpaImage image = convertCells(frame, LogoVariant::Tall, limited);
            EXPECT_LE(distinctPatterns(image), static_cast<std::size_t>(limit));
            const double distance = perceivedDistance(frame, shown(image));
            EXPECT_GE(distance, previous);
            previous = distance;
        }
        ConversionBudget flattened = budget;
        flattened.flatten = 1;
        const EpaImage flatter = convertCells(frame, LogoVariant::Tall, flattened);
        // Counting the flat cells as well as the distance shows that flattening worked by making
        // cells flat, not just by making the picture worse.
        EXPECT_GT(flatCells(flatter), flatCells(free));
        EXPECT_GT(perceivedDistance(frame, shown(flatter)), perceivedDistance(frame, shown(free)));
    }
}

TEST(CellConversion, TheSearchComesCloserAsSeenThanTheBestPairAndDitheringCloserStill) {
    const PixelBuffer frame = photoLike();
    // The yardstick for both checks: each cell given its best pair on its own, without the search.
    const double pairs = perceivedDistance(frame, shown(bestPairPerCell(frame, LogoVariant::Tall)));
    const double plain = perceivedDistance(frame, shown(convertCells(frame, LogoVariant::Tall)));
    ConversionBudget dithered;
    dithered.dither = 1;
    const double diffused =
        perceivedDistance(frame, shown(convertCells(frame, LogoVariant::Tall, dithered)));
    // The factors ask for a clear gain, not just any: if the pairs were at a distance of 10, the
    // search would have to come below 9.5 and the dithered one below 8.
    EXPECT_LT(plain, pairs * 0.95) << plain << " against " << pairs;
    EXPECT_LT(diffused, pairs * 0.8) << diffused << " against " << pairs;
}

TEST(CellConversion, AShortFrameMakesAShortLogoAndAnyOtherSizeIsRefused) {
    const PixelBuffer frame = frameOf(84, [](int, int) { return VgaColours[14]; });
    const EpaImage image = convertCells(frame, LogoVariant::Short);
    const std::vector<std::uint8_t> file = fileOf(image, LogoVariant::Short);
    // 2 bytes of size, 17 * 6 = 102 attributes, 102 * 14 = 1428 glyph bytes and the trailer of 70
    // make 1602.
    ASSERT_EQ(file.size(), 1602u);
    EXPECT_EQ(shownOnBoard(file).size(), (Size{PictureWidth, 84}));
    EXPECT_EQ(perceivedDistance(frame, shownOnBoard(file)), 0.0);
    // The frame of 84 lines is neither padded nor scaled for a tall logo: its height must match
    // the variant.
    EXPECT_THROW((void)convertCells(frame, LogoVariant::Tall), std::invalid_argument);
}

TEST(ShownOnBoard, ShowsTheWholeAttributeAndEachSlotsColours) {
    EpaImage image = newEpaImage(LogoVariant::Tall);
    image[static_cast<std::size_t>(cellAttributeOffset(0))] = 0x9C; // blinking, 12 over 1
    image[static_cast<std::size_t>(glyphByteOffset(LogoVariant::Tall, 0, 0))] = 0x80;
    const PixelBuffer logo = shownOnBoard(fileOf(image));
    EXPECT_EQ(logo.size(), (Size{PictureWidth, Tall}));
    EXPECT_EQ(logo.rgb(0, 0), VgaColours[12]);
    // The blinking bit must not leak into the background: taken as four bits, the high half of
    // 0x9C would be 9 instead of 1.
    EXPECT_EQ(logo.rgb(1, 0), VgaColours[1]);

    awbm::Picture picture;
    picture.width = 3;
    picture.height = 1;
    picture.pixels = {4, 6, 15};
    picture.palette.assign(16, awbm::DacLevels{});
    // DAC levels run from 0 to 63, and 63 is shown as 255. Entries 4, 6 and 15 get a primary each,
    // so the colour on screen tells which entry was used.
    picture.palette[4] = {63, 0, 0};
    picture.palette[6] = {0, 63, 0};
    picture.palette[15] = {0, 0, 63};
    const std::vector<std::uint8_t> file = awbm::awbmFileBytes(picture);
    const PixelBuffer inLogoSlot = shownOnBoard(file);
    EXPECT_EQ(inLogoSlot.rgb(1, 0), (Rgb{0, 255, 0}));
    // Entry 15 is blue in the file, yet it shows white in either slot.
    EXPECT_EQ(inLogoSlot.rgb(2, 0), (Rgb{255, 255, 255}));
    const PixelBuffer fullScreen = shownOnBoard(file, AwbmSlot::FullScreen);
    // In the full-screen slot value 6 shows the red of entry 4, while the logo slot above shows
    // its own green.
    EXPECT_EQ(fullScreen.rgb(1, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(fullScreen.rgb(2, 0), (Rgb{255, 255, 255}));
    EXPECT_THROW((void)shownOnBoard(std::vector<std::uint8_t>(100)), std::invalid_argument);
}

TEST(PerceivedDistance, MeasuresInCielabAfterTheEyesBlur) {
    const PixelBuffer black = frameOf(Tall, [](int, int) { return Rgb{0, 0, 0}; });
    const PixelBuffer white = frameOf(Tall, [](int, int) { return Rgb{255, 255, 255}; });
    // Black and white pixels in turn, which the eye sees as their mean.
    const PixelBuffer checkers = frameOf(Tall, [](int x, int y) {
        return (x + y) % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    });
    const PixelBuffer grey = frameOf(Tall, [](int, int) { return Rgb{128, 128, 128}; });
    EXPECT_EQ(perceivedDistance(grey, grey), 0.0);
    // In CIELAB black has lightness 0 and white 100, with no colour in either, so the distance is
    // the whole scale.
    EXPECT_NEAR(perceivedDistance(black, white), 100.0, 0.01);
    // Pixel by pixel the two would be some 50 apart everywhere; only the blur brings them
    // together.
    EXPECT_LT(perceivedDistance(grey, checkers), 2.0);
    // Grey 128 has a lightness of about 54, so the blurred checkers are that far from black.
    EXPECT_GT(perceivedDistance(black, checkers), 50.0);
    EXPECT_THROW((void)perceivedDistance(grey, PixelBuffer(Size{PictureWidth, 84}, Rgb{})),
                 std::invalid_argument);
    // Equal sizes are not enough: two empty frames have no pixel to measure and are refused too.
    EXPECT_THROW((void)perceivedDistance(PixelBuffer{}, PixelBuffer{}), std::invalid_argument);
}

} // namespace
} // namespace logowerk
