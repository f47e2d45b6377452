#include "editor/awbm_drawing.h"

#include <algorithm>

namespace logowerk {
namespace {

const std::uint8_t* pictureRow(const awbm::Picture& picture, int y) {
    return picture.pixels.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
}

// The screen before the picture is drawn: every pixel value 0, shown in the colour that value
// takes once the picture's palette is loaded.
void clearScreen(const std::vector<std::uint32_t>& colors, PixelBuffer& screen) {
    const std::uint32_t zero = colors[0];
    screen.reset(AwbmScreenSize,
                 Rgb{static_cast<std::uint8_t>(zero >> 16), static_cast<std::uint8_t>(zero >> 8),
                     static_cast<std::uint8_t>(zero)});
}

} // namespace

std::vector<std::uint32_t> packedAwbmColors(const awbm::Picture& picture, awbm::Shown shown) {
    const std::vector<awbm::Color> colors = awbm::shownColors(picture, shown);
    std::vector<std::uint32_t> packed(colors.size());
    std::transform(colors.begin(), colors.end(), packed.begin(), [](awbm::Color c) {
        return packRgb(Rgb{c.red, c.green, c.blue});
    });
    return packed;
}

std::vector<std::uint32_t> fullScreenColors(const awbm::Picture& picture) {
    std::vector<std::uint32_t> colors = packedAwbmColors(picture, awbm::Shown::AsTheBoardShows);
    if (picture.depth == awbm::Depth::Colors16)
        colors[FullScreenBorrowingValue] = colors[FullScreenBorrowedEntry];
    return colors;
}

void drawAwbm(const awbm::Picture& picture, awbm::Shown shown, PixelBuffer& buffer) {
    buffer.reset(Size{picture.width, picture.height}, Rgb{});
    const std::vector<std::uint32_t> colors = packedAwbmColors(picture, shown);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* in = pictureRow(picture, y);
        std::uint32_t* out = buffer.row(y);
        for (int x = 0; x < picture.width; ++x)
            out[x] = colors[in[x]];
    }
}

void drawAwbmScreen(const awbm::Picture& picture, PixelBuffer& screen) {
    const std::vector<std::uint32_t> colors =
        packedAwbmColors(picture, awbm::Shown::AsTheBoardShows);
    clearScreen(colors, screen);
    const int width = std::min(picture.width, AwbmDrawnArea.width - AwbmLogoLeft);
    const int height = std::min(picture.height, AwbmDrawnArea.height - AwbmLogoTop);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pictureRow(picture, y);
        std::uint32_t* out = screen.row(AwbmLogoTop + y) + AwbmLogoLeft;
        for (int x = 0; x < width; ++x)
            out[x] = colors[in[x]];
    }
}

void drawFullScreenPicture(const awbm::Picture& picture, PixelBuffer& screen) {
    const std::vector<std::uint32_t> colors = fullScreenColors(picture);
    clearScreen(colors, screen);
    for (int y = 0; y < AwbmDrawnArea.height; ++y) {
        const std::uint8_t* in = pictureRow(picture, y % picture.height);
        std::uint32_t* out = screen.row(y);
        for (int x = 0; x < AwbmDrawnArea.width; ++x)
            out[x] = colors[in[x % picture.width]];
    }
}

} // namespace logowerk
