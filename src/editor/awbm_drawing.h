#pragma once
// Drawing an AWBM picture into a pixel buffer that the caller owns: on its own, or on the
// board's 640 x 480 graphics screen.

#include "awbm/awbm_picture.h"
#include "editor/render.h"

namespace logowerk {

// The graphics screen of the board's POST, and the part of it the BIOS draws pictures into.
inline constexpr Size AwbmScreenSize{640, 480};
inline constexpr Size AwbmDrawnArea{640, 464};
// Where the board puts the top-left pixel of the picture in the logo slot.
inline constexpr int AwbmLogoLeft = 480;
inline constexpr int AwbmLogoTop = 16;

// Packs each of the picture's shown colours (awbm::shownColors) as a pixel value.
std::vector<std::uint32_t> packedAwbmColors(const awbm::Picture& picture, awbm::Shown shown);

// Resets the buffer to the picture's size and draws every pixel in its shown colour.
void drawAwbm(const awbm::Picture& picture, awbm::Shown shown, PixelBuffer& buffer);

// Resets the buffer to the 640 x 480 screen, black, and draws the picture as the board shows
// a logo: its top-left pixel at (480, 16), entry 15 white, cut at the drawn area's edges.
void drawAwbmScreen(const awbm::Picture& picture, PixelBuffer& screen);

} // namespace logowerk
