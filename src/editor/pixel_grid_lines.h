#pragma once
// The pixel grid of a zoomed picture: lines between its pixels, drawn over the blocks that
// scalePixels wrote, so that single pixels can be told apart while drawing.

#include "editor/view_geometry.h"

#include <cstddef>
#include <cstdint>

namespace logowerk {

// The fewest device pixels across a picture pixel at which the grid is drawn: with fewer, its
// lines would cover most of each pixel.
inline constexpr int MinPixelGridScale = 4;

// The grid line over a pixel of this colour (a packRgb value): darker on a light colour,
// lighter on a dark one, so that it shows on every colour.
[[nodiscard]] std::uint32_t pixelGridColour(std::uint32_t pixel);

// Draws the grid into a raster that scalePixels wrote from `from` at `scale`: the top row and
// the left column of device pixels of every picture pixel's block take pixelGridColour of the
// block's colour. Draws nothing below MinPixelGridScale.
void drawPixelGrid(Rect from, int scale, std::uint32_t* to, std::size_t toStride);

} // namespace logowerk
