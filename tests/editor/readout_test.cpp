/*
 * Checks the text of the position readout: first how a single number is padded, then the three
 * lines built from a view position, a cell and the grid state. Both tests compare whole strings,
 * so blanks and line ends count.
 */
#include "editor/readout.h"

#include <climits>
#include <gtest/gtest.h>

namespace logowerk {
namespace {

TEST(ReadoutNumber, BlankOrMinusThenPaddedToFour) {
    struct Case {
        long long n;
        const char* text;
    };
    // The sign place is a blank or a minus, and the result is filled on the left to four
    // characters but never cut: 999 gives four, 1000 gives five. LLONG_MIN is here because its
    // magnitude does not fit in a long long.
    constexpr Case cases[] = {
        {0, "   0"},
        {2, "   2"},
        {18, "  18"},
        {136, " 136"},
        {999, " 999"},
        {1000, " 1000"},
        {123456, " 123456"},
        {-5, "  -5"},
        {-99, " -99"},
        {-100, "-100"},
        {-1000, "-1000"},
        {LLONG_MIN, "-9223372036854775808"},
        {LLONG_MAX, " 9223372036854775807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatReadoutNumber(c.n), c.text) << c.n;
}

TEST(ReadoutText, ThreeLinesJoinedByCrLf) {
    struct Case {
        long long x, y;
        CellPos cell;
        Grid grid;
        const char* text;
    };
    // With the grid shown, one gap per cell before the position is taken off: x 20 in column 2
    // gives 18. The offset is row x 17 + column, so {8, 16} gives 152.
    constexpr Case cases[] = {
        // grid shown: the logo pixel counted from 1
        {20,
         40,
         {2, 2},
         Grid::Shown,
         "Pixel  x:  18 y:  38\r\nKoord. x:   2 y:   2\r\nOffset  :  36"},
        {152,
         134,
         {8, 16},
         Grid::Shown,
         "Pixel  x: 136 y: 126\r\nKoord. x:  16 y:   8\r\nOffset  : 152"},
        {-5,
         40,
         {2, 0},
         Grid::Shown,
         "Pixel  x:  -5 y:  38\r\nKoord. x:   0 y:   2\r\nOffset  :  34"},
        // grid off: the view pixel is the logo pixel, counted from 1 as well
        {20,
         40,
         {2, 2},
         Grid::Off,
         "Pixel  x:  21 y:  41\r\nKoord. x:   2 y:   2\r\nOffset  :  36"},
        {135,
         125,
         {8, 16},
         Grid::Off,
         "Pixel  x: 136 y: 126\r\nKoord. x:  16 y:   8\r\nOffset  : 152"},
        {0, 0, {0, 0}, Grid::Off, "Pixel  x:   1 y:   1\r\nKoord. x:   0 y:   0\r\nOffset  :   0"},
        {-5, 3, {0, 0}, Grid::Off, "Pixel  x:  -4 y:   4\r\nKoord. x:   0 y:   0\r\nOffset  :   0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readoutText(c.x, c.y, c.cell, c.grid), c.text) << c.x << "," << c.y;
}

} // namespace
} // namespace logowerk
