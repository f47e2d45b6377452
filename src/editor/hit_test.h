#pragma once
// Which cell the pointer is on, and the attribute that painting a cell gives it.

#include "editor/render.h"

#include <cstdint>
#include <optional>

namespace logowerk {

// The cell under view pixel (x, y): nullopt when floor(x) > 152 or floor(y) > 134 (tall) or
// 89 (short), whatever the grid; otherwise floor(x / p), floor(y / q) clamped to the grid.
// There is no lower bound: negative coordinates clamp to column or row 0.
[[nodiscard]] std::optional<CellPos> hitTest(double x, double y, ViewOptions view);

// Stores a whole attribute byte (colour, background and blink bits as they are) as the
// attribute of one of the variant's cells. Returns whether the image changed: false for a
// cell outside the variant's grid, or one that had the attribute already. Draws nothing:
// the views draw the cell with drawCell in logoCellColours(attribute).
bool setCellAttribute(EpaImage& image, LogoVariant variant, CellPos cell, std::uint8_t attribute);

} // namespace logowerk
