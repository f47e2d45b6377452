/*
 * Writes and reads the bitmap layout by fixed offsets. The header is built from the variant's cell
 * grid alone, and the two row functions mirror each other: one turns the stored bottom-up rows
 * into packed top-down ones, the other reverses that. A whole file is the header followed by the
 * placed rows.
 */
#include "bitmap/bmp_format.h"

#include <algorithm>
#include <cassert>

namespace logowerk {
namespace {

void putLe16(BmpHeader& header, int offset, std::uint32_t value) {
    header[offset] = static_cast<std::uint8_t>(value & 0xFF);
    header[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Low half first, so the bytes come out little-endian: 2582 (0x0A16) is stored as 16 0A 00 00.
void putLe32(BmpHeader& header, int offset, std::uint32_t value) {
    putLe16(header, offset, value & 0xFFFF);
    putLe16(header, offset + 2, value >> 16);
}

} // namespace

BmpHeader bmpHeader(LogoVariant variant) {
    const CellGrid& grid = cellGrid(variant);
    const auto height = static_cast<std::uint32_t>(grid.pictureHeight);
    BmpHeader header{};
    header[0] = 'B';
    header[1] = 'M';
    putLe32(header, 2, static_cast<std::uint32_t>(grid.bmpFileSize));
    putLe32(header, 10, BmpHeaderSize);
    putLe32(header, 14, 40);
    putLe32(header, 18, PictureWidth);
    putLe32(header, 22, height);
    putLe16(header, 26, 1);
    putLe16(header, 28, 1);
    // Padding counts here: 126 rows of 20 bytes are 2520, which with the 62 header bytes gives
    // 2582.
    putLe32(header, 34, height * BmpRowStride);
    putLe32(header, 38, 2834);
    putLe32(header, 42, 2834);
    putLe32(header, 46, 2);
    putLe32(header, 50, 2);
    // Palette entry 0 black (all zero), entry 1 white with a fourth byte of 0xFF.
    std::fill(header.begin() + 58, header.end(), 0xFF);
    return header;
}

PixelRows extractPixelRows(std::span<const std::uint8_t> fileImage, LogoVariant variant) {
    const int height = cellGrid(variant).pictureHeight;
    assert(fileImage.size() >= static_cast<std::size_t>(cellGrid(variant).bmpFileSize));
    PixelRows rows(static_cast<std::size_t>(height * BmpRowBytes));
    for (int y = 0; y < height; ++y) {
        // Top row y = 0 of a 126-row picture lies at 62 + 125 * 20 = 2562, the last row at 62.
        const auto stored = fileImage.begin() + BmpHeaderSize + (height - 1 - y) * BmpRowStride;
        std::copy_n(stored, BmpRowBytes, rows.begin() + y * BmpRowBytes);
    }
    return rows;
}

void placePixelRows(const PixelRows& rows, LogoVariant variant, std::span<std::uint8_t> fileImage) {
    const int height = cellGrid(variant).pictureHeight;
    assert(rows.size() == static_cast<std::size_t>(height * BmpRowBytes));
    assert(fileImage.size() >= static_cast<std::size_t>(cellGrid(variant).bmpFileSize));
    for (int y = 0; y < height; ++y) {
        const auto stored = fileImage.begin() + BmpHeaderSize + (height - 1 - y) * BmpRowStride;
        std::copy_n(rows.begin() + y * BmpRowBytes, BmpRowBytes, stored);
        // The target may hold older bytes, so the three padding bytes are written too.
        std::fill_n(stored + BmpRowBytes, BmpRowStride - BmpRowBytes, 0);
    }
}

std::vector<std::uint8_t> bitmapFileBytes(const PixelRows& rows, LogoVariant variant) {
    std::vector<std::uint8_t> file(static_cast<std::size_t>(cellGrid(variant).bmpFileSize), 0);
    const BmpHeader header = bmpHeader(variant);
    std::copy(header.begin(), header.end(), file.begin());
    placePixelRows(rows, variant, file);
    return file;
}

} // namespace logowerk
