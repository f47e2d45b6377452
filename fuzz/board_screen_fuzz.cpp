// The POST screen as a board of each generation shows an EPA file of any bytes and any length
// (the last byte picks the generation): every pixel against the layout worked out here, and a
// cell redrawn alone against a whole redraw.

#include "editor/board_screen.h"
#include "fuzz_check.h"
#include "fuzz_tail.h"

#include <optional>
#include <span>

using namespace logowerk;

namespace {

// What screen pixel (x, y) shows, worked out from the layout of the file as the board reads
// it: the header's columns and rows from column `first` (60, or 63 on 6.00PG boards) of row
// 1, the icon's five glyphs after the cells, bytes past the end as 0, everything else black.
std::uint32_t expectedScreenPixel(std::span<const std::uint8_t> file, int first, int x, int y) {
    const auto at = [&](std::size_t offset) { return offset < file.size() ? file[offset] : 0; };
    const int columns = at(0), rows = at(1), cells = columns * rows;
    const int column = x / CellWidth, row = y / CellHeight, dx = x % CellWidth, dy = y % CellHeight;
    std::optional<std::size_t> glyph;
    std::uint8_t attribute = 0;
    if (column >= first && row >= 1 && column - first < columns && row - 1 < rows) {
        const int k = (row - 1) * columns + (column - first);
        glyph = std::size_t(2) + std::size_t(cells) + std::size_t(14) * std::size_t(k);
        attribute = at(std::size_t(2) + std::size_t(k));
    }
    const int icon[3][3] = {{-1, -1, -1}, {-1, 0, 1}, {2, 3, 4}};
    if (row <= 2 && column <= 2 && icon[row][column] >= 0) {
        glyph = std::size_t(2) + std::size_t(15) * std::size_t(cells) +
                std::size_t(14) * std::size_t(icon[row][column]);
        attribute = 0x09;
    }
    if (!glyph)
        return packRgb(VgaColours[0]);
    // The visible phase: blinking cells show their foreground.
    const bool set = at(*glyph + std::size_t(dy)) & (0x80 >> dx);
    return packRgb(VgaColours[set ? attribute & 15 : (attribute >> 4) & 7]);
}

void checkPostScreen(std::span<const std::uint8_t> file, Tail& tail) {
    constexpr BoardGeneration generations[] = {
        BoardGeneration::Award451PG, BoardGeneration::Award60, BoardGeneration::Award600PG};
    const BoardGeneration generation = generations[tail.byte() % 3];
    const int first = generation == BoardGeneration::Award600PG ? 63 : 60;
    const TextScreen screen = postTextScreen(file, generation);
    PixelBuffer shown;
    drawTextScreen(screen, BlinkPhase::Shown, 1, shown);
    FUZZ_CHECK(shown.size() == ScreenSize);
    // Between the icon's columns and the logo's nothing is ever drawn.
    const std::uint32_t black = packRgb(VgaColours[0]);
    for (int y = 0; y < ScreenSize.height; ++y)
        for (int x = 0; x < ScreenSize.width; ++x)
            if (x < 3 * CellWidth || x >= first * CellWidth)
                FUZZ_CHECK(shown.pixel(x, y) == expectedScreenPixel(file, first, x, y));
            else
                FUZZ_CHECK(shown.pixel(x, y) == black);
    // A cell redrawn alone in the other phase matches a whole redraw in it.
    PixelBuffer hidden;
    drawTextScreen(screen, BlinkPhase::Hidden, 1, hidden);
    const CellPos cell{tail.byte() % ScreenRows, first + tail.byte() % (80 - first)};
    drawTextCell(screen, cell, BlinkPhase::Hidden, 1, shown);
    const Rect r = textCellRect(cell, 1);
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            FUZZ_CHECK(shown.pixel(x, y) == hidden.pixel(x, y));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Tail tail(file);
    checkPostScreen(file, tail);
    return 0;
}
