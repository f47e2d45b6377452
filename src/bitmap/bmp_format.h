#pragma once
// The rigid 1-bit bitmap layout: fixed 62-byte header, 20-byte rows stored bottom row first.

#include "logo/logo_variant.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace logowerk {

inline constexpr int BmpHeaderSize = 62;
inline constexpr int BmpRowStride = 20; // 17 data bytes, 3 padding bytes
inline constexpr int BmpRowBytes = 17;
inline constexpr std::size_t BmpImageSize = 2582;

// A bitmap file image laid out exactly as the file; a short bitmap uses the first 1742 bytes.
using BmpImage = std::array<std::uint8_t, BmpImageSize>;

// The picture as packed top-down rows of 17 bytes, no padding: 17 * 126 or 17 * 84 bytes.
using PixelRows = std::vector<std::uint8_t>;

using BmpHeader = std::array<std::uint8_t, BmpHeaderSize>;

// The fixed header that is written for the variant; never one copied from a loaded file.
BmpHeader bmpHeader(LogoVariant variant);

// PixelRows byte (y * 17 + c) = file byte (62 + (H - 1 - y) * 20 + c). The file image must hold
// at least the variant's bitmap size; only pixel rows are read, the header never.
PixelRows extractPixelRows(std::span<const std::uint8_t> fileImage, LogoVariant variant);

// Places rows into a file image from offset 62, bottom row first, with zero padding.
// rows must hold 17 * H bytes; the image at least the variant's bitmap size.
void placePixelRows(const PixelRows& rows, LogoVariant variant, std::span<std::uint8_t> fileImage);

// The whole bitmap file of the variant: the fixed header, then rows placed as placePixelRows
// places them. rows must hold 17 * H bytes.
std::vector<std::uint8_t> bitmapFileBytes(const PixelRows& rows, LogoVariant variant);

} // namespace logowerk
