#pragma once
// The logo in memory, its fixed tables, and the bytes of an EPA file.

#include "logo/logo_variant.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace logowerk {

// 2367 bytes laid out exactly as an EPA file of the current variant; a short logo uses
// offsets 0 to 1601 and the rest is never written to a file.
using EpaImage = std::array<std::uint8_t, EpaImageSize>;

// 17, 9, then the attribute 15 for each of the 153 cells of a tall logo.
extern const std::array<std::uint8_t, 155> DefaultEpaHeader;

// The 70 bytes that close every logo this program writes.
extern const std::array<std::uint8_t, TrailerSize> EpaTrailer;

// Copies file bytes into the image from offset 0, at most 2367 of them; offsets beyond the
// file's length keep their values. This is how an opened file reaches the image.
void refillEpaImage(EpaImage& image, std::span<const std::uint8_t> fileBytes);

// The exact bytes that saving writes for the variant: the whole image for a tall logo
// (its own header and trailer included); for a short logo the row count 6 (set in the image
// too), the image's first 1532 bytes and then EpaTrailer. Size 2367 or 1602.
std::vector<std::uint8_t> epaFileBytes(EpaImage& image, LogoVariant variant);

// A new image as a conversion starts it: zeros, the first 155 or 104 values of
// DefaultEpaHeader (row count 9 for both variants) and EpaTrailer at offset T.
EpaImage newEpaImage(LogoVariant variant);

} // namespace logowerk
