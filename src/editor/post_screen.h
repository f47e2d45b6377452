#pragma once
// The whole POST screen of an image or of a logo on its own, as a board of a generation shows
// it: the text screen with the EPA logo, or the graphics screen with an AWBM picture.

#include "awbm/awbm_picture.h"
#include "editor/board_facts.h"
#include "editor/render.h"
#include "editor/vga_colours.h"

#include <cstdint>
#include <span>

namespace logowerk {

// The logos a board finds by their slots.
struct BoardLogos {
    std::span<const std::uint8_t> epa;          // the logo slot's EPA file; empty when none
    const awbm::Picture* logoPicture = nullptr; // or the logo slot's AWBM picture
    const awbm::Picture* fullScreen = nullptr;  // the full-screen slot's picture, if any
};

// What the screen shows of them: a full-screen picture is drawn in place of whatever the logo
// slot holds; else the logo slot's picture or its EPA logo.
enum class PostScreenShows { FullScreenPicture, LogoPicture, EpaLogo, Nothing };
[[nodiscard]] PostScreenShows postScreenShows(const BoardLogos& logos);

// Resets the buffer to the POST screen at one pixel per screen pixel and draws what
// postScreenShows names: the 640 x 480 graphics screen for a picture (drawFullScreenPicture,
// drawAwbmScreen), else the 640 x 350 text screen of the EPA logo for this generation
// (postTextScreen; blinking cells in phase), which is black but for the icon without one.
void drawPostScreen(const BoardLogos& logos, BoardGeneration generation, BlinkPhase phase,
                    PixelBuffer& buffer);

} // namespace logowerk
