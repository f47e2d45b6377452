#pragma once
// The POST screen as the board shows an EPA logo: 80 x 25 text cells of 8 x 14 pixels, the
// logo's cells from column 60 (6.00PG boards: 63) of row 1 on in the VGA colours with their
// whole attributes, and the trailer's five glyphs as a small icon at the top left.

#include "editor/board_facts.h"
#include "editor/render.h"
#include "editor/vga_colours.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace logowerk {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr Size ScreenSize{ScreenColumns * CellWidth, ScreenRows* CellHeight}; // 640 x 350

// The screen cell of the logo's top-left cell on a board of this generation, and its top-left
// pixel: (480, 14), on 6.00PG boards (504, 14).
constexpr CellPos logoScreenCell(BoardGeneration generation) {
    return generationFacts(generation).logoCell;
}
constexpr Point logoScreenOrigin(BoardGeneration generation) {
    const CellPos cell = logoScreenCell(generation);
    return {cell.column * CellWidth, cell.row * CellHeight};
}

// Where the trailer's five glyphs appear, in trailer order, and their attribute: light blue
// (VGA 9) on black.
inline constexpr std::array<CellPos, 5> IconScreenCells{{{1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}};
inline constexpr std::uint8_t IconAttribute = 0x09;

// The logo's cells as the board lays them out: it takes the columns and rows from the
// file's first two bytes (never from the file's size) and finds everything else from them.
struct BoardLogoLayout {
    int columns = 0;
    int rows = 0;

    int cellCount() const { return columns * rows; }
    std::size_t attributeOffset(int cell) const { return HeaderSize + std::size_t(cell); }
    std::size_t glyphOffset(int cell) const {
        return HeaderSize + std::size_t(cellCount()) + std::size_t(CellHeight) * cell;
    }
    std::size_t iconOffset() const {
        return HeaderSize + std::size_t(CellHeight + 1) * std::size_t(cellCount());
    }
};

// Bytes 0 and 1 of the file; a byte the file lacks counts as 0.
BoardLogoLayout boardLogoLayout(std::span<const std::uint8_t> file);

// The logo cell (row-major index in the board's layout) whose pixels a board of this
// generation shows at screen pixel p, or nullopt where the screen shows no logo cell there.
std::optional<int> boardLogoCellAt(const BoardLogoLayout& layout, Point p,
                                   BoardGeneration generation);

// One cell of the text screen: its glyph lines and its attribute byte.
struct TextCell {
    std::array<std::uint8_t, CellHeight> glyph{};
    std::uint8_t attribute = 0;
    friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The 80 x 25 cells row by row.
using TextScreen = std::array<TextCell, ScreenColumns * ScreenRows>;

constexpr std::size_t textCellIndex(CellPos cell) {
    return static_cast<std::size_t>(cell.row * ScreenColumns + cell.column);
}

// The text screen a board of this generation sets up for this EPA file: blank black cells,
// the logo's cells from logoScreenCell on and the icon. A byte past the file's end reads as 0;
// logo cells past the screen's right or bottom edge are left out.
TextScreen postTextScreen(std::span<const std::uint8_t> file, BoardGeneration generation);

// Whether the cell changes between the two blink phases.
bool textCellBlinks(const TextCell& cell);

// The pixels of a screen cell at this scale.
Rect textCellRect(CellPos cell, int scale);

// Draws the whole screen, each screen pixel as a scale x scale block; the buffer becomes
// 640 scale x 350 scale pixels. scale must be at least 1.
void drawTextScreen(const TextScreen& screen, BlinkPhase phase, int scale, PixelBuffer& buffer);

// Redraws one cell into a buffer that drawTextScreen drew at the same scale; a cell off the
// screen draws nothing.
void drawTextCell(const TextScreen& screen, CellPos cell, BlinkPhase phase, int scale,
                  PixelBuffer& buffer);

} // namespace logowerk
