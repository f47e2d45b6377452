#pragma once
// How much picture the import takes on: the bounds that keep any input, however crafted,
// within a few hundred milliseconds and well under 200 MB. Every check and message uses these.

#include <cstddef>

namespace logowerk {

// Files larger than this are not read: far beyond any picture meant for 136 x 126 pixels.
inline constexpr std::size_t MaxPictureFileSize = 64u << 20;

// Pictures with more pixels than this are refused before they are decoded (5000 x 5000, or
// a 24-megapixel photo).
inline constexpr long long MaxPicturePixels = 25'000'000;

// Nor is a picture decoded whose pixels, at the depth its reader decodes them in, would take
// more bytes than this (a 16-bit-per-channel picture: 12,500,000 pixels).
inline constexpr long long MaxDecodedBytes = 100'000'000;

// A progressive JPEG walks over its blocks once per scan, and a scan that changes nothing
// costs a few bytes: its blocks times its scans are held to this (a 24-megapixel photo of
// the usual ten scans needs about 4 million; each takes some 60 ns).
inline constexpr long long MaxJpegBlockScans = 16'000'000;

// A JPEG of several scans is decoded through 128 bytes per 8 x 8 block of each component,
// held whole; they count against MaxDecodedBytes.
inline constexpr long long JpegBytesPerBlock = 128;

// The picture is kept at this many times the size that covers the frame, so that every fit
// is made from the same copy and a large photo is converted again in a few milliseconds.
inline constexpr int WorkingScale = 4;

} // namespace logowerk
