/*
 * Checks which logo cell a pointer position falls on, and that painting a cell changes one
 * attribute byte and redraws that cell alone. A table drives most position checks, and two sweeps
 * cover the ranges that end at the last cell. The painting tests store the attribute in the image
 * first and then draw from that image into a pixel buffer, comparing both with copies or values
 * worked out separately.
 */
#include "editor/hit_test.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace logowerk {
namespace {

constexpr auto Tall = LogoVariant::Tall;
constexpr auto Short = LogoVariant::Short;
constexpr Grid Gaps = Grid::Shown;
constexpr Grid NoGrid = Grid::Off;
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct HitCase {
    double x, y;
    LogoVariant variant;
    Grid grid;
    std::optional<CellPos> hit; // row, column
    // GoogleTest finds this by the argument's type and uses it to name the position, variant and
    // grid state when a case fails.
    friend void PrintTo(const HitCase& c, std::ostream* out) {
        *out << "(" << c.x << ", " << c.y << ") " << (c.variant == Tall ? "tall" : "short")
             << (c.grid == NoGrid ? " grid off" : " grid shown");
    }
};

// The expected cells follow from a pitch of 9 x 15 pixels with the grid shown and 8 x 14 without
// it. For x 152 that gives 152 / 9 = column 16 with the grid, but 152 / 8 = 19, clamped to 16,
// without it. The limits are 17 * 9 = 153 across and 9 * 15 = 135 down, or 6 * 15 = 90 for the
// short logo, even when the grid is off.
const HitCase HitCases[] = {
    // right and bottom bounds, the same in both grid states
    {152, 0, Tall, Gaps, CellPos{0, 16}},
    {153, 0, Tall, Gaps, std::nullopt},
    {152.99, 0, Tall, Gaps, CellPos{0, 16}},
    {0, 134, Tall, Gaps, CellPos{8, 0}},
    {0, 135, Tall, Gaps, std::nullopt},
    {0, 89, Short, Gaps, CellPos{5, 0}},
    {0, 90, Short, Gaps, std::nullopt},
    {0, 134, Short, Gaps, std::nullopt},
    {153, 0, Tall, NoGrid, std::nullopt},
    {0, 135, Tall, NoGrid, std::nullopt},
    {0, 90, Short, NoGrid, std::nullopt},
    // a gap pixel counts with the cell to its right and below it
    {9, 15, Tall, Gaps, CellPos{1, 1}},
    {8.99, 14.99, Tall, Gaps, CellPos{0, 0}},
    {20, 40, Tall, Gaps, CellPos{2, 2}},
    // without the grid everything past the last cell clamps to it
    {128, 112, Tall, NoGrid, CellPos{8, 16}},
    {127, 111, Tall, NoGrid, CellPos{7, 15}},
    {152, 134, Tall, NoGrid, CellPos{8, 16}},
    {152, 89, Short, NoGrid, CellPos{5, 16}},
    {8, 14, Tall, NoGrid, CellPos{1, 1}},
    // no lower bound: left of and above the view clamps to column and row 0
    {-5, 40, Tall, Gaps, CellPos{2, 0}},
    {20, -0.5, Tall, Gaps, CellPos{0, 2}},
    {-1e300, -1e300, Short, NoGrid, CellPos{0, 0}},
    // not a position at all
    {Nan, 0, Tall, Gaps, std::nullopt},
    {0, Nan, Tall, Gaps, std::nullopt},
    {Inf, 0, Tall, Gaps, std::nullopt},
    {-Inf, 0, Tall, Gaps, std::nullopt},
    {0, -Inf, Short, NoGrid, std::nullopt},
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, FindsTheCellUnderThePointer) {
    const HitCase& c = GetParam();
    EXPECT_EQ(hitTest(c.x, c.y, {c.variant, c.grid}), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTestTable, ::testing::ValuesIn(HitCases));

TEST(HitTest, GridOffRangesAllGiveTheLastCell) {
    // Column 16 itself covers x 128 to 135; 136 to 152 would be columns 17 to 19 and are clamped.
    for (int x = 128; x <= 152; ++x)
        EXPECT_EQ(hitTest(x, 0, {Tall, NoGrid}), (CellPos{0, 16})) << x;
    for (int y = 112; y <= 134; ++y)
        EXPECT_EQ(hitTest(0, y, {Tall, NoGrid}), (CellPos{8, 0})) << y;
}

// Painting a cell: its attribute set in the image, then the cell drawn in that colour.
void paintCell(EpaImage& image, ViewOptions view, CellPos cell, std::uint8_t attribute,
               PixelBuffer& buffer) {
    // An attribute equal to the stored one makes setCellAttribute return false, and then nothing
    // is drawn.
    if (setCellAttribute(image, view.variant, cell, attribute))
        drawCell(image, view, cell, logoCellColours(attribute), buffer);
}

TEST(PaintCell, ChangesOneAttributeAndRedrawsOnlyThatCell) {
    struct Case {
        LogoVariant variant;
        Grid grid;
        CellPos cell;
        int attributeOffset;
    };
    // The offset is 2 header bytes plus row * 17 + column: cell {4, 5} gives 2 + 73 = 75.
    constexpr Case cases[] = {
        {Tall, Gaps, {4, 5}, 75},
        {Tall, NoGrid, {8, 16}, 154},
        {Short, Gaps, {5, 16}, 103},
        {Short, NoGrid, {0, 0}, 2},
    };
    constexpr Rgb Face{1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributeOffset);
        EpaImage image{};
        // The pattern must not put 3 at a tested offset, or the first setCellAttribute would
        // report no change; offset 75, for example, holds 2176 mod 256 = 128.
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 29 + 1);
        const EpaImage before = image;
        const ViewOptions view{c.variant, c.grid};
        PixelBuffer buffer(drawingAreaSize(view), Face);
        EXPECT_TRUE(setCellAttribute(image, c.variant, c.cell, 3));
        EXPECT_FALSE(setCellAttribute(image, c.variant, c.cell, 3)); // nothing new
        paintCell(image, view, c.cell, 9, buffer);                   // the last colour wins

        EpaImage expected = before;
        expected[static_cast<std::size_t>(c.attributeOffset)] = 9;
        EXPECT_EQ(image, expected);

        const Point origin = cellOrigin(c.cell, c.grid);
        const int first = glyphByteOffset(c.variant, c.cell.row * 17 + c.cell.column, 0);
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x) {
                // j and i are the pixel's place inside the cell. Bit 0x80 is the leftmost pixel,
                // set bits take the colour and clear bits are black, while pixels outside the cell
                // must keep Face.
                const int j = x - origin.x, i = y - origin.y;
                Rgb want = Face;
                if (j >= 0 && j < 8 && i >= 0 && i < 14)
                    want = (before[static_cast<std::size_t>(first + i)] & (0x80 >> j))
                               ? LogoPalette[9]
                               : Rgb{0, 0, 0};
                ASSERT_EQ(buffer.rgb(x, y), want) << x << "," << y;
            }
    }
}

TEST(PaintCell, CellsOutsideTheGridChangeNothing) {
    struct Case {
        LogoVariant variant;
        CellPos cell;
    };
    // Without a range check these would hit other bytes: short {6, 0} gives offset 2 + 102 = 104,
    // the first glyph byte, and {0, 17} gives the attribute of cell {1, 0}.
    constexpr Case cases[] = {
        {Short, {6, 0}}, {Tall, {9, 0}}, {Tall, {0, 17}}, {Tall, {-1, 0}}, {Tall, {0, -1}},
    };
    for (const Case& c : cases) {
        EpaImage image{};
        PixelBuffer buffer(drawingAreaSize({Tall, Gaps}), Rgb{1, 2, 3});
        const PixelBuffer untouched = buffer;
        EXPECT_FALSE(setCellAttribute(image, c.variant, c.cell, 3));
        drawCell(image, {c.variant, Gaps}, c.cell, logoCellColours(3), buffer);
        EXPECT_EQ(image, EpaImage{}) << c.cell.row << "," << c.cell.column;
        EXPECT_TRUE(std::equal(buffer.data(), buffer.data() + 155 * 136, untouched.data()));
    }
}

TEST(PaintCell, ACellReachingPastTheViewIsStillRecoloured) {
    EpaImage image{};
    image[glyphByteOffset(Tall, 152, 0)] = 0xFF;
    // The buffer is deliberately sized for the view without the grid but painted with the grid's
    // origins, so drawing has to clip while the attribute is still stored.
    PixelBuffer buffer(drawingAreaSize({Tall, NoGrid}), Rgb{1, 2, 3}); // 137 x 126
    paintCell(image, {Tall, Gaps}, {8, 16}, 12, buffer); // covers x 145 to 152: outside
    EXPECT_EQ(image[cellAttributeOffset(152)], 12);
    paintCell(image, {Tall, Gaps}, {8, 15}, 12, buffer); // x 136 to 143, y 121 to 134
    EXPECT_EQ(image[cellAttributeOffset(151)], 12);
    EXPECT_EQ(buffer.rgb(136, 121), (Rgb{0, 0, 0}));
    EXPECT_EQ(buffer.rgb(135, 121), (Rgb{1, 2, 3}));
}

} // namespace
} // namespace logowerk
