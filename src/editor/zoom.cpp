/*
 * Turns a zoom factor and a screen's pixel ratio into whole device pixels, picks a zoom that fits
 * a space and enlarges pixels into blocks. fittingZoom measures through zoomedSize, which uses
 * devicePixelsPerPixel, so the rounding that sets the block size also decides what fits.
 */
#include "editor/zoom.h"

#include <cmath>

namespace logowerk {
namespace {

// A ratio that is not a positive finite number counts as 1.
double usableRatio(double devicePixelRatio) {
    return std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
}

} // namespace

int devicePixelsPerPixel(Zoom zoom, double devicePixelRatio) {
    devicePixelRatio = usableRatio(devicePixelRatio);
    const double pixels = std::round(zoom.factor() * devicePixelRatio);
    // Clamped while still a double, so that a huge ratio cannot overflow the conversion to int.
    return static_cast<int>(std::clamp(pixels, 1.0, 1024.0));
}

Size zoomedSize(Size picture, Zoom zoom, double devicePixelRatio) {
    devicePixelRatio = usableRatio(devicePixelRatio);
    // At zoom 3 and ratio 1.5, 4.5 rounds to 5 device pixels, so 100 picture pixels take 100 x 5 /
    // 1.5 = 333.3, rounded up to 334.
    const double scale = devicePixelsPerPixel(zoom, devicePixelRatio) / devicePixelRatio;
    return {static_cast<int>(std::ceil(picture.width * scale)),
            static_cast<int>(std::ceil(picture.height * scale))};
}

Zoom fittingZoom(Size picture, Size room, int wanted, ZoomRange range, double devicePixelRatio) {
    Zoom zoom(wanted, range);
    // The loop stops at the range's smallest factor without measuring it, so the result may still
    // be larger than room.
    while (zoom.canShrink()) {
        const Size shown = zoomedSize(picture, zoom, devicePixelRatio);
        if (shown.width <= room.width && shown.height <= room.height)
            break;
        zoom = zoom.smaller();
    }
    return zoom;
}

void scalePixels(const PixelBuffer& source, Rect from, int scale, std::uint32_t* to,
                 std::size_t toStride) {
    const std::size_t width =
        static_cast<std::size_t>(from.width) * static_cast<std::size_t>(scale);
    for (int y = 0; y < from.height; ++y) {
        std::uint32_t* first = to + static_cast<std::size_t>(y) * scale * toStride;
        const std::uint32_t* in = source.row(from.y + y) + from.x;
        if (scale == 1) {
            std::copy_n(in, from.width, first);
            continue;
        }
        for (int x = 0; x < from.width; ++x)
            std::fill_n(first + static_cast<std::size_t>(x) * scale, scale, in[x]);
        // The block's first row is built once and copied down; raster pixels between width and
        // toStride stay untouched.
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(first, width, first + static_cast<std::size_t>(copy) * toStride);
    }
}

PixelBuffer scaledBuffer(const PixelBuffer& source, int scale) {
    PixelBuffer scaled;
    scaled.reset({source.width() * scale, source.height() * scale}, Rgb{});
    scalePixels(source, {0, 0, source.width(), source.height()}, scale, scaled.row(0),
                static_cast<std::size_t>(scaled.width()));
    return scaled;
}

} // namespace logowerk
