/*
 * Picks which of a board's logos the POST screen shows and passes it to the routine that draws it.
 * drawPostScreen takes the choice from postScreenShows, so a picture pointer is dereferenced only
 * in the case where it was found not to be null.
 */
#include "editor/post_screen.h"

#include "editor/awbm_drawing.h"
#include "editor/board_screen.h"

namespace logowerk {

PostScreenShows postScreenShows(const BoardLogos& logos) {
    if (logos.fullScreen != nullptr)
        return PostScreenShows::FullScreenPicture;
    if (logos.logoPicture != nullptr)
        return PostScreenShows::LogoPicture;
    return logos.epa.empty() ? PostScreenShows::Nothing : PostScreenShows::EpaLogo;
}

void drawPostScreen(const BoardLogos& logos, BoardGeneration generation, BlinkPhase phase,
                    PixelBuffer& buffer) {
    switch (postScreenShows(logos)) {
    case PostScreenShows::FullScreenPicture:
        drawFullScreenPicture(*logos.fullScreen, buffer);
        return;
    case PostScreenShows::LogoPicture:
        drawAwbmScreen(*logos.logoPicture, buffer);
        return;
    // With no logo the text screen is still drawn, from an empty epa span.
    case PostScreenShows::EpaLogo:
    case PostScreenShows::Nothing:
        drawTextScreen(postTextScreen(logos.epa, generation), phase, 1, buffer);
        return;
    }
}

} // namespace logowerk
