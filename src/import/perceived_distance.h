#pragma once
// How far what the board shows is from the picture it was made from, as a person sees it:
// the one measure the conversions are chosen by, and the figure the benchmarks print.

#include "awbm/cielab.h"
#include "editor/render.h"

#include <span>
#include <vector>

namespace logowerk {

// The CIELAB colour of a pixel's colour.
[[nodiscard]] inline Lab labOf(Rgb colour) {
    return labOf(colour.red, colour.green, colour.blue);
}

// The spread of the blur that stands for the eye averaging neighbouring pixels, in pixels.
inline constexpr double SeenBlurSigma = 1.0;

// The buffer as the eye takes it in: each sRGB channel blurred by a Gaussian of SeenBlurSigma
// (cut at four times it, the edge pixels repeated beyond the edge), then in CIELAB; one colour
// per pixel, row by row.
[[nodiscard]] std::vector<Lab> seenColours(const PixelBuffer& buffer);

// The mean CIELAB (CIE76) difference between the seen colours of a picture and of what the
// board shows of it, two buffers of one size: 0 when they are equal, about 1 where a difference
// starts to show, 100 between black and white. Throws std::invalid_argument when the sizes
// differ or the buffers are empty.
[[nodiscard]] double perceivedDistance(const PixelBuffer& picture, const PixelBuffer& shown);

// The same with the picture's seen colours made already (seenColours of it), for measuring many
// files against one picture. Throws std::invalid_argument when they are not one per pixel of
// shown or shown is empty.
[[nodiscard]] double perceivedDistance(std::span<const Lab> seenPicture, const PixelBuffer& shown);

} // namespace logowerk
