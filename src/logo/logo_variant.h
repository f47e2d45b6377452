#pragma once
// The two logo heights and everything that differs between them, in one table.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace logowerk {

enum class LogoVariant { Tall, Short };

inline constexpr int CellsAcross = 17;
inline constexpr int CellWidth = 8;   // pixels across a cell
inline constexpr int CellHeight = 14; // pixel rows of a cell, one glyph byte each
inline constexpr int PictureWidth = CellsAcross * CellWidth; // 136
inline constexpr int HeaderSize = 2;                         // column count, row count
inline constexpr int TrailerSize = 70;
inline constexpr std::size_t EpaImageSize = 2367; // the logo in memory: a tall file's size

// Geometry of one variant; all offsets count from the start of the EPA file.
struct CellGrid {
    LogoVariant variant;
    int cellsDown;     // 9 or 6
    int cellCount;     // N = 17 * cellsDown
    int glyphOffset;   // G = 2 + N
    int trailerOffset; // T = 2 + 15 N
    int fileSize;      // S = 15 N + 72
    int pictureHeight; // 14 * cellsDown
    int bmpFileSize;   // 62 + 20 * pictureHeight
};

inline constexpr CellGrid TallGrid{LogoVariant::Tall, 9, 153, 155, 2297, 2367, 126, 2582};
inline constexpr CellGrid ShortGrid{LogoVariant::Short, 6, 102, 104, 1532, 1602, 84, 1742};

constexpr const CellGrid& cellGrid(LogoVariant variant) {
    return variant == LogoVariant::Tall ? TallGrid : ShortGrid;
}

// Offset of the attribute byte of cell k (k = row * 17 + column).
constexpr int cellAttributeOffset(int cell) { return HeaderSize + cell; }

// Offset of glyph byte `line` (0 to 13) of cell k.
constexpr int glyphByteOffset(LogoVariant variant, int cell, int line) {
    return cellGrid(variant).glyphOffset + CellHeight * cell + line;
}

// Offset of the glyph byte that holds picture pixel (x, y); the pixel is bit 7 - (x mod 8).
constexpr int pixelByteOffset(LogoVariant variant, int x, int y) {
    return glyphByteOffset(variant, CellsAcross * (y / CellHeight) + x / CellWidth, y % CellHeight);
}

// The variant of an EPA file of this size: 2367 bytes tall, 1602 short, otherwise none.
constexpr std::optional<LogoVariant> variantForEpaSize(std::uintmax_t size) {
    if (size == static_cast<std::uintmax_t>(TallGrid.fileSize))
        return LogoVariant::Tall;
    if (size == static_cast<std::uintmax_t>(ShortGrid.fileSize))
        return LogoVariant::Short;
    return std::nullopt;
}

// The variant of a bitmap file of this size: 2582 bytes tall, 1742 short, otherwise none.
constexpr std::optional<LogoVariant> variantForBmpSize(std::uintmax_t size) {
    if (size == static_cast<std::uintmax_t>(TallGrid.bmpFileSize))
        return LogoVariant::Tall;
    if (size == static_cast<std::uintmax_t>(ShortGrid.bmpFileSize))
        return LogoVariant::Short;
    return std::nullopt;
}

} // namespace logowerk
