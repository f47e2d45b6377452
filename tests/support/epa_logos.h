#pragma once
// EPA logos made by the tests, cell by cell.

#include "logo/epa_image.h"

#include <cstdint>
#include <vector>

namespace logowerk::testing {

// The EPA file of the variant whose cell k (row * 17 + column) has the attribute byte
// attribute(k) and the glyph byte glyph(k, line) in each of its 14 lines, with the header and
// trailer that saving writes.
template <typename Attribute, typename Glyph>
std::vector<std::uint8_t> epaLogo(LogoVariant variant, Attribute attribute, Glyph glyph) {
    EpaImage image = newEpaImage(variant);
    for (int k = 0; k < cellGrid(variant).cellCount; ++k) {
        image[static_cast<std::size_t>(cellAttributeOffset(k))] = attribute(k);
        for (int line = 0; line < CellHeight; ++line)
            image[static_cast<std::size_t>(glyphByteOffset(variant, k, line))] = glyph(k, line);
    }
    return epaFileBytes(image, variant);
}

} // namespace logowerk::testing
