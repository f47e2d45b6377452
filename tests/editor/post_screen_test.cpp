/*
 * Checks which logo a board's start screen shows and that it is drawn just as the matching drawing
 * function draws it alone. A table pairs filled and empty slots with the expected choice;
 * drawPostScreen fills one buffer, the function named by that choice fills another, and samePixels
 * compares the two. The choice and the picture are checked apart, so a failure tells which of them
 * is wrong.
 */
#include "awbm_pictures.h"
#include "editor/awbm_drawing.h"
#include "editor/board_screen.h"
#include "editor/post_screen.h"

#include <gtest/gtest.h>
#include <vector>

namespace logowerk {
namespace {

using logowerk::testing::diagonal;

// The sizes must be compared first: std::equal with three iterators reads as many pixels from b as
// a has and would run past a smaller b.
bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size() == b.size() &&
           std::equal(a.data(), a.data() + static_cast<std::size_t>(a.width()) * a.height(),
                      b.data());
}

TEST(PostScreen, AFullScreenPictureTakesThePlaceOfWhateverTheLogoSlotHolds) {
    std::vector<std::uint8_t> epa(TallGrid.fileSize, 0x5A);
    epa[0] = 17;
    epa[1] = 9;
    const awbm::Picture logo = diagonal(136, 84);
    const awbm::Picture full = diagonal(640, 480);
    struct Case {
        BoardLogos logos;
        PostScreenShows shows;
    };
    // The table holds the addresses of logo and full, so both must outlive it.
    const Case cases[] = {
        {{epa, nullptr, nullptr}, PostScreenShows::EpaLogo},
        {{{}, &logo, nullptr}, PostScreenShows::LogoPicture},
        {{{}, &logo, &full}, PostScreenShows::FullScreenPicture},
        {{epa, nullptr, &full}, PostScreenShows::FullScreenPicture},
        {{{}, nullptr, &full}, PostScreenShows::FullScreenPicture},
        {{}, PostScreenShows::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(postScreenShows(c.logos), c.shows);
        for (const BoardGeneration generation :
             {BoardGeneration::Award451PG, BoardGeneration::Award600PG}) {
            PixelBuffer drawn;
            drawPostScreen(c.logos, generation, BlinkPhase::Hidden, drawn);
            PixelBuffer expected;
            // Nothing shares the branch of EpaLogo because an empty slot still gives a text
            // screen, only one without a logo.
            switch (c.shows) {
            case PostScreenShows::FullScreenPicture:
                drawFullScreenPicture(full, expected);
                break;
            case PostScreenShows::LogoPicture:
                drawAwbmScreen(logo, expected);
                break;
            case PostScreenShows::EpaLogo:
            case PostScreenShows::Nothing:
                drawTextScreen(postTextScreen(c.logos.epa, generation), BlinkPhase::Hidden, 1,
                               expected);
                break;
            }
            EXPECT_TRUE(samePixels(drawn, expected))
                << static_cast<int>(c.shows) << " " << generationName(generation);
        }
    }
    // Nothing in any slot: the text screen, all black.
    PixelBuffer empty;
    drawPostScreen({}, BoardGeneration::Award451PG, BlinkPhase::Shown, empty);
    // This must stop the test on failure, as the next check reads 640 x 350 pixels through a bare
    // pointer.
    ASSERT_EQ(empty.size(), ScreenSize);
    EXPECT_TRUE(std::all_of(empty.data(), empty.data() + 640 * 350,
                            [](std::uint32_t p) { return p == packRgb(VgaColours[0]); }));
}

} // namespace
} // namespace logowerk
