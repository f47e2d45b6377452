#pragma once
// The zoom of a view or an exported picture, and scaling pixels by it: the one place where
// a picture pixel becomes a block of pixels.

#include "editor/render.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace logowerk {

// The factors a zoom may take.
struct ZoomRange {
    int min = 1;
    int max = 1;
    friend constexpr bool operator==(ZoomRange, ZoomRange) = default;
};
inline constexpr ZoomRange WindowZoomRange{2, 12}; // the large view, for the logo
// The large view for a picture as large as the board's screen (the POST screen, a full-screen
// AWBM picture), which at 2 fits no small screen.
inline constexpr ZoomRange ScreenZoomRange{1, 12};
inline constexpr ZoomRange ExportScaleRange{1, 16}; // render --scale

// An integer zoom held inside its range.
class Zoom {
  public:
    // factor clamped to range.
    constexpr Zoom(int factor, ZoomRange range)
        : factor_(std::clamp(factor, range.min, range.max)), range_(range) {}

    constexpr int factor() const { return factor_; }
    constexpr ZoomRange range() const { return range_; }
    // One step larger or smaller, held inside the range.
    constexpr Zoom larger() const { return Zoom(factor_ + 1, range_); }
    constexpr Zoom smaller() const { return Zoom(factor_ - 1, range_); }
    constexpr bool canGrow() const { return factor_ < range_.max; }
    constexpr bool canShrink() const { return factor_ > range_.min; }

    friend constexpr bool operator==(Zoom a, Zoom b) { return a.factor_ == b.factor_; }

  private:
    int factor_;
    ZoomRange range_;
};

// Device pixels across one picture pixel at this zoom on a screen of this device pixel
// ratio: factor x ratio rounded, at least 1. Every picture pixel gets the same whole number
// of device pixels, so the picture stays crisp at any ratio. A ratio that is not a positive
// finite number counts as 1.
int devicePixelsPerPixel(Zoom zoom, double devicePixelRatio);

// The size in device-independent pixels that a picture of `picture` pixels takes at this zoom on
// a screen of this device pixel ratio (devicePixelsPerPixel device pixels per picture pixel).
Size zoomedSize(Size picture, Zoom zoom, double devicePixelRatio);

// The largest zoom of the range, at most `wanted`, at which the picture's zoomedSize fits into
// `room`; the range's smallest when none does.
Zoom fittingZoom(Size picture, Size room, int wanted, ZoomRange range, double devicePixelRatio);

// Writes the `source` pixels of `from` as blocks of scale x scale pixels into a raster of
// 32-bit pixels at `to` whose rows are `toStride` pixels apart: source pixel (x, y) becomes
// the block whose top-left is ((x - from.x) scale, (y - from.y) scale). `from` must lie
// inside the source buffer and the raster must hold from.width scale x from.height scale.
void scalePixels(const PixelBuffer& source, Rect from, int scale, std::uint32_t* to,
                 std::size_t toStride);

// The whole buffer scaled by `scale` into a new one.
PixelBuffer scaledBuffer(const PixelBuffer& source, int scale);

} // namespace logowerk
