#pragma once
// Which cell the pointer is on, and painting one cell.

#include "editor/render.h"

#include <optional>

namespace logowerk {

// The cell under view pixel (x, y): nullopt when floor(x) > 152 or floor(y) > 134 (tall) or
// 89 (short), whatever the grid; otherwise floor(x / p), floor(y / q) clamped to the grid.
// There is no lower bound: negative coordinates clamp to column or row 0.
std::optional<CellPos> hitTest(double x, double y, LogoVariant variant, bool rasterOff);

// Recolours a cell: draws it in the colour of paletteIndex and stores the index as the
// cell's attribute; the drawing is clipped to the buffer as drawCell does. Changes nothing
// unless paletteIndex is 0 to 15 and the cell is one of the variant's cells.
void paintCell(EpaImage& image, LogoVariant variant, bool rasterOff, CellPos cell, int paletteIndex,
               PixelBuffer& buffer);

// The same with a whole attribute byte, background and blink bits included: the byte is
// stored as it is and the cell drawn as the view draws it (logoCellColours).
void paintCellAttribute(EpaImage& image, LogoVariant variant, bool rasterOff, CellPos cell,
                        std::uint8_t attribute, PixelBuffer& buffer);

} // namespace logowerk
