#include "editor/awbm_drawing.h"

#include <algorithm>

namespace logowerk {

std::vector<std::uint32_t> packedAwbmColors(const awbm::Picture& picture, awbm::Shown shown) {
    const std::vector<awbm::Color> colors = awbm::shownColors(picture, shown);
    std::vector<std::uint32_t> packed(colors.size());
    std::transform(colors.begin(), colors.end(), packed.begin(), [](awbm::Color c) {
        return packRgb(Rgb{c.red, c.green, c.blue});
    });
    return packed;
}

void drawAwbm(const awbm::Picture& picture, awbm::Shown shown, PixelBuffer& buffer) {
    buffer.reset(Size{picture.width, picture.height}, Rgb{});
    const std::vector<std::uint32_t> colors = packedAwbmColors(picture, shown);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* in =
            picture.pixels.data() +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        std::uint32_t* out = buffer.row(y);
        for (int x = 0; x < picture.width; ++x)
            out[x] = colors[in[x]];
    }
}

void drawAwbmScreen(const awbm::Picture& picture, PixelBuffer& screen) {
    screen.reset(AwbmScreenSize, Rgb{});
    const std::vector<std::uint32_t> colors =
        packedAwbmColors(picture, awbm::Shown::AsTheBoardShows);
    const int width = std::min(picture.width, AwbmDrawnArea.width - AwbmLogoLeft);
    const int height = std::min(picture.height, AwbmDrawnArea.height - AwbmLogoTop);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in =
            picture.pixels.data() +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        std::uint32_t* out = screen.row(AwbmLogoTop + y) + AwbmLogoLeft;
        for (int x = 0; x < width; ++x)
            out[x] = colors[in[x]];
    }
}

} // namespace logowerk
