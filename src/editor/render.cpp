#include "editor/render.h"

#include <algorithm>
#include <cassert>

namespace logowerk {

void PixelBuffer::reset(Size size, Rgb background) {
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                   packRgb(background));
}

void PixelBuffer::fill(Rgb colour) { std::fill(pixels_.begin(), pixels_.end(), packRgb(colour)); }

Rgb PixelBuffer::rgb(int x, int y) const {
    const std::uint32_t p = pixel(x, y);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

void drawCell(const EpaImage& image, LogoVariant variant, bool rasterOff, CellPos cell,
              Rgb foreground, PixelBuffer& buffer) {
    const Point origin = cellOrigin(cell, rasterOff);
    assert(origin.x + CellWidth <= buffer.width() && origin.y + CellHeight <= buffer.height());
    const std::uint32_t on = packRgb(foreground);
    const std::uint32_t off = packRgb(LogoPalette[0]);
    const int first = glyphByteOffset(variant, cell.row * CellsAcross + cell.column, 0);
    for (int line = 0; line < CellHeight; ++line) {
        const std::uint8_t bits = image[static_cast<std::size_t>(first + line)];
        std::uint32_t* out = buffer.row(origin.y + line) + origin.x;
        for (int j = 0; j < CellWidth; ++j)
            out[j] = (bits & (0x80u >> j)) ? on : off;
    }
}

void drawLogo(const EpaImage& image, LogoVariant variant, bool rasterOff, PixelBuffer& buffer) {
    const CellGrid& grid = cellGrid(variant);
    for (int r = 0; r < grid.cellsDown; ++r)
        for (int c = 0; c < CellsAcross; ++c) {
            const std::uint8_t attribute = image[cellAttributeOffset(r * CellsAcross + c)];
            drawCell(image, variant, rasterOff, {r, c}, attributeColour(attribute), buffer);
        }
}

} // namespace logowerk
