// Where the companion windows go: held inside the screen, and beside the main window.

#include "app/shell/window_layout.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

constexpr QRect Screen(0, 0, 1280, 1024);

TEST(WindowLayout, KeptInsideMovesAFrameOntoTheAreaWithoutResizingIt) {
    struct Case {
        QRect frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100}},  // inside: stays
        {{-50, -20, 400, 300}, {0, 0}},      // off the top left
        {{1100, 900, 400, 300}, {880, 724}}, // off the bottom right
        {{1000, -10, 280, 300}, {1000, 0}},  // just touching the right edge
        {{300, 200, 2556, 1998}, {0, 0}},    // larger than the area: its top-left inside
        {{-900, 500, 2000, 100}, {0, 500}},  // wider only
        {{40, 80, 100, 100}, {40, 80}},
    };
    for (const Case& c : cases) {
        const QRect kept = keptInside(c.frame, Screen);
        EXPECT_EQ(kept.topLeft(), c.topLeft) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(kept.size(), c.frame.size());
    }
    // An area that does not start at 0, as a second screen's.
    EXPECT_EQ(keptInside({1200, 10, 300, 200}, {1280, 0, 1024, 768}).topLeft(), QPoint(1280, 10));
}

TEST(WindowLayout, PlaceBesideTakesTheRightThenTheLeftThenAsFarRightAsFits) {
    struct Case {
        QRect beside;
        QSize frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{0, 100, 604, 430}, {660, 600}, {604, 100}},   // room on the right
        {{676, 100, 604, 430}, {660, 600}, {16, 100}},  // room on the left only
        {{339, 100, 604, 430}, {660, 600}, {620, 100}}, // neither: as far right as fits
        {{0, 900, 604, 430}, {660, 600}, {604, 424}},   // the top held so the bottom fits
        {{0, 0, 604, 430}, {1400, 1100}, {0, 0}},       // larger than the screen
        {{0, 0, 604, 430}, {676, 300}, {604, 0}},       // exactly the room on the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(c.beside, c.frame, Screen), c.topLeft)
            << c.beside.x() << " " << c.frame.width() << "x" << c.frame.height();
}

} // namespace
} // namespace logowerk
