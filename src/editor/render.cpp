/*
 * Keeps a raster of packed pixels and draws the logo's glyph cells into it in the colours of their
 * attribute bytes. drawLogo writes straight along the pixel rows when its last cell fits the
 * buffer, and otherwise hands each cell to drawCell, which can clip. Both place cells by
 * cellOrigin, so the two paths agree on position. Neither resizes or clears the buffer, so it must
 * be given its size first.
 */
#include "editor/render.h"

#include "editor/glyph_line.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace logowerk {
namespace {

using detail::drawGlyphLine;

bool cellInside(Point origin, const PixelBuffer& buffer) {
    return origin.x >= 0 && origin.y >= 0 && origin.x + CellWidth <= buffer.width() &&
           origin.y + CellHeight <= buffer.height();
}

} // namespace

void PixelBuffer::reset(Size size, Rgb background) {
    size_ = size;
    // Pointers taken from row or data before this call may no longer be valid, as the vector can
    // move its storage.
    pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                   packRgb(background));
}

void PixelBuffer::fill(Rgb colour) {
    std::fill(pixels_.begin(), pixels_.end(), packRgb(colour));
}

Rgb PixelBuffer::rgb(int x, int y) const {
    const std::uint32_t p = pixel(x, y);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

CellColours logoCellColours(std::uint8_t attribute) {
    const TextAttribute decoded = decodeTextAttribute(attribute);
    return {LogoPalette[static_cast<std::size_t>(decoded.foreground)],
            LogoPalette[static_cast<std::size_t>(decoded.background)]};
}

void drawCell(const EpaImage& image, ViewOptions view, CellPos cell, CellColours colours,
              PixelBuffer& buffer) {
    const LogoVariant variant = view.variant;
    if (!cellInGrid(variant, cell))
        return;
    const Point origin = cellOrigin(cell, view.grid);
    const std::uint32_t on = packRgb(colours.on);
    const std::uint32_t off = packRgb(colours.off);
    // Cells are numbered row by row, so row 2, column 3 is cell 2 x 17 + 3 = 37.
    const std::uint8_t* glyph =
        image.data() + glyphByteOffset(variant, cell.row * CellsAcross + cell.column, 0);
    if (cellInside(origin, buffer)) {
        const std::size_t stride = static_cast<std::size_t>(buffer.width());
        std::uint32_t* out = buffer.row(origin.y) + origin.x;
        for (int line = 0; line < CellHeight; ++line, out += stride)
            drawGlyphLine(glyph[line], on, off, out);
        return;
    }
    // A view that still has the layout of an earlier redraw holds only part of the cell.
    for (int line = 0; line < CellHeight; ++line)
        for (int j = 0; j < CellWidth; ++j) {
            const int x = origin.x + j, y = origin.y + line;
            // setPixel does not check its range, and an x past the right edge would land in the
            // next row. Origins inside the grid are never negative, so the left and top need no
            // test.
            if (x < buffer.width() && y < buffer.height())
                buffer.setPixel(x, y, (glyph[line] & (0x80u >> j)) ? on : off);
        }
}

void drawLogo(const EpaImage& image, ViewOptions view, PixelBuffer& buffer) {
    const LogoVariant variant = view.variant;
    const CellGrid& grid = cellGrid(variant);
    const Size pitch = cellPitch(view.grid);
    // The last cell lies furthest right and down, so when it fits, the others do too: tall with
    // the grid it starts at (145, 121) and needs 153 x 135 pixels.
    if (!cellInside(cellOrigin({grid.cellsDown - 1, CellsAcross - 1}, view.grid), buffer)) {
        for (int r = 0; r < grid.cellsDown; ++r)
            for (int c = 0; c < CellsAcross; ++c)
                drawCell(image, view, {r, c},
                         logoCellColours(image[cellAttributeOffset(r * CellsAcross + c)]), buffer);
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(buffer.width());
    // Row by row across the picture rather than cell by cell, so that the writes run along
    // each pixel row.
    for (int r = 0; r < grid.cellsDown; ++r) {
        std::array<std::uint32_t, CellsAcross> on{};
        std::array<std::uint32_t, CellsAcross> off{};
        for (int c = 0; c < CellsAcross; ++c) {
            const CellColours colours =
                logoCellColours(image[cellAttributeOffset(r * CellsAcross + c)]);
            on[static_cast<std::size_t>(c)] = packRgb(colours.on);
            off[static_cast<std::size_t>(c)] = packRgb(colours.off);
        }
        const Point origin = cellOrigin({r, 0}, view.grid);
        const std::uint8_t* glyphs = image.data() + glyphByteOffset(variant, r * CellsAcross, 0);
        std::uint32_t* out = buffer.row(origin.y) + origin.x;
        for (int line = 0; line < CellHeight; ++line, out += stride)
            for (int c = 0; c < CellsAcross; ++c)
                drawGlyphLine(glyphs[c * CellHeight + line], on[static_cast<std::size_t>(c)],
                              off[static_cast<std::size_t>(c)], out + c * pitch.width);
    }
}

} // namespace logowerk
