/*
 * Moves a logo between file bytes and the in-memory image, which shares the file's layout. One
 * 2367-byte array serves both variants, so the variant travels beside it and cellGrid supplies the
 * offsets where glyphs and trailer begin.
 */
#include "logo/epa_image.h"

#include <algorithm>

namespace logowerk {

const std::array<std::uint8_t, 155> DefaultEpaHeader = [] {
    std::array<std::uint8_t, 155> header{};
    header.fill(15);
    header[0] = CellsAcross;
    header[1] = static_cast<std::uint8_t>(TallGrid.cellsDown);
    return header;
}();

const std::array<std::uint8_t, TrailerSize> EpaTrailer = {
    0x07, 0x1F, 0x1F, 0x3F, 0x3F, 0x7F, 0x7F, 0x7F, 0x3F, 0x3F, 0x1F, 0x1F, 0x07, 0x00, //
    0x80, 0xE0, 0xE0, 0xF0, 0xF0, 0xF8, 0xF8, 0xF8, 0xF0, 0xF0, 0xE0, 0xE0, 0x80, 0x00, //
    0x00, 0x0E, 0x1D, 0x3D, 0x7B, 0xFB, 0x07, 0x07, 0x0F, 0x0F, 0x1E, 0x18, 0x20, 0x00, //
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xC7, 0x03, 0x03, 0x03, 0x01, 0x00, //
    0x00, 0xE0, 0xE0, 0xE0, 0xC0, 0xC0, 0xC0, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00, //
};

void refillEpaImage(EpaImage& image, std::span<const std::uint8_t> fileBytes) {
    const std::size_t count = std::min(fileBytes.size(), image.size());
    // When fewer bytes arrive than the image holds, the tail keeps its old contents, so
    // takeLogoFromImage starts from a zeroed image.
    std::copy_n(fileBytes.begin(), count, image.begin());
}

std::vector<std::uint8_t> epaFileBytes(EpaImage& image, LogoVariant variant) {
    const CellGrid& grid = cellGrid(variant);
    if (variant == LogoVariant::Tall)
        return {image.begin(), image.end()};
    image[1] = static_cast<std::uint8_t>(ShortGrid.cellsDown);
    // 2 header bytes, 102 attributes and 102 * 14 glyph bytes make 1532; the 70 trailer bytes
    // bring the file to 1602.
    std::vector<std::uint8_t> bytes(image.begin(), image.begin() + grid.trailerOffset);
    bytes.insert(bytes.end(), EpaTrailer.begin(), EpaTrailer.end());
    return bytes;
}

EpaImage newEpaImage(LogoVariant variant) {
    const CellGrid& grid = cellGrid(variant);
    EpaImage image{};
    std::copy_n(DefaultEpaHeader.begin(), grid.glyphOffset, image.begin());
    std::copy(EpaTrailer.begin(), EpaTrailer.end(), image.begin() + grid.trailerOffset);
    return image;
}

} // namespace logowerk
