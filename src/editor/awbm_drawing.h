#pragma once
// Drawing an AWBM picture into a pixel buffer that the caller owns: on its own, or on the
// board's 640 x 480 graphics screen, from the logo slot or from the full-screen slot.

#include "awbm/awbm_picture.h"
#include "editor/render.h"

namespace logowerk {

// The graphics screen of the board's POST, and the part of it the BIOS draws pictures into
// (the board's own text line takes the 16 rows below).
inline constexpr Size AwbmScreenSize{640, 480};
inline constexpr Size AwbmDrawnArea{640, 464};
// Where the board puts the top-left pixel of the picture in the logo slot.
inline constexpr int AwbmLogoLeft = 480;
inline constexpr int AwbmLogoTop = 16;
// In a full-screen picture the board shows this pixel value in the colour of entry 4.
inline constexpr int FullScreenBorrowingValue = 6;
inline constexpr int FullScreenBorrowedEntry = 4;

// What the board does with a palette entry other than showing it as stored.
enum class EntryMark {
    None,
    ShownWhite,   // a 16-colour picture's entry 15: white on every board, whatever is stored
    FullScreenAs, // in a 640-wide 16-colour picture, value 6: the full-screen slot shows entry 4
};

// Whether the picture is as wide as the screen: a picture of the full-screen slot, which the
// board tiles from the top left.
[[nodiscard]] inline bool isFullScreenPicture(const awbm::Picture& picture) {
    return picture.width == AwbmScreenSize.width;
}

// The mark of entry index of the picture's palette.
[[nodiscard]] EntryMark entryMark(const awbm::Picture& picture, int index);

// Packs each of the picture's shown colours (awbm::shownColors) as a pixel value.
std::vector<std::uint32_t> packedAwbmColors(const awbm::Picture& picture, awbm::Shown shown);

// The colours a board shows for the pixel values of a full-screen picture: as the logo slot's
// (entry 15 white), except that a 16-colour picture's value 6 shows entry 4's colour.
std::vector<std::uint32_t> fullScreenColors(const awbm::Picture& picture);

// Draws the picture's pixels of `area` (in picture pixels) in `colors` (by pixel value), pixel
// (x, y) at origin + (x, y) of the buffer; pixels that would land outside `clip` are left out.
void drawAwbmPixels(const awbm::Picture& picture, const std::vector<std::uint32_t>& colors,
                    Rect area, Point origin, Rect clip, PixelBuffer& buffer);

// Resets the buffer to the picture's size and draws every pixel in its shown colour.
void drawAwbm(const awbm::Picture& picture, awbm::Shown shown, PixelBuffer& buffer);

// Resets the buffer to the 640 x 480 screen and draws the picture as the board shows a logo:
// the screen in the colour of pixel value 0 (the palette the picture loads colours the whole
// screen; black without one), the picture's top-left pixel at (480, 16), entry 15 white, cut
// at the drawn area's edges.
void drawAwbmScreen(const awbm::Picture& picture, PixelBuffer& screen);

// Resets the buffer to the 640 x 480 screen in the colour of pixel value 0 and tiles the
// picture over the drawn area from (0, 0) on, in fullScreenColors: a picture of 640 x 480 is
// cut at row 464, a smaller one repeats.
void drawFullScreenPicture(const awbm::Picture& picture, PixelBuffer& screen);

} // namespace logowerk
