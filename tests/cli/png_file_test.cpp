// The PNG writer, read back by Qt's PNG reader (libpng): every pixel of every block, for each
// kind of file it chooses by the number of colours.
#include "cli/png_file.h"

#include <QImage>
#include <gtest/gtest.h>

namespace logowerk::cli {
namespace {

// A width x height picture of `colours` distinct colours, spread so that neighbours differ.
PixelBuffer picture(int width, int height, int colours) {
    PixelBuffer pixels(Size{width, height}, Rgb{});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int k = (x * 7 + y * 3) % colours;
            pixels.setPixel(
                x, y,
                packRgb(Rgb{static_cast<std::uint8_t>(k * 37), static_cast<std::uint8_t>(k / 7),
                            static_cast<std::uint8_t>(255 - k % 256)}));
        }
    return pixels;
}

TEST(PngFile, EveryPixelReadsBackAsAScaleByScaleBlock) {
    struct Case {
        int width, height, colours, scale;
        int bitDepth, colourType; // what the file's header says: 3 a palette, 2 RGB
    };
    constexpr Case cases[] = {
        {1, 1, 1, 1, 1, 3},      {5, 3, 2, 3, 1, 3},      {13, 2, 4, 1, 2, 3},
        {7, 5, 3, 5, 2, 3},      {640, 350, 16, 2, 4, 3}, {9, 4, 16, 1, 4, 3},
        {31, 9, 17, 2, 8, 3},    {300, 20, 256, 1, 8, 3}, {40, 40, 257, 1, 8, 2},
        {60, 30, 1000, 3, 8, 2}, {3, 2, 16, 16, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                     std::to_string(c.colours) + " colours, scale " + std::to_string(c.scale));
        const PixelBuffer pixels = picture(c.width, c.height, c.colours);
        const std::vector<std::uint8_t> png = pngFile(pixels, c.scale);
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png[24], c.bitDepth);
        EXPECT_EQ(png[25], c.colourType);
        QImage read;
        ASSERT_TRUE(read.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        ASSERT_EQ(read.width(), c.width * c.scale);
        ASSERT_EQ(read.height(), c.height * c.scale);
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x)
                ASSERT_EQ(read.pixel(x, y), pixels.pixel(x / c.scale, y / c.scale))
                    << x << ", " << y;
    }
}

TEST(PngFile, ALargeScaledPictureIsSmallAndWhole) {
    // 16384 x 16384 pixels of 256 colours: a gigabyte as pixels, a few as the file.
    const PixelBuffer pixels = picture(1024, 1024, 256);
    const std::vector<std::uint8_t> png = pngFile(pixels, 16);
    EXPECT_LT(png.size(), 16u << 20);
    // Ends with its IEND chunk, and every chunk's length leads to the next one.
    std::size_t at = 8;
    std::string last;
    while (at + 12 <= png.size()) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | png[at + 3];
        last.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(last, "IEND");
}

} // namespace
} // namespace logowerk::cli
