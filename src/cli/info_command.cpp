#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/printable.h"
#include "logo/epa_image.h"

#include <cstdio>
#include <ostream>

namespace logowerk::cli {
namespace {

std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0,
                       ' ') +
           text;
}

} // namespace

int runInfo(const Options& options, std::ostream& out, std::ostream& err) {
    const auto input = readEpaInput(options.input, err);
    if (!input)
        return 1;
    const auto& bytes = input->bytes;
    const CellGrid& grid = cellGrid(input->variant);

    out << "File:       " << printable(options.input) << '\n';
    out << "Variant:    " << (input->variant == LogoVariant::Tall ? "tall" : "short") << ", "
        << CellsAcross << " x " << grid.cellsDown << " cells, " << PictureWidth << " x "
        << grid.pictureHeight << " pixels, " << grid.fileSize << " bytes\n";
    out << "Header:     " << int{bytes[0]} << ' ' << int{bytes[1]};
    // The size decides the variant; header bytes that disagree are shown, never used.
    if (bytes[0] != CellsAcross || bytes[1] != grid.cellsDown)
        out << " (this program writes " << CellsAcross << ' ' << grid.cellsDown << ')';
    out << '\n';

    out << "Attributes: colour of each cell, row by row (0 to 15 a palette colour, above 15 "
           "black)\n     ";
    for (int column = 0; column < CellsAcross; ++column)
        out << padded(column, 4);
    out << '\n';
    for (int row = 0; row < grid.cellsDown; ++row) {
        out << padded(row, 3) << ": ";
        for (int column = 0; column < CellsAcross; ++column)
            out << padded(bytes[cellAttributeOffset(row * CellsAcross + column)], 4);
        out << '\n';
    }

    int firstDifference = -1;
    for (int i = 0; i < TrailerSize && firstDifference < 0; ++i)
        if (bytes[grid.trailerOffset + i] != EpaTrailer[i])
            firstDifference = grid.trailerOffset + i;
    out << "Trailer:    ";
    if (firstDifference < 0)
        out << "the standard " << TrailerSize << " bytes\n";
    else
        out << "differs from the standard " << TrailerSize << " bytes, first at offset "
            << firstDifference << '\n';
    return 0;
}

} // namespace logowerk::cli
