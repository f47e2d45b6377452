#pragma once
// The AWBM half of the picture import: a picture fitted into its frame becomes an AWBM file.

#include "editor/render.h"
#include "editor/view_geometry.h"
#include "import/conversion_budget.h"
#include "import/import_choices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logowerk {

// Why choices cannot make an AWBM picture (a side outside 1 to 1024, colours other than 16 or
// 256, a full-screen height other than 480 or 464), in one sentence; empty when they can.
[[nodiscard]] std::string awbmChoicesProblem(const ImportChoices& choices);

// The full-screen picture's size and colours, which choices.fullScreen stands for, and the
// part of the screen the board shows it on (the height a slot's picture may also have).
inline constexpr Size FullScreenSize{640, 480};
inline constexpr int FullScreenColors = 16;
inline constexpr int FullScreenShownHeight = 464;

// The AWBM picture's size: awbmWidth x awbmHeight, or with fullScreen FullScreenSize's width
// and fullScreenHeight.
[[nodiscard]] Size awbmFrameSize(const ImportChoices& choices);

// The AWBM file of frame (the picture fitted into the awbmFrameSize of choices) in awbmColors
// colours (FullScreenColors with fullScreen, never using the value the board shows otherwise),
// with budget's dithering, colour limit and flattening; the pixels keptBlack marks (one flag
// per pixel row by row, or empty: none) show black. Throws std::invalid_argument when
// awbmChoicesProblem has a sentence or frame or keptBlack is not of that size.
[[nodiscard]] std::vector<std::uint8_t> awbmFromFrame(const PixelBuffer& frame,
                                                      const ImportChoices& choices,
                                                      const ConversionBudget& budget,
                                                      const std::vector<bool>& keptBlack = {});

// What the user should know about a made AWBM file: the colour its pixels lose to the white
// the board shows in entry 15; empty when none do.
[[nodiscard]] std::string awbmNotice(const std::vector<std::uint8_t>& file);

} // namespace logowerk
