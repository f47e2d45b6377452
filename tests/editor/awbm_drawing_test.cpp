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

TEST(AwbmDrawing, TheScreenAroundThePictureShowsTheColourOfValueZero) {
    // The board loads the picture's palette for the whole screen, whose pixels are all 0
    // before the picture is drawn.
    awbm::Picture picture = diagonal(4, 2);
    picture.palette[0] = {0, 0, 21};
    PixelBuffer screen;
    drawAwbmScreen(picture, screen);
    EXPECT_EQ(screen.pixel(0, 0), 0xFF000055u);
    EXPECT_EQ(screen.pixel(639, 479), 0xFF000055u);
    EXPECT_EQ(screen.pixel(481, 16), Stored[1]);
    drawFullScreenPicture(picture, screen);
    EXPECT_EQ(screen.pixel(0, 464), 0xFF000055u); // below the drawn area
    // Without a palette the VGA colours show, value 0 black.
    picture.palette.clear();
    drawAwbmScreen(picture, screen);
    EXPECT_EQ(screen.pixel(0, 0), Black);
}

TEST(AwbmDrawing, AFullScreenPictureIsTiledOverTheDrawnAreaWithValueSixInEntryFoursColour) {
    struct Case {
        int width, height;
    };
    constexpr Case cases[] = {
        {640, 480}, // the usual size: its last 16 rows are under the board's text line
        {640, 464},
        {300, 100}, // repeats across and down
        {1024, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PixelBuffer screen;
        drawFullScreenPicture(diagonal(c.width, c.height), screen);
        ASSERT_EQ(screen.size(), (Size{640, 480}));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const int value = (x % c.width + y % c.height) % 16;
                const std::uint32_t shown = y >= 464      ? Black
                                            : value == 6  ? Stored[4]
                                            : value == 15 ? 0xFFFFFFFF
                                                          : Stored[value];
                ASSERT_EQ(screen.pixel(x, y), shown) << x << ", " << y;
            }
    }
}

TEST(AwbmDrawing, ValueSixKeepsItsOwnColourInTheLogoSlotAndIn256Colours) {
    PixelBuffer screen;
    drawAwbmScreen(diagonal(7, 1), screen);
    EXPECT_EQ(screen.pixel(480 + 6, 16), Stored[6]);
    awbm::Picture wide = diagonal(16, 1);
    wide.depth = awbm::Depth::Colors256;
    wide.palette.resize(256);
    drawFullScreenPicture(wide, screen);
    EXPECT_EQ(screen.pixel(6, 0), Stored[6]);
    EXPECT_EQ(screen.pixel(15, 0),
              Stored[15]); // shown as stored: how a board shows them is not known
}

} // namespace
} // namespace logowerk
