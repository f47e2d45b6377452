#include "editor/readout.h"

#include "logo/logo_variant.h"

namespace logowerk {

std::string formatReadoutNumber(long long n) {
    std::string text = n < 0 ? std::to_string(n) : " " + std::to_string(n);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string readoutText(long long floorX, long long floorY, CellPos cell, Grid grid) {
    // With the grid shown, subtracting the gaps passed gives the logo pixel counted from 1;
    // without gaps the same count is the view pixel plus one.
    const bool closed = grid == Grid::Off;
    const long long pixelX = closed ? floorX + 1 : floorX - cell.column;
    const long long pixelY = closed ? floorY + 1 : floorY - cell.row;
    return "Pixel  x:" + formatReadoutNumber(pixelX) + " y:" + formatReadoutNumber(pixelY) +
           "\r\n" + "Koord. x:" + formatReadoutNumber(cell.column) +
           " y:" + formatReadoutNumber(cell.row) + "\r\n" +
           "Offset  :" + formatReadoutNumber(CellsAcross * cell.row + cell.column);
}

} // namespace logowerk
