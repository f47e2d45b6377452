/*
 * Turns an attribute byte into the two colours of a text cell, hiding a blinking glyph by giving
 * both halves the background colour.
 */
#include "editor/vga_colours.h"

namespace logowerk {

CellColours textCellColours(std::uint8_t attribute, BlinkPhase phase) {
    const TextAttribute a = decodeTextAttribute(attribute);
    const Rgb background = VgaColours[static_cast<std::size_t>(a.background)];
    if (a.blink && phase == BlinkPhase::Hidden)
        return {background, background};
    return {VgaColours[static_cast<std::size_t>(a.foreground)], background};
}

} // namespace logowerk
