/*
 * Derives a contrasting line colour from each block's own colour and draws it along the block's
 * top and left edges.
 */
#include "editor/pixel_grid_lines.h"

namespace logowerk {

std::uint32_t pixelGridColour(std::uint32_t pixel) {
    const auto channel = [&](int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    const int red = channel(16), green = channel(8), blue = channel(0);
    // The weights sum to 1000, so this tests for a brightness of at least 128: white becomes 159
    // per channel, black 95.
    const bool light = red * 299 + green * 587 + blue * 114 >= 128 * 1000;
    const auto moved = [&](int value) {
        return static_cast<std::uint32_t>(light ? value * 5 / 8 : value + (255 - value) * 3 / 8);
    };
    return 0xFF000000u | moved(red) << 16 | moved(green) << 8 | moved(blue);
}

void drawPixelGrid(Rect from, int scale, std::uint32_t* to, std::size_t toStride) {
    if (scale < MinPixelGridScale)
        return;
    const auto s = static_cast<std::size_t>(scale);
    for (int y = 0; y < from.height; ++y) {
        std::uint32_t* top = to + static_cast<std::size_t>(y) * s * toStride;
        for (int x = 0; x < from.width; ++x) {
            std::uint32_t* block = top + static_cast<std::size_t>(x) * s;
            // Sampled from the bottom right corner, which the lines never cover, so drawing the
            // grid twice gives the same result.
            const std::uint32_t line = pixelGridColour(block[s - 1 + (s - 1) * toStride]);
            for (std::size_t i = 0; i < s; ++i) {
                block[i] = line;
                block[i * toStride] = line;
            }
        }
    }
}

} // namespace logowerk
