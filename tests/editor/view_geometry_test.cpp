#include "editor/view_geometry.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

TEST(ViewGeometry, SizesOfBothVariantsInBothGridStates) {
    struct Case {
        LogoVariant variant;
        bool rasterOff;
        Size twips, area, drawn;
    };
    constexpr Case cases[] = {
        {LogoVariant::Tall, false, {2385, 2100}, {155, 136}, {154, 136}},
        {LogoVariant::Tall, true, {2120, 1950}, {137, 126}, {136, 126}},
        {LogoVariant::Short, false, {2385, 1440}, {155, 92}, {154, 91}},
        {LogoVariant::Short, true, {2120, 1320}, {137, 84}, {136, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.twips.width << "x" << c.twips.height);
        EXPECT_EQ(viewOuterTwips(c.variant, c.rasterOff), c.twips);
        EXPECT_EQ(drawingAreaSize(c.variant, c.rasterOff), c.area);
        EXPECT_EQ(drawnLogoSize(c.variant, c.rasterOff), c.drawn);
    }
}

TEST(ViewGeometry, PitchAndCellOrigins) {
    EXPECT_EQ(cellPitch(false), (Size{9, 15}));
    EXPECT_EQ(cellPitch(true), (Size{8, 14}));
    struct Case {
        CellPos cell;
        Point withGrid, withoutGrid;
    };
    constexpr Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}},        {{0, 1}, {10, 1}, {8, 0}},
        {{1, 0}, {1, 16}, {0, 14}},      {{8, 16}, {145, 121}, {128, 112}},
        {{5, 16}, {145, 76}, {128, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cell.row << "," << c.cell.column);
        EXPECT_EQ(cellOrigin(c.cell, false), c.withGrid);
        EXPECT_EQ(cellOrigin(c.cell, true), c.withoutGrid);
    }
}

TEST(ViewGeometry, CellsOfEachGrid) {
    struct Case {
        LogoVariant variant;
        CellPos cell;
        bool inGrid;
    };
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
