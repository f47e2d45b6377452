#pragma once
// Choosing the palette of an AWBM picture for a picture of any colours.

#include "awbm/awbm_picture.h"

#include <span>
#include <vector>

namespace logowerk::awbm {

// Makes a picture of the depth with a palette (always written) from 8-bit pixels, width x height,
// rows top to bottom. Colours are first taken to the nearest 6-bit levels, which is all a palette
// can hold. When there are no more of them than the palette has room for, each keeps an entry
// of its own: the picture is exact. Otherwise the palette is chosen by a median cut and refined
// by k-means, both in the OKLab space, where distances follow what the eye sees; dither spreads
// each pixel's error to its neighbours (Floyd-Steinberg). A 16-colour palette keeps entry 15
// white, as the board shows it, unless an exact picture of 16 colours needs it (see
// colorShownWhite). Used entries stand darkest
// first from entry 0; unused ones keep the VGA colours, so that the board's text keeps its
// colours. Expects width, height 1 to MaxSide and width x height pixels.
struct QuantizeOptions {
    // 0 to 1: the share of each pixel's error spread to its neighbours; 0: the nearest entry.
    double dither = 0;
    // The most entries the pixels may use (white included where it is kept), at least 2.
    int maxColors = 256;
    // CIELAB units per pixel a pixel may lose by taking the entry of the pixel before it, which
    // makes runs that pack small; 0: none.
    double flatten = 0;
    // For the full-screen slot (16 colours only): the board shows value 6 as entry 4, so no
    // pixel takes value 6 and entry 15 is kept white in any case: 14 entries are chosen.
    bool fullScreen = false;
    // One flag per pixel (or null, or empty): pixels that show black, whatever the error around
    // them; black then is an entry of its own.
    const std::vector<bool>* keptBlack = nullptr;
};

[[nodiscard]] Picture quantize(std::span<const Color> pixels, int width, int height, Depth depth,
                               const QuantizeOptions& options);

// quantize with full dithering or none and no other limit.
[[nodiscard]] inline Picture quantize(std::span<const Color> pixels, int width, int height,
                                      Depth depth, bool dither) {
    QuantizeOptions options;
    options.dither = dither ? 1.0 : 0.0;
    return quantize(pixels, width, height, depth, options);
}

} // namespace logowerk::awbm
