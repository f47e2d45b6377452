#pragma once
// The EPA cell model: each cell of the logo is a foreground (one of the 16 VGA colours), a
// background (one of the 8 the attribute byte can select; the blink bit is never set) and an
// 8 x 14 pattern of the two. The conversion searches it for what comes closest, as seen, to a
// picture fitted into the logo's frame, within a budget that the import, the window's preview
// and a conversion made to fit a BIOS image's room turn to their needs.

#include "editor/render.h"
#include "import/conversion_budget.h"
#include "logo/epa_image.h"

#include <memory>
#include <vector>

namespace logowerk {

// The logo of the variant whose cells come closest to frame, a buffer of the variant's picture
// size (136 x 126 or 136 x 84; what lies around a contained picture already black), within
// budget (its maxColours aside): attributes and glyphs filled in, header and trailer as a new logo
// has them. A flat cell of a background colour has no pixel set and that colour as foreground and
// background; of a foreground-only colour (8 to 15) every pixel set over black. The same frame and
// budget give the same logo. Throws std::invalid_argument when frame has another size.
[[nodiscard]] EpaImage convertCells(const PixelBuffer& frame, LogoVariant variant,
                                    const ConversionBudget& budget = {},
                                    const std::vector<bool>& keptBlack = {});

// What convertCells does in two parts: the search as seen for one amount of dithering, made
// once, and then any number of simplifications of its cells (flat areas, fewer glyphs), which
// cost little beside it. A search over budgets keeps one per amount of dithering it tries.
class CellSearch {
  public:
    // The search of convertCells for frame with dither (0 to 1). Throws std::invalid_argument
    // as convertCells does.
    CellSearch(const PixelBuffer& frame, LogoVariant variant, double dither,
               const std::vector<bool>& keptBlack = {});

    // The logo convertCells makes of the same frame with a budget of this dither and the
    // given flatten and maxGlyphs. May be called from several threads at once.
    [[nodiscard]] EpaImage simplified(double flatten, int maxGlyphs) const;

  private:
    struct State;
    std::shared_ptr<const State> state_;
};

// The plain way to colour cells, which conversions are measured against: each cell the
// foreground and background pair whose nearer colour, pixel by pixel in CIELAB, comes closest
// to frame, each pixel that nearer colour; no dithering, no search. Throws
// std::invalid_argument when frame is not the variant's picture size.
[[nodiscard]] EpaImage bestPairPerCell(const PixelBuffer& frame, LogoVariant variant);

} // namespace logowerk
