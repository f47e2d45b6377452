/*
 * Maps a pointer position to a logo cell and writes a cell's attribute into the image; both reject
 * bad input before they compute an index.
 */
#include "editor/hit_test.h"

#include <algorithm>
#include <cmath>

namespace logowerk {

std::optional<CellPos> hitTest(double x, double y, ViewOptions view) {
    // NaN would slip through the comparisons below and reach the integer casts.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const CellGrid& grid = cellGrid(view.variant);
    const double maxX = CellsAcross * (CellWidth + 1) - 1;     // 152
    const double maxY = grid.cellsDown * (CellHeight + 1) - 1; // 134 or 89
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    if (fx > maxX || fy > maxY)
        return std::nullopt;
    const Size pitch = cellPitch(view.grid);
    // Clamp before converting so that huge negative values cannot overflow an int.
    const double column = std::clamp(std::floor(x / pitch.width), 0.0, double(CellsAcross - 1));
    // The bounds above assume grid lines, so a smaller pitch can overshoot: at pitch 8, x = 150
    // gives column 18, clamped to 16.
    const double row = std::clamp(std::floor(y / pitch.height), 0.0, double(grid.cellsDown - 1));
    return CellPos{static_cast<int>(row), static_cast<int>(column)};
}

bool setCellAttribute(EpaImage& image, LogoVariant variant, CellPos cell, std::uint8_t attribute) {
    // Checked first because column 17 of row 0 would otherwise address row 1, column 0.
    if (!cellInGrid(variant, cell))
        return false;
    std::uint8_t& stored = image[cellAttributeOffset(cell.row * CellsAcross + cell.column)];
    if (stored == attribute)
        return false;
    stored = attribute;
    return true;
}

} // namespace logowerk
