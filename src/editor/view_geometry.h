#pragma once
// Cell geometry of the logo view for both grid states.

#include "logo/logo_variant.h"

namespace logowerk {

struct CellPos {
    int row = 0;
    int column = 0;
    friend constexpr bool operator==(CellPos, CellPos) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// A rectangle of pixels: its top-left pixel and its size.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Point p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// The smallest rectangle holding both; an empty one counts as nothing.
Rect united(Rect a, Rect b);

// Whether a view shows the one-pixel gaps between the cells (the grid) or draws them closed up.
enum class Grid { Shown, Off };

// How a view lays the logo out: the variant's cells and the grid between them.
struct ViewOptions {
    LogoVariant variant = LogoVariant::Tall;
    Grid grid = Grid::Shown;
    friend constexpr bool operator==(ViewOptions, ViewOptions) = default;
};

// Whether cell is one of the variant's cells: row 0 to 8 (tall) or 5 (short), column 0 to 16.
bool cellInGrid(LogoVariant variant, CellPos cell);

// Cell pitch: (9, 15) with the grid shown, (8, 14) without.
Size cellPitch(Grid grid);

// Top-left pixel of a cell: (9c + 1, 15r + 1) with the grid, (8c, 14r) without.
Point cellOrigin(CellPos cell, Grid grid);

// The view's drawing area in pixels: 155 x 136 / 137 x 126 tall, 155 x 92 / 137 x 84 short.
Size drawingAreaSize(ViewOptions view);

// The drawn logo including the outer gap lines: 154 x 136 / 136 x 126, 154 x 91 / 136 x 84.
Size drawnLogoSize(ViewOptions view);

// The view's outer size with its 2-pixel sunken border, in twips (15 per pixel).
Size viewOuterTwips(ViewOptions view);

} // namespace logowerk
