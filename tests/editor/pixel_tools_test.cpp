// The geometry of the drawing tools: the logo pixel a view's point lies on, lines from either
// end, outlines and fills on small made pictures, the part two pictures differ in, the pixel
// grid's lines, and the entries a board shows otherwise.

#include "awbm_pictures.h"
#include "editor/awbm_drawing.h"
#include "editor/logo_pixels.h"
#include "editor/pixel_grid_lines.h"
#include "editor/pixel_shapes.h"
#include "editor/zoom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace logowerk {
namespace {

// The pixels of a picture given as rows of '#' (part of the shape) and '.'.
std::vector<Point> shapeOf(const std::vector<std::string>& rows) {
    std::vector<Point> pixels;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                pixels.push_back({static_cast<int>(x), static_cast<int>(y)});
    return pixels;
}

std::vector<Point> sorted(std::vector<Point> pixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

TEST(LogoPixels, APointOfTheViewLiesOnTheLogoPixelItShows) {
    struct Case {
        double x, y;
        Grid grid;
        Point pixel;
    };
    constexpr Case cases[] = {
        {1.0, 1.0, Grid::Shown, {0, 0}},    // the first cell's first pixel
        {8.9, 14.9, Grid::Shown, {7, 13}},  // its last
        {9.5, 15.5, Grid::Shown, {7, 13}},  // the gaps count as the pixel left and above
        {10.0, 16.0, Grid::Shown, {8, 14}}, // the next cell's first
        {152.5, 134.5, Grid::Shown, {135, 125}},
        {153.5, 135.5, Grid::Shown, {135, 125}}, // the last gaps
        {154.5, 5.0, Grid::Shown, {136, 4}},     // beyond them: off the logo
        {0.5, 0.5, Grid::Shown, {-1, -1}},       // the outer gap line: off it
        {-9.5, 3.0, Grid::Shown, {-9, 2}},
        {7.5, 13.5, Grid::Off, {7, 13}},
        {8.0, 14.0, Grid::Off, {8, 14}},
        {-0.5, 200.0, Grid::Off, {-1, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(logoPixelAt(c.x, c.y, {LogoVariant::Tall, c.grid}), c.pixel);
    }
    // Far off and not a number: held, or nothing.
    const auto far = logoPixelAt(-1e300, 1e300, {LogoVariant::Tall, Grid::Off});
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, (Point{-FarPixel, 126 + FarPixel}));
    EXPECT_EQ(logoPixelAt(std::numeric_limits<double>::quiet_NaN(), 1, {}), std::nullopt);
    EXPECT_EQ(logoPixelAt(1, std::numeric_limits<double>::infinity(), {}), std::nullopt);
}

TEST(LogoPixels, SettingAPixelChangesItsOneBitOfTheGlyphs) {
    for (const LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
        EpaImage image = newEpaImage(variant);
        const EpaImage blank = image;
        const Point last{135, cellGrid(variant).pictureHeight - 1};
        ASSERT_TRUE(setLogoPixel(image, variant, last, true));
        EXPECT_FALSE(setLogoPixel(image, variant, last, true)); // so already
        EXPECT_TRUE(logoPixel(image, variant, last));
        // Cell (row, 16)'s glyph line 13, its rightmost bit.
        const int cell = 17 * (cellGrid(variant).cellsDown - 1) + 16;
        const auto offset =
            static_cast<std::size_t>(cellGrid(variant).glyphOffset + 14 * cell + 13);
        for (std::size_t i = 0; i < image.size(); ++i)
            ASSERT_EQ(image[i], i == offset ? 0x01 : blank[i]) << i;
        EXPECT_FALSE(setLogoPixel(image, variant, {136, 0}, true));
        EXPECT_FALSE(setLogoPixel(image, variant, {0, -1}, true));
        ASSERT_TRUE(setLogoPixel(image, variant, last, false));
        EXPECT_EQ(image, blank);
    }
}

TEST(PixelShapes, ALineHasTheSamePixelsFromEitherEnd) {
    const Size area{12, 12};
    struct Case {
        Point a, b;
        std::vector<std::string> shape;
    };
    const Case cases[] = {
        {{0, 0}, {5, 2}, {"##....", "..##..", "....##"}},
        {{1, 0}, {0, 4}, {".#", ".#", ".#", "#.", "#."}}, // steep: a tie goes to the top end
        {{0, 0}, {3, 3}, {"#...", ".#..", "..#.", "...#"}},
        {{2, 1}, {2, 1}, {"...", "..#"}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> expected = sorted(shapeOf(c.shape));
        EXPECT_EQ(sorted(linePixels(c.a, c.b, area)), expected);
        EXPECT_EQ(sorted(linePixels(c.b, c.a, area)), expected);
    }
    // Only the part inside is kept, however far the other end is.
    const std::vector<Point> cut = linePixels({-FarPixel, 3}, {5, 3}, area);
    EXPECT_EQ(sorted(cut), sorted(shapeOf({"", "", "", "######"})));
}

TEST(PixelShapes, AnOutlineIsCutAtTheEdgeAndHasEachPixelOnce) {
    const Size area{6, 4};
    EXPECT_EQ(sorted(rectangleOutline({4, 2}, {1, 0}, area)),
              sorted(shapeOf({".####", ".#..#", ".####"})));
    EXPECT_EQ(sorted(rectangleOutline({2, 1}, {FarPixel, FarPixel}, area)),
              sorted(shapeOf({"", "..####", "..#...", "..#..."})));
    EXPECT_EQ(rectangleOutline({3, 3}, {3, 3}, area), (std::vector<Point>{{3, 3}}));
    EXPECT_EQ(sorted(rectangleOutline({0, 1}, {5, 1}, area)), sorted(shapeOf({"", "######"})));
    EXPECT_TRUE(rectangleOutline({-5, -5}, {-1, 9}, area).empty());
}

TEST(PixelShapes, TheAreaOfAFillIsFourConnected) {
    // A checkerboard: four-connected, every pixel stands alone.
    const std::vector<std::uint8_t> checks{0, 1, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(connectedArea(checks, {3, 3}, {1, 1}), (std::vector<Point>{{1, 1}}));
    // A diagonal wall: the two sides touch only at its steps' corners, and stay apart.
    const std::vector<std::string> rows{
        "....#.", //
        "...#..", //
        "..#...", //
        ".#....", //
        "#.....",
    };
    std::vector<std::uint8_t> values;
    for (const std::string& row : rows)
        for (const char c : row)
            values.push_back(c == '#' ? 1 : 0);
    const Size area{6, 5};
    EXPECT_EQ(sorted(connectedArea(values, area, {0, 0})),
              sorted(shapeOf({"####", "###", "##", "#"})));
    EXPECT_EQ(sorted(connectedArea(values, area, {5, 4})),
              sorted(shapeOf({".....#", "....##", "...###", "..####", ".#####"})));
    // The wall's own pixels are apart too.
    EXPECT_EQ(connectedArea(values, area, {2, 2}), (std::vector<Point>{{2, 2}}));
    EXPECT_TRUE(connectedArea(values, area, {6, 0}).empty());
}

TEST(PixelShapes, TheDifferingAreaHoldsEveryChangedPixel) {
    std::vector<std::uint8_t> a(5 * 4, 0), b = a;
    EXPECT_TRUE(differingArea(a, b, {5, 4}).empty());
    b[1 * 5 + 3] = 2;
    b[3 * 5 + 1] = 7;
    EXPECT_EQ(differingArea(a, b, {5, 4}), (Rect{1, 1, 3, 3}));
    b.assign(a.size(), 1);
    EXPECT_EQ(differingArea(a, b, {5, 4}), (Rect{0, 0, 5, 4}));
}

TEST(PixelGrid, LinesMarkTheTopAndLeftOfEveryPixelInAColourSetOff) {
    PixelBuffer picture({2, 1}, Rgb{255, 255, 255});
    picture.setPixel(1, 0, packRgb(Rgb{0, 0, 0}));
    for (const int scale : {3, 4}) {
        std::vector<std::uint32_t> raster(static_cast<std::size_t>(2 * scale * scale));
        const Rect from{0, 0, 2, 1};
        scalePixels(picture, from, scale, raster.data(), 2 * static_cast<std::size_t>(scale));
        drawPixelGrid(from, scale, raster.data(), 2 * static_cast<std::size_t>(scale));
        for (int y = 0; y < scale; ++y)
            for (int x = 0; x < 2 * scale; ++x) {
                const std::uint32_t own = picture.pixel(x / scale, 0);
                const bool line = scale >= MinPixelGridScale && (y == 0 || x % scale == 0);
                ASSERT_EQ(raster[static_cast<std::size_t>(y * 2 * scale + x)],
                          line ? pixelGridColour(own) : own)
                    << scale << ": " << x << ", " << y;
            }
    }
    // Darker on light, lighter on dark: never the pixel's own colour.
    EXPECT_EQ(pixelGridColour(0xFFFFFFFF), 0xFF9F9F9Fu);
    EXPECT_EQ(pixelGridColour(0xFF000000), 0xFF5F5F5Fu);
    EXPECT_EQ(pixelGridColour(0xFFFF0000), 0xFFFF5F5Fu);
}

TEST(AwbmEntries, TheBoardShowsEntry15WhiteAndValue6OfAFullScreenPictureAsEntry4) {
    using logowerk::testing::diagonal;
    awbm::Picture deep = diagonal(640, 2);
    deep.depth = awbm::Depth::Colors256;
    deep.palette.resize(256);
    const struct {
        awbm::Picture picture;
        EntryMark at6, at15;
    } cases[] = {
        {diagonal(136, 84), EntryMark::None, EntryMark::ShownWhite},
        {diagonal(640, 464), EntryMark::FullScreenAs, EntryMark::ShownWhite},
        {deep, EntryMark::None, EntryMark::None}, // how a board shows 256 colours is not known
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entryMark(c.picture, 6), c.at6);
        EXPECT_EQ(entryMark(c.picture, 15), c.at15);
        EXPECT_EQ(entryMark(c.picture, 4), EntryMark::None);
    }
}

} // namespace
} // namespace logowerk
