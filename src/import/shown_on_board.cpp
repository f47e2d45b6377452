/*
 * Turns the bytes of a logo file into the pixels the board would display. The file's size alone
 * picks the path: an EPA size is drawn cell by cell from glyph bits and attributes, and anything
 * else goes to the AWBM reader. Input that neither path accepts ends in std::invalid_argument. The
 * slot matters only for AWBM pictures.
 */
#include "import/shown_on_board.h"

#include "awbm/awbm_format.h"
#include "editor/vga_colours.h"
#include "logo/epa_image.h"

#include <stdexcept>

namespace logowerk {

PixelBuffer shownOnBoard(std::span<const std::uint8_t> file, AwbmSlot slot) {
    if (const auto variant = variantForEpaSize(file.size())) {
        const CellGrid& grid = cellGrid(*variant);
        PixelBuffer shown(Size{PictureWidth, grid.pictureHeight}, Rgb{0, 0, 0});
        for (int cell = 0; cell < grid.cellCount; ++cell) {
            const CellColours colours = textCellColours(
                file[static_cast<std::size_t>(cellAttributeOffset(cell))], BlinkPhase::Shown);
            const std::uint32_t on = packRgb(colours.on);
            const std::uint32_t off = packRgb(colours.off);
            // Cells are numbered row by row, so the remainder gives the column and the quotient
            // the row.
            const int left = CellWidth * (cell % CellsAcross);
            const int top = CellHeight * (cell / CellsAcross);
            for (int line = 0; line < CellHeight; ++line) {
                const std::uint8_t bits =
                    file[static_cast<std::size_t>(glyphByteOffset(*variant, cell, line))];
                // The highest bit is the leftmost pixel: 0x81 sets x = 0 and x = 7 to on, the six
                // between to off.
                for (int x = 0; x < CellWidth; ++x)
                    shown.setPixel(left + x, top + line, (bits >> (7 - x)) & 1 ? on : off);
            }
        }
        return shown;
    }
    const awbm::ReadResult read = awbm::readAwbm(file);
    if (!read.picture)
        throw std::invalid_argument("shownOnBoard: neither an EPA logo nor an AWBM picture");
    const awbm::Picture& picture = *read.picture;
    const std::vector<awbm::Color> colours =
        slot == AwbmSlot::FullScreen && picture.depth == awbm::Depth::Colors16
            ? awbm::fullScreenShownColors(picture)
            : awbm::shownColors(picture, awbm::Shown::AsTheBoardShows);
    PixelBuffer shown(Size{picture.width, picture.height}, Rgb{0, 0, 0});
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Pixels hold indices into colours, row by row: at width 136, x = 3, y = 2 reads entry
            // 275.
            const awbm::Color c =
                colours[picture.pixels[static_cast<std::size_t>(y) *
                                           static_cast<std::size_t>(picture.width) +
                                       static_cast<std::size_t>(x)]];
            shown.setPixel(x, y, packRgb(Rgb{c.red, c.green, c.blue}));
        }
    return shown;
}

} // namespace logowerk
