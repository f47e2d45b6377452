/*
 * Checks how 8-bit colours, given row by row, become a Picture of pixel values and a palette of
 * 6-bit levels. The source pixels come from colour lists spread out by cycling or from a grey
 * ramp, and shownAt leads from a pixel value back to the colour seen. Where the colours fit the
 * palette, the result must equal the source rounded to the nearest level; where they do not,
 * bounds on the error take the place of equality. Other tests cover the full-screen, colour limit
 * and kept black options and the sizes that are refused.
 */
#include "awbm/quantize.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace logowerk::awbm {
namespace {

// The 8-bit value the nearest 6-bit level shows: what an exact picture must show.
std::uint8_t representable(std::uint8_t value) {
    // Adding 127, about half of 255, before the division rounds to the nearest level: 80 gives
    // 5167 / 255 = 20, which shows as 81.
    return to8Bit(static_cast<std::uint8_t>((value * 63 + 127) / 255));
}

Color shownAt(const Picture& picture, std::size_t i) {
    return toColor(picture.palette[picture.pixels[i]]);
}

// Pixels cycling through colours, in an order that is not the colours' order.
std::vector<Color> cycling(const std::vector<Color>& colors, std::size_t count) {
    std::vector<Color> pixels(count);
    // The i / 5 term shifts the sequence every five pixels. Without it a list of 14 colours would
    // only alternate between indices 0 and 7. With 16 colours the indices start 0, 7, 14, 5, 12,
    // 4. The list must not be empty, as its size is the divisor.
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = colors[(i * 7 + i / 5) % colors.size()];
    return pixels;
}

struct ExactCase {
    const char* name;
    std::vector<Color> colors;
    Depth depth;
    bool whiteHidden; // 16 colours without white: one of them sits in entry 15
};

// Keeps the order of VgaLevels, so an index here is also a VGA entry number; the tests below rely
// on white being last.
std::vector<Color> vgaColors() {
    std::vector<Color> colors;
    for (DacLevels levels : VgaLevels)
        colors.push_back(toColor(levels));
    return colors;
}

// The casts wrap each channel modulo 256. The red step is odd, so the first 256 red values, and
// with them the colours, all differ; seed shifts red alone.
std::vector<Color> manyColors(int count, int seed) {
    std::vector<Color> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back({static_cast<std::uint8_t>(i * 37 + seed),
                          static_cast<std::uint8_t>(i * 11),
                          static_cast<std::uint8_t>(255 - i * 5)});
    return colors;
}

TEST(Quantize, APictureOfNoMoreColoursThanThePaletteHoldsIsExact) {
    std::vector<Color> sixteenNoWhite = vgaColors();
    // Rounds to levels 62, 62, 49, so it is close to white but distinct from it, and the 16
    // colours need every entry.
    sixteenNoWhite[15] = {250, 250, 200};
    // Among the five colours, 128 and 129 both round to level 32, so two source colours share one
    // shown colour.
    const ExactCase cases[] = {
        {"the 16 VGA colours", vgaColors(), Depth::Colors16, false},
        {"one colour", {{128, 64, 3}}, Depth::Colors16, false},
        {"five colours between levels",
         {{128, 1, 2}, {129, 1, 2}, {0, 0, 0}, {255, 255, 255}, {77, 200, 13}},
         Depth::Colors16,
         false},
        {"15 colours", manyColors(15, 3), Depth::Colors16, false},
        {"16 colours without white", sixteenNoWhite, Depth::Colors16, true},
        {"200 colours", manyColors(200, 1), Depth::Colors256, false},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected colours do not depend on dither: where every colour fits, dithering must
        // change nothing that is seen.
        for (bool dither : {false, true}) {
            const auto pixels = cycling(c.colors, 37 * 11);
            const Picture picture = quantize(pixels, 37, 11, c.depth, dither);
            ASSERT_EQ(pictureProblem(picture), "");
            // The palette has its full length however few colours are used; even one colour comes
            // with 16 entries.
            ASSERT_EQ(picture.palette.size(), static_cast<std::size_t>(colorCount(c.depth)));
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const Color expected{representable(pixels[i].red), representable(pixels[i].green),
                                     representable(pixels[i].blue)};
                ASSERT_EQ(shownAt(picture, i), expected) << "pixel " << i;
            }
            EXPECT_EQ(colorShownWhite(picture).has_value(), c.whiteHidden);
            if (c.depth == Depth::Colors16 && !c.whiteHidden) {
                EXPECT_EQ(picture.palette[WhiteEntry], (DacLevels{63, 63, 63}));
            }
            if (c.whiteHidden) {
                // An empty optional compares unequal to any colour, so this also fails if nothing
                // is reported.
                EXPECT_EQ(colorShownWhite(picture), toColor(picture.palette[WhiteEntry]));
            }
        }
    }
}

TEST(Quantize, UsedEntriesStandDarkestFirstAndTheRestKeepTheVgaColours) {
    const std::vector<Color> colors{{200, 200, 0}, {0, 0, 80}, {90, 90, 90}};
    const Picture picture = quantize(cycling(colors, 30), 6, 5, Depth::Colors16, false);
    // The source list is not in order of brightness, so this shows the sorting. The values are the
    // rounded ones: 80 shows as 81, 90 as 89 and 200 as 198.
    EXPECT_EQ(toColor(picture.palette[0]), (Color{0, 0, 81}));
    EXPECT_EQ(toColor(picture.palette[1]), (Color{89, 89, 89}));
    EXPECT_EQ(toColor(picture.palette[2]), (Color{198, 198, 0}));
    for (std::size_t i = 3; i < 16; ++i)
        EXPECT_EQ(picture.palette[i], VgaLevels[i]) << "entry " << i;
    EXPECT_EQ(std::set<std::uint8_t>(picture.pixels.begin(), picture.pixels.end()),
              (std::set<std::uint8_t>{0, 1, 2}));
}

// Four far-apart colours, each in eight slight shades: 32 colours for 16 entries.
std::vector<Color> shadedClusters() {
    // The shades add at most 21, 14 and 7 to red, green and blue, so no channel passes 255 and
    // wraps.
    const Color bases[] = {{200, 30, 30}, {30, 180, 40}, {40, 40, 200}, {230, 220, 90}};
    std::vector<Color> colors;
    for (Color base : bases)
        for (int shade = 0; shade < 8; ++shade)
            colors.push_back({static_cast<std::uint8_t>(base.red + shade * 3),
                              static_cast<std::uint8_t>(base.green + shade * 2),
                              static_cast<std::uint8_t>(base.blue + shade)});
    return colors;
}

TEST(Quantize, MoreColoursThanEntriesKeepEveryPixelNearItsColour) {
    for (Depth depth : {Depth::Colors16, Depth::Colors256}) {
        SCOPED_TRACE(colorCount(depth));
        // 256 colours: the shades of each cluster against 300 colours.
        const std::vector<Color> colors =
            depth == Depth::Colors16 ? shadedClusters() : manyColors(300, 0);
        const auto pixels = cycling(colors, 64 * 40);
        const Picture picture = quantize(pixels, 64, 40, depth, false);
        ASSERT_EQ(pictureProblem(picture), "");
        EXPECT_FALSE(colorShownWhite(picture));
        int worst = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Color shown = shownAt(picture, i);
            worst = std::max({worst, std::abs(shown.red - pixels[i].red),
                              std::abs(shown.green - pixels[i].green),
                              std::abs(shown.blue - pixels[i].blue)});
        }
        // Red spans 21 within a cluster, so a single entry for all eight shades would miss one of
        // them by at least 11. The limit of 10 thus demands that clusters get more than one entry.
        EXPECT_LE(worst, depth == Depth::Colors16 ? 10 : 24);
        if (depth == Depth::Colors16) {
            EXPECT_EQ(picture.palette[WhiteEntry], (DacLevels{63, 63, 63}));
        }
    }
}

TEST(Quantize, DitheringKeepsTheMeanOfAGradientCloserThanNearestColours) {
    // A grey ramp of 256 steps, 8 rows high: far more greys than 16 entries.
    const int width = 256, height = 8;
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x),
                              static_cast<std::uint8_t>(x)});
    // Sums the error over blocks of 16 columns by 8 rows. The difference is made absolute only
    // after a block is summed, so pixels too light and too dark cancel within a block but not
    // between blocks. Green alone is enough to follow a grey ramp.
    const auto blockError = [&](const Picture& picture) {
        long long total = 0;
        for (int block = 0; block < width; block += 16) {
            long long wanted = 0, shown = 0;
            for (int y = 0; y < height; ++y)
                for (int x = block; x < block + 16; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * width + x);
                    wanted += pixels[i].green;
                    shown += shownAt(picture, i).green;
                }
            total += std::llabs(wanted - shown);
        }
        return total;
    };
    const Picture plain = quantize(pixels, width, height, Depth::Colors16, false);
    const Picture dithered = quantize(pixels, width, height, Depth::Colors16, true);
    EXPECT_NE(plain.pixels, dithered.pixels);
    EXPECT_LT(blockError(dithered) * 2, blockError(plain));
}

TEST(Quantize, AFullScreenPictureLeavesValue6UnusedAndEntry15White) {
    // The VGA colours but white: 15 colours, one more than the 14 free entries; and the first
    // 14 of them (brown, VGA entry 6, among them), which fit and stay exact.
    std::vector<Color> fifteen = vgaColors();
    // Removes white, the last entry. Value 6 and entry 15 are barred to these colours, which
    // leaves 14 of the 16.
    fifteen.pop_back();
    const std::vector<Color> fourteen(fifteen.begin(), fifteen.end() - 1);
    for (const auto& [colors, exact] : {std::pair{fourteen, true}, std::pair{fifteen, false}})
        for (const bool dither : {false, true}) {
            SCOPED_TRACE(std::to_string(colors.size()) + (dither ? " dithered" : ""));
            QuantizeOptions options;
            options.fullScreen = true;
            options.dither = dither ? 1 : 0;
            const auto pixels = cycling(colors, 40 * 30);
            const Picture picture = quantize(pixels, 40, 30, Depth::Colors16, options);
            ASSERT_EQ(pictureProblem(picture), "");
            EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 6), 0);
            EXPECT_EQ(picture.palette[WhiteEntry], (DacLevels{63, 63, 63}));
            if (!exact)
                continue;
            // Indexed by pixel value, in place of the palette lookup in shownAt. The source needs
            // no rounding here, as the VGA colours are made from levels.
            const std::vector<Color> board = fullScreenShownColors(picture);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ(board[picture.pixels[i]], pixels[i]) << "pixel " << i;
        }
}

TEST(Quantize, TheColourLimitAndTheBlackPixelsHoldWithDithering) {
    const std::vector<Color> colors = manyColors(300, 0);
    const auto pixels = cycling(colors, 60 * 40);
    // One flag for each pixel, in the same order. The options hold only a pointer to it, so it
    // must outlive the quantize calls.
    std::vector<bool> black(pixels.size());
    for (std::size_t i = 0; i < black.size(); i += 3)
        black[i] = true;
    for (const auto& [depth, limit] :
         {std::pair{Depth::Colors16, 5}, std::pair{Depth::Colors256, 40}}) {
        SCOPED_TRACE(limit);
        QuantizeOptions options;
        options.dither = 1;
        options.maxColors = limit;
        options.keptBlack = &black;
        const Picture picture = quantize(pixels, 60, 40, depth, options);
        ASSERT_EQ(pictureProblem(picture), "");
        // Counts the values in use, not the palette's length; the black of the kept pixels counts
        // towards the limit too.
        EXPECT_LE(std::set<std::uint8_t>(picture.pixels.begin(), picture.pixels.end()).size(),
                  static_cast<std::size_t>(limit));
        // Uses the same step of 3 as the marking above, and asks for exact black whatever the
        // source colour was.
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            ASSERT_EQ(shownAt(picture, i), (Color{0, 0, 0})) << "pixel " << i;
    }
}

TEST(Quantize, PixelsThatDoNotMatchTheSizeAreRefused) {
    const std::vector<Color> pixels(12);
    // The products are 15, 0, 0 and 1025, none of them the 12 pixels given.
    const std::tuple<int, int> sizes[] = {{3, 5}, {0, 12}, {12, 0}, {1025, 1}};
    for (const auto& [width, height] : sizes)
        EXPECT_THROW((void)quantize(pixels, width, height, Depth::Colors16, false),
                     std::invalid_argument)
            << width << " x " << height;
}

} // namespace
} // namespace logowerk::awbm
