#include "awbm_pictures.h"
#include "editor/awbm_drawing.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

using logowerk::testing::diagonal;

constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t Stored[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFF0000};

std::uint32_t onBoard(int value) {
    return value == 15 ? 0xFFFFFFFF : Stored[value];
}

TEST(AwbmDrawing, ThePictureAloneShowsTheStoredColours) {
    PixelBuffer buffer;
    drawAwbm(diagonal(20, 3), awbm::Shown::AsStored, buffer);
    ASSERT_EQ(buffer.size(), (Size{20, 3}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(buffer.pixel(x, y), Stored[(x + y) % 16]) << x << ", " << y;
}

TEST(AwbmDrawing, TheBoardScreenPlacesTheLogoAt480By16WithEntry15White) {
    struct Case {
        int width, height;
        int drawnRight, drawnBottom; // one past the last drawn pixel on the screen
    };
    constexpr Case cases[] = {
        {136, 84, 616, 100},
        {160, 448, 640, 464}, // fits exactly
        {200, 479, 640, 464}, // cut at x 640 and at the bottom of the drawn area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PixelBuffer screen;
        drawAwbmScreen(diagonal(c.width, c.height), screen);
        ASSERT_EQ(screen.size(), (Size{640, 480}));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool drawn = x >= 480 && x < c.drawnRight && y >= 16 && y < c.drawnBottom;
                ASSERT_EQ(screen.pixel(x, y), drawn ? onBoard((x - 480 + y - 16) % 16) : Black)
                    << x << ", " << y;
            }
    }
}

} // namespace
} // namespace logowerk
