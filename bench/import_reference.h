#pragma once
// What the benchmarks of the import's quality share: the AWBM pictures they make and, where the
// library is installed, libimagequant (pngquant's library) at the same colour count, the
// reference those pictures are set against; and the EPA logo's reference, the best pair per
// cell (the import's own bestPairPerCell), as the board shows it.

#include "editor/render.h"
#include "import/import_choices.h"

#include <optional>

namespace logowerk::bench {

// What the board shows of bestPairPerCell of a tall logo's frame.
PixelBuffer bestPairsShown(const PixelBuffer& frame);

// The choices of a 640 x 480 AWBM picture of colors colours, dithered or not.
ImportChoices awbmChoices(int colors, bool dither);

#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
// What libimagequant shows of frame with at most colors colours, dithered at its full level or
// not at all: its own 8-bit palette, or (sixBit) that palette taken to the 6-bit levels an AWBM
// palette holds, with white fixed among the colours as the board keeps entry 15; nullopt when
// it fails.
std::optional<PixelBuffer> libimagequantShown(const PixelBuffer& frame, int colors, bool dither,
                                              bool sixBit = false);
#endif

} // namespace logowerk::bench
