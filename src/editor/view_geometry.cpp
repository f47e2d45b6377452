/*
 * Computes where the logo's cells lie and how large the view around them is, from the variant and
 * the grid state, and joins rectangles. cellOrigin builds on cellPitch, while drawingAreaSize
 * works back from the fixed outer sizes in viewOuterTwips.
 */
#include "editor/view_geometry.h"

#include <algorithm>

namespace logowerk {

inline constexpr int BorderPixels = 2;
inline constexpr int TwipsPerPixel = 15;

Rect united(Rect a, Rect b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    // Right and bottom are one past the last pixel, so subtracting left and top gives the size
    // directly.
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool cellInGrid(LogoVariant variant, CellPos cell) {
    return cell.row >= 0 && cell.row < cellGrid(variant).cellsDown && cell.column >= 0 &&
           cell.column < CellsAcross;
}

Size cellPitch(Grid grid) {
    return grid == Grid::Off ? Size{CellWidth, CellHeight} : Size{CellWidth + 1, CellHeight + 1};
}

Point cellOrigin(CellPos cell, Grid grid) {
    const Size pitch = cellPitch(grid);
    const int gap = grid == Grid::Off ? 0 : 1;
    return {pitch.width * cell.column + gap, pitch.height * cell.row + gap};
}

Size drawnLogoSize(ViewOptions view) {
    const int rows = cellGrid(view.variant).cellsDown;
    if (view.grid == Grid::Off)
        return {PictureWidth, rows * CellHeight};
    // The extra 1 closes the grid with a last gap line: 17 x 9 + 1 = 154 wide.
    return {CellsAcross * (CellWidth + 1) + 1, rows * (CellHeight + 1) + 1};
}

Size viewOuterTwips(ViewOptions view) {
    const bool tall = view.variant == LogoVariant::Tall;
    if (view.grid == Grid::Off)
        return tall ? Size{2120, 1950} : Size{2120, 1320};
    return tall ? Size{2385, 2100} : Size{2385, 1440};
}

Size drawingAreaSize(ViewOptions view) {
    const Size outer = viewOuterTwips(view);
    // Whole division drops the remainder: 2120 / 15 gives 141, and 4 less for the borders leaves
    // 137.
    return {outer.width / TwipsPerPixel - 2 * BorderPixels,
            outer.height / TwipsPerPixel - 2 * BorderPixels};
}

} // namespace logowerk
