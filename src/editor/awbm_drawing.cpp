/*
 * Turns pictures of palette indexes into packed RGB pixels, on their own or placed on a board's
 * screen. Each drawing path builds a table of packed colours, sizes the target buffer and then
 * looks up every drawn pixel's value in the table. Of the two screen functions, one draws the
 * picture once at the logo position, while the other repeats it over the drawn area.
 */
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

EntryMark entryMark(const awbm::Picture& picture, int index) {
    // The same depth test guards the colour substitution in fullScreenColors, so the marks and the
    // drawing have to change together.
    if (picture.depth != awbm::Depth::Colors16)
        return EntryMark::None;
    if (index == awbm::WhiteEntry)
        return EntryMark::ShownWhite;
    if (index == FullScreenBorrowingValue && isFullScreenPicture(picture))
        return EntryMark::FullScreenAs;
    return EntryMark::None;
}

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

void drawAwbmPixels(const awbm::Picture& picture, const std::vector<std::uint32_t>& colors,
                    Rect area, Point origin, Rect clip, PixelBuffer& buffer) {
    // Held to the picture, the clip and the buffer: nothing is drawn from or to outside them.
    clip = {std::max(clip.x, 0), std::max(clip.y, 0),
            std::min(clip.x + clip.width, buffer.width()) - std::max(clip.x, 0),
            std::min(clip.y + clip.height, buffer.height()) - std::max(clip.y, 0)};
    // These limits are in picture coordinates, so the clip is shifted back by origin. With
    // origin.x 10 and a clip ending at the edge of a buffer 100 wide, right is at most 90, and
    // picture column 89 lands in buffer column 99. Without an overlap a lower limit reaches its
    // upper one and nothing is drawn.
    const int left = std::max({area.x, 0, clip.x - origin.x});
    const int top = std::max({area.y, 0, clip.y - origin.y});
    const int right =
        std::min({area.x + area.width, picture.width, clip.x + clip.width - origin.x});
    const int bottom =
        std::min({area.y + area.height, picture.height, clip.y + clip.height - origin.y});
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* in = pictureRow(picture, y);
        std::uint32_t* out = buffer.row(origin.y + y) + origin.x;
        // Each value is used as an index as it stands, so colors needs an entry for every value
        // drawn.
        for (int x = left; x < right; ++x)
            out[x] = colors[in[x]];
    }
}

void drawAwbm(const awbm::Picture& picture, awbm::Shown shown, PixelBuffer& buffer) {
    // The buffer must get its new size first, because drawAwbmPixels clips to the size it finds.
    buffer.reset(Size{picture.width, picture.height}, Rgb{});
    const Rect whole{0, 0, picture.width, picture.height};
    drawAwbmPixels(picture, packedAwbmColors(picture, shown), whole, {0, 0}, whole, buffer);
}

void drawAwbmScreen(const awbm::Picture& picture, PixelBuffer& screen) {
    const std::vector<std::uint32_t> colors =
        packedAwbmColors(picture, awbm::Shown::AsTheBoardShows);
    clearScreen(colors, screen);
    drawAwbmPixels(picture, colors, {0, 0, picture.width, picture.height},
                   {AwbmLogoLeft, AwbmLogoTop}, {0, 0, AwbmDrawnArea.width, AwbmDrawnArea.height},
                   screen);
}

void drawFullScreenPicture(const awbm::Picture& picture, PixelBuffer& screen) {
    const std::vector<std::uint32_t> colors = fullScreenColors(picture);
    clearScreen(colors, screen);
    // The remainders tile the picture from the top left: with a picture 100 wide, screen column
    // 105 shows picture column 5. Width and height must not be zero, and the drawn area must fit
    // the screen, since nothing is clipped here.
    for (int y = 0; y < AwbmDrawnArea.height; ++y) {
        const std::uint8_t* in = pictureRow(picture, y % picture.height);
        std::uint32_t* out = screen.row(y);
        for (int x = 0; x < AwbmDrawnArea.width; ++x)
            out[x] = colors[in[x % picture.width]];
    }
}

} // namespace logowerk
