/*
 * Moves picture bytes between top-down pixel rows and the logo's glyph area, where the 14 bytes of
 * one cell lie together. Both directions use the same index formula with the sides swapped, so a
 * change to one must be made in the other.
 */
#include "bitmap/conversion.h"

#include <algorithm>

namespace logowerk {

EpaImage bitmapToLogo(std::span<const std::uint8_t> fileImage, LogoVariant variant, bool negative) {
    const CellGrid& grid = cellGrid(variant);
    EpaImage image = newEpaImage(variant);
    const PixelRows rows = extractPixelRows(fileImage, variant);
    for (int r = 0; r < grid.cellsDown; ++r)
        for (int c = 0; c < CellsAcross; ++c)
            for (int y = 0; y < CellHeight; ++y)
                image[grid.glyphOffset + (r * CellsAcross + c) * CellHeight + y] =
                    rows[(r * CellHeight + y) * BmpRowBytes + c];
    // The range stops at trailerOffset, so it must span glyph bytes only.
    if (negative)
        std::for_each(image.begin() + grid.glyphOffset, image.begin() + grid.trailerOffset,
                      [](std::uint8_t& b) { b = static_cast<std::uint8_t>(b ^ 0xFF); });
    return image;
}

PixelRows logoToPixelRows(const EpaImage& image, LogoVariant variant) {
    const CellGrid& grid = cellGrid(variant);
    PixelRows rows(static_cast<std::size_t>(grid.pictureHeight * BmpRowBytes));
    for (int r = 0; r < grid.cellsDown; ++r)
        for (int c = 0; c < CellsAcross; ++c)
            for (int y = 0; y < CellHeight; ++y)
                rows[(r * CellHeight + y) * BmpRowBytes + c] =
                    image[grid.glyphOffset + (r * CellsAcross + c) * CellHeight + y];
    return rows;
}

std::vector<std::uint8_t> logoToBitmapFile(const EpaImage& image, LogoVariant variant) {
    return bitmapFileBytes(logoToPixelRows(image, variant), variant);
}

} // namespace logowerk
