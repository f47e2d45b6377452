#pragma once
// Both conversions between the bitmap picture and the logo's cells.

#include "bitmap/bmp_format.h"
#include "logo/epa_image.h"

namespace logowerk {

// A new logo from a bitmap file image: newEpaImage(variant), then the pixel rows cut into
// 8 x 14 cells (a 1 bit becomes a set glyph bit); with negative every glyph byte is
// complemented, header, attributes and trailer are not. fileImage must hold at least the
// variant's bitmap size; its header is not read.
EpaImage bitmapToLogo(std::span<const std::uint8_t> fileImage, LogoVariant variant, bool negative);

// The logo's glyphs gathered into top-down pixel rows; attributes are not consulted.
PixelRows logoToPixelRows(const EpaImage& image, LogoVariant variant);

// The whole bitmap file for the logo: the fixed header and the rows, 2582 or 1742 bytes.
std::vector<std::uint8_t> logoToBitmapFile(const EpaImage& image, LogoVariant variant);

} // namespace logowerk
