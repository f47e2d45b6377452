#include "editor/zoom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace logowerk {
namespace {

TEST(Zoom, StaysInsideItsRange) {
    EXPECT_EQ(Zoom(1, WindowZoomRange).factor(), 2);
    EXPECT_EQ(Zoom(13, WindowZoomRange).factor(), 12);
    EXPECT_EQ(Zoom(0, ExportScaleRange).factor(), 1);
    EXPECT_EQ(Zoom(17, ExportScaleRange).factor(), 16);
    Zoom zoom(11, WindowZoomRange);
    EXPECT_TRUE(zoom.canGrow());
    zoom = zoom.larger();
    EXPECT_EQ(zoom.factor(), 12);
    EXPECT_FALSE(zoom.canGrow());
    EXPECT_EQ(zoom.larger().factor(), 12);
    Zoom small(2, WindowZoomRange);
    EXPECT_FALSE(small.canShrink());
    EXPECT_EQ(small.smaller().factor(), 2);
    EXPECT_EQ(Zoom(5, WindowZoomRange).smaller().factor(), 4);
}

TEST(Zoom, EveryPicturePixelGetsWholeDevicePixels) {
    struct Case {
        int factor;
        double ratio;
        int devicePixels;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{4, 1.0, 4}, {4, 2.0, 8}, {3, 1.5, 5}, {2, 1.25, 3}, {12, 2.0, 24},
                          {2, 0.0, 2}, {2, -1, 2},  {2, nan, 2}, {7, 1.1, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(devicePixelsPerPixel(Zoom(c.factor, WindowZoomRange), c.ratio), c.devicePixels)
            << c.factor << " at " << c.ratio;
}

TEST(Zoom, FittingZoomIsTheLargestUpToTheWantedOneThatFits) {
    struct Case {
        Size picture, room;
        int wanted;
        ZoomRange range;
        double ratio;
        int zoom;
    };
    constexpr Size Logo{155, 136}, Board{640, 350}, Screen{640, 480};
    const Case cases[] = {
        {Logo, {1256, 974}, 4, WindowZoomRange, 1.0, 4},  // fits as wanted
        {Logo, {1256, 974}, 12, WindowZoomRange, 1.0, 7}, // 7 x 136 = 952
        {Logo, {616, 462}, 4, WindowZoomRange, 1.0, 3},   // 4 x 155 = 620 is too wide
        {Logo, {616, 462}, 4, WindowZoomRange, 2.0, 3},   // the same in device-independent pixels
        {Logo, {100, 100}, 4, WindowZoomRange, 1.0, 2},   // nothing fits: the smallest
        {Board, {1256, 974}, 4, ScreenZoomRange, 1.0, 1}, // 2 x 640 = 1280
        {Board, {1280, 700}, 4, ScreenZoomRange, 1.0, 2}, // exactly
        {Screen, {616, 462}, 4, ScreenZoomRange, 2.0, 1}, // fits at no zoom: 1 all the same
        {Logo, {2000, 2000}, 3, WindowZoomRange, 1.5, 3}, // never above the wanted one
        {Logo, {620, 550}, 4, WindowZoomRange, 1.5, 4},   // 4 x 1.5 = 6 device pixels: 620
        {Logo, {619, 550}, 4, WindowZoomRange, 1.5, 3},   // 3 x 1.5 rounds to 5: 517
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingZoom(c.picture, c.room, c.wanted, c.range, c.ratio).factor(), c.zoom)
            << c.picture.width << " in " << c.room.width << "x" << c.room.height << " at "
            << c.ratio;
    // The size the picture takes, of which the fit is made: whole device pixels per pixel.
    EXPECT_EQ(zoomedSize(Logo, Zoom(3, WindowZoomRange), 1.5), (Size{517, 454}));
    EXPECT_EQ(zoomedSize(Board, Zoom(1, ScreenZoomRange), 2.0), Board);
}

TEST(Zoom, ScalingWritesBlocksOfThePartAskedFor) {
    PixelBuffer source({3, 2}, Rgb{});
    source.setPixel(0, 0, 1);
    source.setPixel(1, 0, 2);
    source.setPixel(2, 0, 3);
    source.setPixel(0, 1, 4);
    source.setPixel(1, 1, 5);
    source.setPixel(2, 1, 6);
    // The right two columns at scale 2 into a raster one pixel wider than they need, whose
    // spare column must stay as it was.
    std::vector<std::uint32_t> raster(5 * 4, 9);
    scalePixels(source, {1, 0, 2, 2}, 2, raster.data(), 5);
    const std::vector<std::uint32_t> expected = {
        2, 2, 3, 3, 9, //
        2, 2, 3, 3, 9, //
        5, 5, 6, 6, 9, //
        5, 5, 6, 6, 9, //
    };
    EXPECT_EQ(raster, expected);

    const PixelBuffer whole = scaledBuffer(source, 3);
    EXPECT_EQ(whole.size(), (Size{9, 6}));
    EXPECT_EQ(whole.pixel(8, 5), 6u);
    EXPECT_EQ(whole.pixel(3, 2), 2u);
    EXPECT_EQ(whole.pixel(2, 3), 4u);
}

} // namespace
} // namespace logowerk
