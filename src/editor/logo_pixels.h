#pragma once
// The logo as a picture of single pixels, for the drawing tools: reading and setting a pixel of
// the glyphs, the pixels as one plane, and the pixel a point of a view's picture shows.

#include "editor/view_geometry.h"
#include "logo/epa_image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace logowerk {

// How far off the picture a point may lie before it is held there: a tool's line or rectangle
// may end there and is cut at the picture's edge, and no coordinate can overflow.
inline constexpr int FarPixel = 1 << 16;

// The logo's pixels: 136 x 126 tall, 136 x 84 short.
[[nodiscard]] Size logoPixelSize(LogoVariant variant);

// Whether p lies inside area (from (0, 0)).
[[nodiscard]] constexpr bool inside(Size area, Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < area.width && p.y < area.height;
}

// Whether the logo's pixel p, inside logoPixelSize, is set.
[[nodiscard]] bool logoPixel(const EpaImage& image, LogoVariant variant, Point p);

// Sets (on) or clears pixel p of the glyphs. Returns whether the image changed: not for a pixel
// outside the logo, nor one that was so already.
bool setLogoPixel(EpaImage& image, LogoVariant variant, Point p, bool on);

// Every pixel of the logo, row by row, 1 where it is set and 0 where it is clear.
[[nodiscard]] std::vector<std::uint8_t> logoPixelPlane(const EpaImage& image, LogoVariant variant);

// The logo pixel that a point of a view's picture (in its pixels, with their fraction) lies on,
// laid out as view lays the logo out: a point in a gap of the grid counts as the pixel left of
// or above it. A point off the logo gives a pixel off it too, held within FarPixel of it;
// nullopt for a point that is not a finite number.
[[nodiscard]] std::optional<Point> logoPixelAt(double x, double y, ViewOptions view);

} // namespace logowerk
