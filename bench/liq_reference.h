#pragma once
// libimagequant (pngquant's library) on a frame of pixels, as the reference the AWBM import's
// quality is compared with in the benchmarks: the same colour count, its own remapping with
// dithering or without. Only built where the library is installed.

#include "editor/render.h"

#include <optional>

namespace logowerk::bench {

// What libimagequant shows of frame with at most colors colours (its own 8-bit palette),
// dithered at its full level or not at all; nullopt when it fails.
std::optional<PixelBuffer> libimagequantShown(const PixelBuffer& frame, int colors, bool dither,
                                              bool fixedWhite = false, bool sixBit = false);

} // namespace logowerk::bench
