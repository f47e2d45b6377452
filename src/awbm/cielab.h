#pragma once
// CIELAB (D65) of sRGB colours: the space in which the conversions of pictures measure how far
// what the board shows is from the picture. A distance of about 1 is the smallest difference
// the eye sees; black to white is 100.

#include <cmath>
#include <cstdint>

namespace logowerk {

struct Lab {
    float l = 0; // lightness, 0 to 100
    float a = 0; // green to red
    float b = 0; // blue to yellow
};

// The colour of sRGB channels 0 to 1 (values outside are taken as they come).
[[nodiscard]] Lab labFromSrgb(float red, float green, float blue);

// The colour of 8-bit sRGB channels (through a table: fast).
[[nodiscard]] Lab labOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The sRGB channels 0 to 1 of a colour, each clamped to that range.
struct Srgb {
    float red = 0;
    float green = 0;
    float blue = 0;
};
[[nodiscard]] Srgb srgbFromLab(const Lab& colour);

// The CIE76 difference: the straight distance between two colours.
[[nodiscard]] inline float labDistance(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

// Its square, which orders colours the same way and costs no root.
[[nodiscard]] inline float labDistance2(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

} // namespace logowerk
