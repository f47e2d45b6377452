/*
 * Converts colours between sRGB and CIELAB, by way of linear light and XYZ relative to the D65
 * white. labFromSrgb and labOf differ only in how they linearise their input and share
 * labFromLinear; srgbFromLab runs the steps backwards. sRGB floats are on a scale of 0 to 1.
 */
#include "awbm/cielab.h"

#include <algorithm>
#include <array>

namespace logowerk {
namespace {

// Below Epsilon (about 0.00886) the cube root gives way to a straight line. Kappa x Epsilon is 216
// / 27 = 8, the lightness where the two meet.
constexpr float Epsilon = 216.0f / 24389.0f;
constexpr float Kappa = 24389.0f / 27.0f;
// The D65 white in XYZ.
constexpr float WhiteX = 0.95047f;
constexpr float WhiteZ = 1.08883f;

float linearFromSrgb(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float srgbFromLinear(float v) {
    // Lab colours outside sRGB give values beyond 0 to 1; clamping brings them into range and
    // keeps a negative base from pow.
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// The CIELAB companding of a ratio to the white point, and its inverse.
float companded(float t) {
    return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0f) / 116.0f;
}
float expanded(float f) {
    const float cube = f * f * f;
    return cube > Epsilon ? cube : (116.0f * f - 16.0f) / Kappa;
}

Lab labFromLinear(float r, float g, float b) {
    // Dividing by the white point makes all three ratios about 1 for white, hence l = 100 and a
    // and b near 0. Y needs no division because its weights sum to 1.
    const float x = (0.412453f * r + 0.357580f * g + 0.180423f * b) / WhiteX;
    const float y = 0.212671f * r + 0.715160f * g + 0.072169f * b;
    const float z = (0.019334f * r + 0.119193f * g + 0.950227f * b) / WhiteZ;
    const float fx = companded(x), fy = companded(y), fz = companded(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

} // namespace

Lab labFromSrgb(float red, float green, float blue) {
    return labFromLinear(linearFromSrgb(red), linearFromSrgb(green), linearFromSrgb(blue));
}

Lab labOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Built once, on the first call, so that later calls replace three pow computations with
    // lookups.
    static const std::array<float, 256> linear = [] {
        std::array<float, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[static_cast<std::size_t>(i)] = linearFromSrgb(static_cast<float>(i) / 255.0f);
        return table;
    }();
    return labFromLinear(linear[red], linear[green], linear[blue]);
}

Srgb srgbFromLab(const Lab& colour) {
    const float fy = (colour.l + 16.0f) / 116.0f;
    const float fx = fy + colour.a / 500.0f;
    const float fz = fy - colour.b / 200.0f;
    const float x = expanded(fx) * WhiteX;
    // The same switch as in expanded, tested on the lightness: l = 50 is above 8, so y = (66 /
    // 116) cubed, about 0.184.
    const float y = colour.l > Kappa * Epsilon ? fy * fy * fy : colour.l / Kappa;
    const float z = expanded(fz) * WhiteZ;
    return {srgbFromLinear(3.240479f * x - 1.537150f * y - 0.498535f * z),
            srgbFromLinear(-0.969256f * x + 1.875992f * y + 0.041556f * z),
            srgbFromLinear(0.055648f * x - 0.204043f * y + 1.057311f * z)};
}

} // namespace logowerk
