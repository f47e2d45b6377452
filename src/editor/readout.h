#pragma once
// The three-line coordinate read-out.

#include "editor/view_geometry.h"

#include <string>

namespace logowerk {

// n in decimal with one leading blank when n >= 0 or a minus sign when negative, padded on
// the left with blanks to 4 characters; a longer text stays as it is.
std::string formatReadoutNumber(long long n);

// Three lines joined by CR LF: "Pixel  x:" px " y:" py, "Koord. x:" F(column) " y:" F(row),
// "Offset  :" F(17 row + column). floorX and floorY are the floored view coordinates and cell
// the clamped hit-test result. px, py is the logo pixel counted from 1: floor(x) - column and
// floor(y) - row with the grid shown, floor(x) + 1 and floor(y) + 1 with the grid off.
std::string readoutText(long long floorX, long long floorY, CellPos cell, Grid grid);

} // namespace logowerk
