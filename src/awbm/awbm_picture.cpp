/*
 * Works out which colours a picture's pixel values show, and whether the picture can be written.
 * shownColors builds the table from the palette or the VGA levels and then applies the board's
 * white entry; fullScreenShownColors starts from that table and changes one more value. None of
 * the functions alters the picture.
 */
#include "awbm/awbm_picture.h"

#include <algorithm>

namespace logowerk::awbm {

std::vector<Color> shownColors(const Picture& picture, Shown shown) {
    // Entries start black, and those that no palette entry reaches stay so, such as 16 to 255 of a
    // 256-colour picture without a palette.
    std::vector<Color> colors(static_cast<std::size_t>(colorCount(picture.depth)));
    if (picture.palette.empty())
        std::transform(VgaLevels.begin(), VgaLevels.end(), colors.begin(), toColor);
    else
        std::transform(picture.palette.begin(),
                       picture.palette.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                     picture.palette.size(), colors.size())),
                       colors.begin(), toColor);
    if (shown == Shown::AsTheBoardShows && picture.depth == Depth::Colors16)
        colors[WhiteEntry] = Color{255, 255, 255};
    return colors;
}

std::vector<Color> fullScreenShownColors(const Picture& picture) {
    std::vector<Color> colors = shownColors(picture, Shown::AsTheBoardShows);
    // Copied from the finished table, so value 6 gets the converted colour of entry 4.
    if (picture.depth == Depth::Colors16)
        colors[FullScreenHiddenValue] = colors[FullScreenHiddenShownAs];
    return colors;
}

std::optional<Color> colorShownWhite(const Picture& picture) {
    // The size test also covers an empty palette, whose VGA entry 15 is white already.
    if (picture.depth != Depth::Colors16 || picture.palette.size() <= WhiteEntry)
        return std::nullopt;
    const Color stored = toColor(picture.palette[WhiteEntry]);
    if (stored == Color{255, 255, 255} ||
        std::find(picture.pixels.begin(), picture.pixels.end(), WhiteEntry) == picture.pixels.end())
        return std::nullopt;
    return stored;
}

std::string pictureProblem(const Picture& picture) {
    // The sides are checked first, so that the product below is never formed from negative
    // numbers.
    if (picture.width < 1 || picture.width > MaxSide || picture.height < 1 ||
        picture.height > MaxSide)
        return "the size " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " is outside 1 to " + std::to_string(MaxSide);
    if (picture.pixels.size() !=
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return "the picture holds " + std::to_string(picture.pixels.size()) +
               " pixels, not width x height";
    const std::size_t colors = static_cast<std::size_t>(colorCount(picture.depth));
    // Four planes hold only the low four bits, so a value of 17 would be written as 1.
    if (picture.depth == Depth::Colors16 &&
        std::any_of(picture.pixels.begin(), picture.pixels.end(),
                    [](std::uint8_t index) { return index > 15; }))
        return "a 16-colour picture holds a pixel value above 15";
    if (picture.depth == Depth::Colors256 && picture.palette.empty())
        return "a 256-colour picture needs a palette";
    if (!picture.palette.empty() && picture.palette.size() != colors)
        return "the palette has " + std::to_string(picture.palette.size()) + " entries, not " +
               std::to_string(colors);
    return {};
}

} // namespace logowerk::awbm
