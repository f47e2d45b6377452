#pragma once
// Writing one glyph line as pixels; shared by the editor's drawing code, not a public API.

#include "logo/logo_variant.h"

#include <cstdint>
#include <cstring>

namespace logowerk::detail {

// Writes the eight pixels of one glyph line: `on` where its bit is set, `off` where clear.
// This runs for every line of every cell on each redraw, so it selects colours with masks
// four pixels at a time instead of branching per pixel.
inline void drawGlyphLine(std::uint8_t bits, std::uint32_t on, std::uint32_t off,
                          std::uint32_t* out) {
#if defined(__GNUC__)
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    using Masks = std::int32_t __attribute__((vector_size(16)));
    constexpr Lanes LeftBits = {0x80, 0x40, 0x20, 0x10};
    constexpr Lanes RightBits = {0x08, 0x04, 0x02, 0x01};
    const Lanes line = Lanes{} + std::uint32_t{bits};
    const Lanes change = Lanes{} + (on ^ off);
    const Lanes base = Lanes{} + off;
    const Masks leftSet = (line & LeftBits) != 0;
    const Masks rightSet = (line & RightBits) != 0;
    const Lanes left = base ^ ((Lanes)leftSet & change);
    const Lanes right = base ^ ((Lanes)rightSet & change);
    std::memcpy(out, &left, sizeof left);
    std::memcpy(out + 4, &right, sizeof right);
#else
    for (int j = 0; j < CellWidth; ++j)
        out[j] = (bits & (0x80u >> j)) ? on : off;
#endif
}

} // namespace logowerk::detail
