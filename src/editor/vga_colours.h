#pragma once
// The colours and the attribute byte of the board's text screen. These are not the main
// view's LogoPalette: the board draws in the VGA's own colours and reads the whole byte.

#include "awbm/awbm_picture.h"
#include "editor/palette.h"

#include <array>
#include <cstdint>

namespace logowerk {

// The sixteen colours of VGA text mode, by index, as the board shows them: the DAC's levels
// after a mode set.
inline constexpr std::array<Rgb, PaletteSize> VgaColours = [] {
    static_assert(awbm::VgaLevels.size() == PaletteSize);
    std::array<Rgb, PaletteSize> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const awbm::Color colour = awbm::toColor(awbm::VgaLevels[i]);
        colours[i] = {colour.red, colour.green, colour.blue};
    }
    return colours;
}();

// Background colours the attribute byte can select: VGA 0 to 7.
inline constexpr int VgaBackgroundCount = 8;

// One text attribute: bits 0-3 the foreground, bits 4-6 the background, bit 7 blink.
struct TextAttribute {
    int foreground = 0; // 0 to 15
    int background = 0; // 0 to 7
    bool blink = false;
    friend constexpr bool operator==(TextAttribute, TextAttribute) = default;
};

constexpr TextAttribute decodeTextAttribute(std::uint8_t byte) {
    return {byte & 0x0F, (byte >> 4) & 0x07, (byte & 0x80) != 0};
}

// The byte of an attribute; foreground and background are masked to their bits.
constexpr std::uint8_t textAttributeByte(TextAttribute attribute) {
    return static_cast<std::uint8_t>((attribute.foreground & 0x0F) |
                                     ((attribute.background & 0x07) << 4) |
                                     (attribute.blink ? 0x80 : 0));
}

// The two halves of a blink cycle: blinking cells show their foreground only while Shown.
enum class BlinkPhase { Shown, Hidden };

// How long one blink phase lasts on the board: the VGA toggles blinking cells every 16 frames
// of its 70 Hz text mode, so a cell blinks about twice a second.
inline constexpr int BlinkPhaseMilliseconds = 16 * 1000 / 70;

constexpr BlinkPhase otherBlinkPhase(BlinkPhase phase) {
    return phase == BlinkPhase::Shown ? BlinkPhase::Hidden : BlinkPhase::Shown;
}

// The colours a cell with this attribute shows in this phase: set glyph bits in `on`, clear
// bits in `off`. A blinking cell in its hidden phase shows its background throughout.
struct CellColours {
    Rgb on;
    Rgb off;
    friend constexpr bool operator==(CellColours, CellColours) = default;
};
CellColours textCellColours(std::uint8_t attribute, BlinkPhase phase);

} // namespace logowerk
