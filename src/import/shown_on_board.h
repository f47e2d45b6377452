#pragma once
// What the board shows of a file the import made, pixel for pixel, to be set against the
// picture it was made from.

#include "editor/render.h"

#include <cstdint>
#include <span>

namespace logowerk {

// The slot an AWBM picture is shown in: the logo slot, or the full screen (see
// awbm::fullScreenShownColors).
enum class AwbmSlot { Logo, FullScreen };

// The pixels the board shows of file: an EPA logo's 136 x 126 or 136 x 84 in the VGA colours,
// each cell's pattern in its foreground over its background (a blinking cell as it shows while
// it is lit); an AWBM picture at its size, entry 15 of 16 colours white, and in the full-screen
// slot value 6 in entry 4's colour. Throws std::invalid_argument for bytes that are neither an
// EPA file of one of the two sizes nor a readable AWBM picture.
[[nodiscard]] PixelBuffer shownOnBoard(std::span<const std::uint8_t> file,
                                       AwbmSlot slot = AwbmSlot::Logo);

} // namespace logowerk
