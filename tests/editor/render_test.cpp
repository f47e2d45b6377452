/*
 * Draws made logos into a pixel buffer and compares the result with pictures written as rows of
 * characters, with rectangles worked out by hand, or with a second calculation of the colours.
 * Image builders set attributes and glyph bytes in an otherwise zeroed logo. The view options give
 * the buffer its size and tell the drawing where the cells lie. Buffers start out filled with
 * Face, so a pixel still in that colour was not drawn. Whole logos and single cells are drawn by
 * separate calls, and the tests hold both to the same result.
 */
#include "editor/hit_test.h"
#include "editor/render.h"
#include "pixel_grid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace logowerk {
namespace {

using testing::Legend;
using testing::pixelsAre;

constexpr Rgb Face{1, 2, 3}; // the view's background; no palette colour

// The view's layout for a variant with the grid shown or, rasterOff, closed up.
constexpr ViewOptions layout(LogoVariant variant, bool rasterOff) {
    return {variant, rasterOff ? Grid::Off : Grid::Shown};
}
// Characters used in expected rows need an entry, since pixelsAre looks them up with at(), which
// throws otherwise. Red stands in no expected row; it is there so that a clear pixel of
// cornerImage's cell 2 would print as R and not as a question mark.
const Legend Colours = {{'.', Face},          {'K', {0, 0, 0}},   {'W', {255, 255, 255}},
                        {'Y', {255, 255, 0}}, {'R', {255, 0, 0}}, {'D', {128, 128, 128}}};

// Glyph bytes start at a place that depends on the variant, so it must be passed here; the
// attribute offset needs only the cell.
int glyphAt(LogoVariant variant, int cell, int line) {
    return glyphByteOffset(variant, cell, line);
}

// Cell 0 yellow with its corner pixels set, cell 1 white and full on its first line, cell 2
// full with the attribute 200: dark grey (8) on red (4), blinking.
EpaImage cornerImage(LogoVariant variant) {
    EpaImage image{};
    image[cellAttributeOffset(0)] = 14;
    image[cellAttributeOffset(1)] = 15;
    image[cellAttributeOffset(2)] = 200;
    image[glyphAt(variant, 0, 0)] = 0x80;
    image[glyphAt(variant, 0, 1)] = 0x01;
    image[glyphAt(variant, 1, 0)] = 0xFF;
    for (int line = 0; line < 14; ++line)
        image[glyphAt(variant, 2, line)] = 0xFF;
    return image;
}

TEST(DrawLogo, TopLeftCornerWithTheGridShown) {
    for (LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
        PixelBuffer buffer(drawingAreaSize(layout(variant, false)), Face);
        drawLogo(cornerImage(variant), layout(variant, false), buffer);
        // Row 0 and column 0 are the outer gap. Cell 0 covers x 1 to 8, the gap is x 9, cell 1
        // covers 10 to 17, and x 19 is the first pixel of cell 2.
        EXPECT_TRUE(pixelsAre(buffer, 0, 0,
                              {
                                  "....................",
                                  ".YKKKKKKK.WWWWWWWW.D",
                                  ".KKKKKKKY.KKKKKKKK.D",
                                  ".KKKKKKKK.KKKKKKKK.D",
                              },
                              Colours));
    }
}

TEST(DrawLogo, TopLeftCornerWithoutTheGrid) {
    for (LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
        PixelBuffer buffer(drawingAreaSize(layout(variant, true)), Face);
        drawLogo(cornerImage(variant), layout(variant, true), buffer);
        // Closed up, cell 1 starts at x 8 and cell 2 at x 16, so the 18 characters end two pixels
        // into cell 2.
        EXPECT_TRUE(pixelsAre(buffer, 0, 0,
                              {
                                  "YKKKKKKKWWWWWWWWDD",
                                  "KKKKKKKYKKKKKKKKDD",
                                  "KKKKKKKKKKKKKKKKDD",
                              },
                              Colours));
    }
}

// A cell shows its attribute as the board does: set pixels in the colour of bits 0-3, clear
// pixels in the background of bits 4-6, and a blinking cell (bit 7) as in its visible phase.
// Values 0 to 15 are their colour on black. (A value above 15 used to be drawn black
// throughout, which showed black where the board shows colour.)
TEST(DrawLogo, AttributesGiveForegroundAndBackground) {
    struct Case {
        std::uint8_t attribute;
        int on;  // LogoPalette index of set pixels
        int off; // ... of clear pixels
    };
    // 0x9E is 1001 1110 in binary: the low four bits give 14, bits 4 to 6 give 1, and bit 7
    // changes neither. 0xC8 gives 8 on 4 in the same way.
    constexpr Case cases[] = {
        {0x00, 0, 0},  {0x07, 7, 0},  {0x0E, 14, 0}, {0x0F, 15, 0}, {0x10, 0, 1},
        {0x1E, 14, 1}, {0x4F, 15, 4}, {0x70, 0, 7},  {0x7F, 15, 7}, {0x80, 0, 0},
        {0x8E, 14, 0}, {0x9E, 14, 1}, {0xC8, 8, 4},  {0xF4, 4, 7},  {0xFF, 15, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        for (const bool rasterOff : {false, true}) {
            // Cell (1, 2): its left half set on every line, its right half clear.
            const int k = 17 + 2;
            EpaImage image{};
            image[cellAttributeOffset(k)] = c.attribute;
            for (int line = 0; line < 14; ++line)
                image[glyphAt(LogoVariant::Tall, k, line)] = 0xF0;
            const ViewOptions view = layout(LogoVariant::Tall, rasterOff);
            PixelBuffer buffer(drawingAreaSize(view), Face);
            drawLogo(image, view, buffer);
            const Point origin = cellOrigin({1, 2}, view.grid);
            const Rgb on = LogoPalette[static_cast<std::size_t>(c.on)];
            const Rgb off = LogoPalette[static_cast<std::size_t>(c.off)];
            // 0xF0 sets columns 0 to 3 and clears 4 to 7. Looking at both ends of each half, on
            // the first and last line, catches a shift by one pixel.
            for (const int line : {0, 13}) {
                EXPECT_EQ(buffer.rgb(origin.x, origin.y + line), on);
                EXPECT_EQ(buffer.rgb(origin.x + 3, origin.y + line), on);
                EXPECT_EQ(buffer.rgb(origin.x + 4, origin.y + line), off);
                EXPECT_EQ(buffer.rgb(origin.x + 7, origin.y + line), off);
            }
            // Setting the attribute of a cell and drawing that cell draws it the same way.
            PixelBuffer painted(drawingAreaSize(view), Face);
            // The logo is first drawn with the cell all black, then only that cell is redrawn.
            // Comparing the whole buffers shows that drawCell replaced the old colours fully and
            // touched nothing outside the cell.
            image[cellAttributeOffset(k)] = 0;
            drawLogo(image, view, painted);
            setCellAttribute(image, LogoVariant::Tall, {1, 2}, c.attribute);
            drawCell(image, view, {1, 2}, logoCellColours(c.attribute), painted);
            for (int y = 0; y < buffer.height(); ++y)
                for (int x = 0; x < buffer.width(); ++x)
                    ASSERT_EQ(painted.pixel(x, y), buffer.pixel(x, y)) << x << "," << y;
        }
    }
}

// The rectangle of pixels that are neither background nor black.
struct Box {
    // The start values are inside out, so the first coloured pixel replaces all four. If there is
    // none, the result equals Box{}, which the test of cells outside the grid relies on.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    friend bool operator==(const Box&, const Box&) = default;
};

Box colouredBox(const PixelBuffer& buffer) {
    Box box;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            const Rgb c = buffer.rgb(x, y);
            if (c == Face || c == Rgb{0, 0, 0})
                continue;
            // Right and bottom are the last coloured pixels, not one past them: a cell eight
            // pixels wide from x 145 ends at 152.
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    return box;
}

TEST(DrawLogo, LastCellCoversItsRectangle) {
    struct Case {
        LogoVariant variant;
        bool rasterOff;
        Box box;
    };
    // The last tall cell is row 8, column 16: with the grid its left is 16 x 9 + 1 = 145 and its
    // top 8 x 15 + 1 = 121. The short logo ends with row 5, so its top is 5 x 15 + 1 = 76.
    constexpr Case cases[] = {
        {LogoVariant::Tall, false, {145, 121, 152, 134}},
        {LogoVariant::Tall, true, {128, 112, 135, 125}},
        {LogoVariant::Short, false, {145, 76, 152, 89}},
        {LogoVariant::Short, true, {128, 70, 135, 83}},
    };
    for (const Case& c : cases) {
        const int last = cellGrid(c.variant).cellCount - 1;
        EpaImage image{};
        // The colour must not be black, or colouredBox would pass over the cell. The other cells
        // have attribute 0 and stay black, so only this one counts.
        image[cellAttributeOffset(last)] = 12;
        for (int line = 0; line < 14; ++line)
            image[glyphAt(c.variant, last, line)] = 0xFF;
        PixelBuffer buffer(drawingAreaSize(layout(c.variant, c.rasterOff)), Face);
        drawLogo(image, layout(c.variant, c.rasterOff), buffer);
        EXPECT_EQ(colouredBox(buffer), c.box) << c.box.left << "," << c.box.top;
    }
}

// A logo whose every glyph byte and attribute differ from their neighbours; some attributes
// lie above 15.
EpaImage patternedImage(LogoVariant variant) {
    EpaImage image{};
    const CellGrid& grid = cellGrid(variant);
    // Multiples of 3 reach attributes with a background: k = 6 gives 30, or 0x1E, which is 14 on
    // 1. Larger products wrap at 256, so k = 54 gives 270 - 256 = 14.
    for (int k = 0; k < grid.cellCount; ++k)
        image[cellAttributeOffset(k)] = static_cast<std::uint8_t>(k % 3 == 0 ? k * 5 : k % 16);
    // Adjacent glyph bytes differ by 37 modulo 256, and the same line of the next cell, 14 bytes
    // on, by 518 modulo 256 = 6. A glyph read one line or one cell off therefore shows.
    for (int i = grid.glyphOffset; i < grid.trailerOffset; ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

// The leading colons are needed: inside logowerk a plain testing means logowerk::testing. The flag
// in the tuple is rasterOff, so true means no grid.
class DrawLogoSweep : public ::testing::TestWithParam<std::tuple<LogoVariant, bool>> {};

// Every pixel of the drawing area, worked out backwards from the pixel to its cell.
TEST_P(DrawLogoSweep, EveryPixelIsItsCellsBitOrTheUntouchedBackground) {
    const auto [variant, rasterOff] = GetParam();
    const EpaImage image = patternedImage(variant);
    PixelBuffer buffer(drawingAreaSize(layout(variant, rasterOff)), Face);
    drawLogo(image, layout(variant, rasterOff), buffer);
    const int rows = cellGrid(variant).cellsDown;
    const int pitchX = rasterOff ? 8 : 9, pitchY = rasterOff ? 14 : 15, gap = rasterOff ? 0 : 1;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            // The gap comes before the cell's pixels, so j is -1 on a gap line: x 18 gives c = 2
            // and j = -1, x 19 gives j = 0.
            const int c = x / pitchX, j = x % pitchX - gap;
            const int r = y / pitchY, i = y % pitchY - gap;
            Rgb expected = Face;
            // The drawing area reaches past the last cell, where c is 17 or r equals rows; those
            // pixels must keep Face. Testing j here also keeps the shift below from a negative
            // count.
            if (c < 17 && r < rows && j >= 0 && i >= 0) {
                const int k = r * 17 + c;
                const std::uint8_t a = image[cellAttributeOffset(k)];
                const bool set = image[glyphAt(variant, k, i)] & (0x80 >> j);
                expected = set ? LogoPalette[a & 0x0F] : LogoPalette[(a >> 4) & 0x07];
            }
            ASSERT_EQ(buffer.rgb(x, y), expected) << "pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    BothHeightsBothGrids, DrawLogoSweep,
    ::testing::Combine(::testing::Values(LogoVariant::Tall, LogoVariant::Short), ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest needs a distinct name for each combination, made of letters, digits and
        // underscores.
        return std::string(std::get<0>(info.param) == LogoVariant::Tall ? "Tall" : "Short") +
               (std::get<1>(info.param) ? "GridOff" : "GridShown");
    });

TEST(DrawLogo, EmptyLogoDrawsEveryCellBlack) {
    PixelBuffer buffer(drawingAreaSize(layout(LogoVariant::Tall, false)), Face);
    drawLogo(EpaImage{}, layout(LogoVariant::Tall, false), buffer);
    // The region starts two pixels left of the last cell: x 143 ends the cell before, 144 is a
    // gap, 145 to 152 are the last cell, and 153 and 154 lie beyond it. Row 135 is the closing gap
    // line.
    EXPECT_TRUE(
        pixelsAre(buffer, 143, 133, {"K.KKKKKKKK..", "K.KKKKKKKK..", "............"}, Colours));
}

TEST(DrawCell, DrawsOnlyItsOwnPixelsInTheGivenColours) {
    constexpr Rgb Odd{9, 99, 199}; // any colours, not only palette ones
    constexpr Rgb Even{7, 77, 177};
    EpaImage image{};
    const CellPos cell{2, 3};
    const int k = 2 * 17 + 3;
    image[cellAttributeOffset(k)] = 4; // ignored: the colour is given
    for (int line = 0; line < 14; ++line)
        image[glyphAt(LogoVariant::Tall, k, line)] = static_cast<std::uint8_t>(0x80 >> (line % 8));
    for (bool rasterOff : {false, true}) {
        PixelBuffer buffer(drawingAreaSize(layout(LogoVariant::Tall, rasterOff)), Face);
        drawCell(image, layout(LogoVariant::Tall, rasterOff), cell, {Odd, Even}, buffer);
        const Point origin = cellOrigin(cell, layout(LogoVariant::Tall, rasterOff).grid);
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x) {
                const int j = x - origin.x, i = y - origin.y;
                const bool inside = j >= 0 && j < 8 && i >= 0 && i < 14;
                const Rgb expected = !inside ? Face : j == i % 8 ? Odd : Even;
                ASSERT_EQ(buffer.rgb(x, y), expected) << x << "," << y << " off " << rasterOff;
            }
    }
}

TEST(DrawLogo, ASmallerViewShowsTheTopLeftPartOfTheFullPicture) {
    // After Alt+F5 or a bitmap of the other height the view keeps its old size.
    struct Case {
        LogoVariant variant;
        bool rasterOff;
        Size view;
    };
    // The first three are sizes of other layouts: the tall logo without its grid, the short one
    // with it, and the short one without. The last cuts through cell 2 (x 16 to 23) and ends at
    // the fifth glyph line.
    constexpr Case cases[] = {
        {LogoVariant::Tall, false, {137, 126}},
        {LogoVariant::Tall, false, {155, 92}},
        {LogoVariant::Short, false, {137, 84}},
        {LogoVariant::Tall, true, {20, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.view.width << "x" << c.view.height);
        const EpaImage image = patternedImage(c.variant);
        PixelBuffer full(drawingAreaSize(layout(c.variant, c.rasterOff)), Face);
        drawLogo(image, layout(c.variant, c.rasterOff), full);
        PixelBuffer part(c.view, Face);
        drawLogo(image, layout(c.variant, c.rasterOff), part);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                ASSERT_EQ(part.pixel(x, y), full.pixel(x, y)) << x << "," << y;
    }
}

TEST(DrawCell, CellsOutsideTheGridDrawNothing) {
    EpaImage image{};
    // With all bits set, a cell read from a wrong place would still leave coloured pixels.
    std::fill(image.begin(), image.end(), 0xFF);
    struct Case {
        LogoVariant variant;
        CellPos cell;
    };
    constexpr Case cases[] = {{LogoVariant::Short, {6, 0}},
                              {LogoVariant::Tall, {9, 0}},
                              {LogoVariant::Tall, {0, 17}},
                              {LogoVariant::Tall, {-1, 0}},
                              {LogoVariant::Tall, {0, -1}}};
    for (const Case& c : cases) {
        // The buffer is larger than either logo, so its edge does not hide a cell drawn below or
        // right of the grid: row 9 would start at y = 136. Both colours passed are ones
        // colouredBox counts.
        PixelBuffer buffer({400, 400}, Face);
        drawCell(image, layout(c.variant, false), c.cell, {{255, 255, 255}, {255, 0, 0}}, buffer);
        EXPECT_EQ(colouredBox(buffer), Box{}) << c.cell.row << "," << c.cell.column;
    }
}

} // namespace
} // namespace logowerk
