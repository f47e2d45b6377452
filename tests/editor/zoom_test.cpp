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
