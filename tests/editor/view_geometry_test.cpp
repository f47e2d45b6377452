/*
 * Checks the arithmetic that places the logo's cells in the view: overall sizes, the step from
 * cell to cell, cell origins, and which cells belong to a variant. The tables state results for
 * both grid states, so a change to a gap or a cell size shows in several of them.
 */
#include "editor/view_geometry.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

TEST(ViewGeometry, SizesOfBothVariantsInBothGridStates) {
    struct Case {
        LogoVariant variant;
        Grid grid;
        Size twips, area, drawn;
    };
    // The drawn size follows from the cells: 17 x 9 + 1 = 154 wide with the grid and 17 x 8 = 136
    // without. The area can be one pixel larger.
    constexpr Case cases[] = {
        {LogoVariant::Tall, Grid::Shown, {2385, 2100}, {155, 136}, {154, 136}},
        {LogoVariant::Tall, Grid::Off, {2120, 1950}, {137, 126}, {136, 126}},
        {LogoVariant::Short, Grid::Shown, {2385, 1440}, {155, 92}, {154, 91}},
        {LogoVariant::Short, Grid::Off, {2120, 1320}, {137, 84}, {136, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.twips.width << "x" << c.twips.height);
        EXPECT_EQ(viewOuterTwips({c.variant, c.grid}), c.twips);
        EXPECT_EQ(drawingAreaSize({c.variant, c.grid}), c.area);
        EXPECT_EQ(drawnLogoSize({c.variant, c.grid}), c.drawn);
    }
}

TEST(ViewGeometry, PitchAndCellOrigins) {
    EXPECT_EQ(cellPitch(Grid::Shown), (Size{9, 15}));
    EXPECT_EQ(cellPitch(Grid::Off), (Size{8, 14}));
    struct Case {
        CellPos cell;
        Point withGrid, withoutGrid;
    };
    // Cells are written row first but points x first: {1, 0} lies at x 1, y 16 with the grid.
    constexpr Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}},        {{0, 1}, {10, 1}, {8, 0}},
        {{1, 0}, {1, 16}, {0, 14}},      {{8, 16}, {145, 121}, {128, 112}},
        {{5, 16}, {145, 76}, {128, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cell.row << "," << c.cell.column);
        EXPECT_EQ(cellOrigin(c.cell, Grid::Shown), c.withGrid);
        EXPECT_EQ(cellOrigin(c.cell, Grid::Off), c.withoutGrid);
    }
}

TEST(ViewGeometry, CellsOfEachGrid) {
    struct Case {
        LogoVariant variant;
        CellPos cell;
        bool inGrid;
    };
    // Both variants have 17 columns; the tall one has 9 rows, the short one 6, so row 6 is already
    // outside it.
    constexpr Case cases[] = {
        {LogoVariant::Tall, {0, 0}, true},   {LogoVariant::Tall, {8, 16}, true},
        {LogoVariant::Tall, {9, 0}, false},  {LogoVariant::Tall, {0, 17}, false},
        {LogoVariant::Tall, {-1, 0}, false}, {LogoVariant::Tall, {0, -1}, false},
        {LogoVariant::Short, {5, 16}, true}, {LogoVariant::Short, {6, 16}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellInGrid(c.variant, c.cell), c.inGrid) << c.cell.row << "," << c.cell.column;
}

} // namespace
} // namespace logowerk
