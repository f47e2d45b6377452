#pragma once
// The 16 text-mode colours of the main view.

#include <array>
#include <cstdint>

namespace logowerk {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// 0xFFRRGGBB, the layout of a 32-bit RGB pixel in memory order of QImage::Format_RGB32.
constexpr std::uint32_t packRgb(Rgb c) {
    return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

inline constexpr int PaletteSize = 16;
extern const std::array<Rgb, PaletteSize> LogoPalette;

} // namespace logowerk
