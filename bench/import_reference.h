#pragma once
// The references the import's quality is set against in the benchmarks: the best foreground
// and background pair per cell without dithering (the plain way to colour cells), and, where
// the library is installed, libimagequant (pngquant's library) at the same colour count.

#include "editor/render.h"

#include <optional>

namespace logowerk::bench {

// Each cell of frame (136 wide, a whole number of cell rows) the pair of a foreground (16
// colours) and a background (8) whose nearer colour, pixel by pixel in CIELAB, comes closest;
// no dithering. What the board would show of it.
PixelBuffer perCellPairs(const PixelBuffer& frame);

#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
// What libimagequant shows of frame with at most colors colours, dithered at its full level or
// not at all: its own 8-bit palette, or (sixBit) that palette taken to the 6-bit levels an AWBM
// palette holds, with white fixed among the colours as the board keeps entry 15; nullopt when
// it fails.
std::optional<PixelBuffer> libimagequantShown(const PixelBuffer& frame, int colors, bool dither,
                                              bool sixBit = false);
#endif

} // namespace logowerk::bench
