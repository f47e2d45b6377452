#pragma once
// Reading any picture once into the copy that every conversion is made from.

#include "import/picture_refusal.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

// Why a picture is not used.
enum class PictureFault {
    None,
    Unreadable,   // not a picture the reader knows, or damaged beyond reading
    Drawing,      // a vector drawing (SVG), which would need a window system to be drawn
    TooLarge,     // more pixels or decoded bytes than picture_limits.h allows
    TooManyScans, // a JPEG whose scans would take too long to read
};

struct LoadedPicture {
    // The picture, orientation applied, reduced to at most WorkingScale times the size that
    // covers the frame (never enlarged); Format_ARGB32 when it has transparency, else
    // Format_RGB32. Null unless fault is None.
    QImage working;
    PictureFault fault = PictureFault::None;
    std::string reason;       // Unreadable: the reader's own words; may be empty
    int width = 0;            // the picture's own size, where the file tells it
    int height = 0;           //
    long long pixelLimit = 0; // TooLarge: the most pixels a picture like this one may have
    int bitsPerPixel = 0;     // TooLarge: the depth it is decoded in, when that set the limit
    int scans = 0;            // TooManyScans: the JPEG's scans
    bool incomplete = false;  // the file ends before the picture does; if it could be read
                              // at all, working holds what the decoder made of it
    std::vector<std::string> libraryMessages; // what the image libraries said while reading

    [[nodiscard]] bool ok() const { return fault == PictureFault::None; }
};

// Reads pictureBytes as any format Qt's image reader knows, told apart by content. Checks the
// size, the depth and a JPEG's scans against picture_limits.h before decoding, and scales
// while reading where the format allows, so that no input costs much time or memory. Any
// bytes are safe input. Needs no QGuiApplication and no display.
[[nodiscard]] LoadedPicture loadPicture(std::span<const std::uint8_t> pictureBytes);

// The same for a picture already decoded (one from the clipboard): the pixel limit, then the
// working copy.
[[nodiscard]] LoadedPicture loadPicture(const QImage& decoded);

// Why the picture is not used, with the numbers its message gives; nullopt when it is used.
[[nodiscard]] std::optional<PictureRefusal> refusalOf(const LoadedPicture& picture);

} // namespace logowerk
