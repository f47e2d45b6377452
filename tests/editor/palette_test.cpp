/*
 * Pins the logo palette's sixteen colours by index, and the packing of a colour into a 32-bit
 * pixel.
 */
#include "editor/palette.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

constexpr Rgb TextModeColours[16] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};

TEST(Palette, HoldsTheSixteenTextModeColours) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(LogoPalette[static_cast<std::size_t>(i)], TextModeColours[i]) << i;
}

TEST(Palette, PackedPixelIsOpaqueRedGreenBlue) {
    // Three different bytes reveal swapped channels, and black shows that the top byte is 0xFF
    // whatever the colour.
    EXPECT_EQ(packRgb({0x12, 0x34, 0x56}), 0xFF123456u);
    EXPECT_EQ(packRgb({0, 0, 0}), 0xFF000000u);
    EXPECT_EQ(packRgb({255, 255, 255}), 0xFFFFFFFFu);
}

} // namespace
} // namespace logowerk
