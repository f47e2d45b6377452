#pragma once
// PNG files of drawn pictures, written by the program itself over zlib: no picture library is
// loaded, and a picture scaled up costs no more memory than its pixels at one to one and the
// compressed file, for each pixel row is scaled and compressed on its own.

#include "editor/render.h"

#include <cstdint>
#include <vector>

namespace logowerk::cli {

// The PNG file of pixels with each pixel drawn as a scale x scale block (scale 1 or more;
// (width x scale) and (height x scale) below 2^31). Pictures of up to 256 colours are written
// with a palette in the fewest bits per pixel that hold them (1, 2, 4 or 8), others as 8-bit
// RGB; never interlaced, no alpha. Throws std::bad_alloc when memory runs out.
[[nodiscard]] std::vector<std::uint8_t> pngFile(const PixelBuffer& pixels, int scale);

} // namespace logowerk::cli
