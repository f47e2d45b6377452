/*
 * Turns the bytes of an EPA file into an array of text cells and paints those cells as pixels.
 * postTextScreen resolves the file offsets and fills the array, so the drawing functions need
 * neither the file nor the board generation. drawTextScreen gives the buffer its size and paints
 * everything; drawTextCell repaints one cell in place and never resizes, so it has to come after.
 * Both paint the first pixel row of each glyph line and copy it down for larger scales.
 */
#include "editor/board_screen.h"

#include "editor/glyph_line.h"

#include <algorithm>

namespace logowerk {
namespace {

// Reads past the end give 0, so a truncated file yields blank glyph lines and attribute 0 instead
// of an out-of-range access.
std::uint8_t byteAt(std::span<const std::uint8_t> file, std::size_t offset) {
    return offset < file.size() ? file[offset] : std::uint8_t{0};
}

bool onScreen(CellPos cell) {
    return cell.row >= 0 && cell.row < ScreenRows && cell.column >= 0 &&
           cell.column < ScreenColumns;
}

TextCell cellFromFile(std::span<const std::uint8_t> file, std::size_t glyphOffset,
                      std::uint8_t attribute) {
    TextCell cell;
    cell.attribute = attribute;
    for (int line = 0; line < CellHeight; ++line)
        cell.glyph[static_cast<std::size_t>(line)] = byteAt(file, glyphOffset + std::size_t(line));
    return cell;
}

struct PackedColours {
    std::uint32_t on;
    std::uint32_t off;
};

PackedColours packedColours(const TextCell& cell, BlinkPhase phase) {
    const CellColours colours = textCellColours(cell.attribute, phase);
    return {packRgb(colours.on), packRgb(colours.off)};
}

// Writes one glyph line of a cell as 8 x scale pixels of one pixel row.
inline void drawScaledLine(std::uint8_t bits, PackedColours colours, int scale,
                           std::uint32_t* out) {
    if (scale == 1) {
        detail::drawGlyphLine(bits, colours.on, colours.off, out);
        return;
    }
    // No pixel of the line can differ here, so one fill covers the whole width.
    if (bits == 0 || colours.on == colours.off) {
        std::fill_n(out, CellWidth * scale, colours.off);
        return;
    }
    // Bit 7 is the leftmost pixel: bits 0xC0 at scale 3 give 6 pixels of the on colour, then 18 of
    // the off colour.
    for (int j = 0; j < CellWidth; ++j, out += scale)
        std::fill_n(out, scale, (bits & (0x80u >> j)) ? colours.on : colours.off);
}

// Copies the first pixel row of a block of `scale` rows onto the others.
inline void repeatRow(PixelBuffer& buffer, int y, int x, int width, int scale) {
    // The row at y must be drawn already; at scale 1 nothing is copied.
    const std::uint32_t* first = buffer.row(y) + x;
    for (int copy = 1; copy < scale; ++copy)
        std::copy_n(first, width, buffer.row(y + copy) + x);
}

} // namespace

// Each count is one byte, so the product is at most 255 * 255 = 65025 and the offsets built on it
// cannot overflow.
BoardLogoLayout boardLogoLayout(std::span<const std::uint8_t> file) {
    return {byteAt(file, 0), byteAt(file, 1)};
}

std::optional<int> boardLogoCellAt(const BoardLogoLayout& layout, Point p,
                                   BoardGeneration generation) {
    const Point origin = logoScreenOrigin(generation);
    // Points left of or above the origin must be dropped before the divisions, which round toward
    // zero: 5 pixels too far left would give -5 / 8 = 0 and pass as column 0.
    if (p.x < origin.x || p.y < origin.y || p.x >= ScreenSize.width || p.y >= ScreenSize.height)
        return std::nullopt;
    const int column = (p.x - origin.x) / CellWidth;
    const int row = (p.y - origin.y) / CellHeight;
    if (column >= layout.columns || row >= layout.rows)
        return std::nullopt;
    // With the origin at (480, 14), p = (500, 30) gives column 20 / 8 = 2 and row 16 / 14 = 1,
    // which is cell 19 of a logo 17 columns wide.
    return row * layout.columns + column;
}

TextScreen postTextScreen(std::span<const std::uint8_t> file, BoardGeneration generation) {
    TextScreen screen{};
    const BoardLogoLayout layout = boardLogoLayout(file);
    const CellPos first = logoScreenCell(generation);
    const int rows = std::min(layout.rows, ScreenRows - first.row);
    const int columns = std::min(layout.columns, ScreenColumns - first.column);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The index steps by the file's own column count, not the clipped one: of 30 columns
            // starting at screen column 60 only 20 are shown, yet the second row still begins at
            // cell 30.
            const int k = r * layout.columns + c;
            screen[textCellIndex({first.row + r, first.column + c})] =
                cellFromFile(file, layout.glyphOffset(k), byteAt(file, layout.attributeOffset(k)));
        }
    for (std::size_t i = 0; i < IconScreenCells.size(); ++i)
        screen[textCellIndex(IconScreenCells[i])] =
            cellFromFile(file, layout.iconOffset() + CellHeight * i, IconAttribute);
    return screen;
}

bool textCellBlinks(const TextCell& cell) {
    // Compares the resulting colours rather than a bit of the attribute, so a cell that looks
    // alike in both phases does not count.
    return textCellColours(cell.attribute, BlinkPhase::Shown) !=
           textCellColours(cell.attribute, BlinkPhase::Hidden);
}

Rect textCellRect(CellPos cell, int scale) {
    return {cell.column * CellWidth * scale, cell.row * CellHeight * scale, CellWidth * scale,
            CellHeight * scale};
}

void drawTextScreen(const TextScreen& screen, BlinkPhase phase, int scale, PixelBuffer& buffer) {
    const Size size{ScreenSize.width * scale, ScreenSize.height * scale};
    // A buffer that already has the right size is not cleared, because the loops below overwrite
    // all its pixels.
    if (buffer.size() != size)
        buffer.reset(size, Rgb{});
    const int cellWidth = CellWidth * scale;
    for (int row = 0; row < ScreenRows; ++row) {
        // Worked out once per cell, since its 14 glyph lines share the same two colours.
        std::array<PackedColours, ScreenColumns> colours;
        for (int c = 0; c < ScreenColumns; ++c)
            colours[static_cast<std::size_t>(c)] =
                packedColours(screen[textCellIndex({row, c})], phase);
        const TextCell* cells = &screen[textCellIndex({row, 0})];
        for (int line = 0; line < CellHeight; ++line) {
            const int y = (row * CellHeight + line) * scale;
            std::uint32_t* out = buffer.row(y);
            for (int c = 0; c < ScreenColumns; ++c, out += cellWidth)
                drawScaledLine(cells[c].glyph[static_cast<std::size_t>(line)],
                               colours[static_cast<std::size_t>(c)], scale, out);
            repeatRow(buffer, y, 0, size.width, scale);
        }
    }
}

void drawTextCell(const TextScreen& screen, CellPos cell, BlinkPhase phase, int scale,
                  PixelBuffer& buffer) {
    if (!onScreen(cell))
        return;
    const Rect rect = textCellRect(cell, scale);
    // A buffer too small for the cell at this scale is left untouched, which keeps the row writes
    // below in bounds.
    if (rect.x + rect.width > buffer.width() || rect.y + rect.height > buffer.height())
        return;
    const TextCell& text = screen[textCellIndex(cell)];
    const PackedColours colours = packedColours(text, phase);
    for (int line = 0; line < CellHeight; ++line) {
        const int y = rect.y + line * scale;
        drawScaledLine(text.glyph[static_cast<std::size_t>(line)], colours, scale,
                       buffer.row(y) + rect.x);
        repeatRow(buffer, y, rect.x, rect.width, scale);
    }
}

} // namespace logowerk
