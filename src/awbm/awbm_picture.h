#pragma once
// An AWBM picture in memory (the graphics-mode boot logo of later Award BIOSes) and the
// colours its pixel values show.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logowerk::awbm {

// Width and height are 1 to this; the board's screen is 640 x 480.
inline constexpr int MaxSide = 1024;

// A palette entry as the VGA DAC takes it: 6-bit levels, kept as the file stores them. The DAC
// ignores the top two bits of a stored byte, so a level above 63 shows as level & 63.
struct DacLevels {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(DacLevels, DacLevels) = default;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

// 16 colours: four bit planes per row. 256 colours: one byte per pixel, always with a palette.
enum class Depth { Colors16, Colors256 };

// 16 or 256.
constexpr int colorCount(Depth depth) {
    return depth == Depth::Colors16 ? 16 : 256;
}

struct Picture {
    int width = 0;
    int height = 0;
    Depth depth = Depth::Colors16;
    std::vector<std::uint8_t> pixels; // width x height palette indices, rows top to bottom
    std::vector<DacLevels> palette;   // colorCount(depth) entries, or none: the VGA colours
    friend bool operator==(const Picture&, const Picture&) = default;
};

// The levels a VGA card's DAC holds for the 16 colours after a mode set: what a 16-colour
// picture without a palette shows, and the colours of the text screen.
// Levels 0, 21, 42 and 63 give the 8-bit values 00, 55, AA and FF of the VGA colours.
inline constexpr std::array<DacLevels, 16> VgaLevels{{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// The 8-bit value of a DAC level: (level & 63) x 255 / 63, rounded.
constexpr std::uint8_t to8Bit(std::uint8_t level) {
    return static_cast<std::uint8_t>(((level & 63) * 255 + 31) / 63);
}

// The DAC level nearest to an 8-bit value: v x 63 / 255, rounded. to8Bit of each level gives
// that level back.
constexpr std::uint8_t nearestLevel(std::uint8_t value) {
    return static_cast<std::uint8_t>((value * 63 + 127) / 255);
}

constexpr Color toColor(DacLevels levels) {
    return {to8Bit(levels.red), to8Bit(levels.green), to8Bit(levels.blue)};
}

// How the colours are chosen: as the file says, or as the board shows them: entry 15 of a
// 16-colour picture white, whatever the file stores there. (How a board shows 256 colours is
// not known; they are shown as stored.)
enum class Shown { AsStored, AsTheBoardShows };

// The entry a board shows white in every 16-colour picture.
inline constexpr int WhiteEntry = 15;

// In a full-screen picture (the 640 x 480 splash) the board shows pixel value 6 in the colour of
// entry 4, whatever entry 6 holds: such a picture has the 14 entries 0 to 5 and 7 to 14 free.
inline constexpr int FullScreenHiddenValue = 6;
inline constexpr int FullScreenHiddenShownAs = 4;

// The colours of a 16-colour full-screen picture's pixel values as the board shows them:
// shownColors as the board shows them, value 6 in entry 4's colour.
std::vector<Color> fullScreenShownColors(const Picture& picture);

// The colour of each pixel value, colorCount(depth) entries: the file's palette, or the VGA
// colours for a picture without one (for 256 colours the 16 VGA colours, then black).
std::vector<Color> shownColors(const Picture& picture, Shown shown);

// The stored colour of entry 15 when pixels of a 16-colour picture use it and it is not white:
// those pixels show white on the board. nullopt otherwise.
std::optional<Color> colorShownWhite(const Picture& picture);

// Why the picture cannot be written as an AWBM file, in one English sentence; empty when it
// can (a side outside 1 to MaxSide, a pixel count that is not width x height, an index above
// 15 in a 16-colour picture, a palette of the wrong length, 256 colours without a palette).
std::string pictureProblem(const Picture& picture);

} // namespace logowerk::awbm
