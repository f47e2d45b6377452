#pragma once
// A picture made to fit the room of a BIOS image's slot: converted as the user chose, and when
// its packed module is larger than the room, converted again with less detail, in the steps
// that cost least in how close the result looks to the picture, until it fits.

#include "import/conversion_budget.h"
#include "import/import_picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace logowerk::fit {

// Whether a picture that does not fit may be simplified, or is refused as it is (--exact).
enum class FitRule { Simplify, Exact };

enum class FitOutcome {
    AsAsked,    // the conversion the choices ask for fits: bytes as import makes them
    Simplified, // a simpler conversion fits; simplification says what was given up
    TooLarge,   // nothing the search tried fits (or FitRule::Exact and the asked one does not)
};

struct FitResult {
    FitOutcome outcome = FitOutcome::TooLarge;
    std::vector<std::uint8_t> file;   // AsAsked, Simplified: the file that fits
    std::vector<std::uint8_t> stream; // its -lh5- packing, at most room bytes
    std::size_t room = 0;
    std::size_t packedAsAsked = 0;  // the packed size of the conversion as asked
    std::size_t smallest = 0;       // TooLarge: the smallest packed size the search reached
    std::optional<double> distance; // Simplified: how far the result is from the picture, as
                                    // seen (PictureConversion::distance)
    Simplification simplification;  // Simplified
    int tries = 0;                  // the conversions packed, the first one included
    [[nodiscard]] bool fits() const { return outcome != FitOutcome::TooLarge; }
};

// The largest number of conversions one search packs: it ends within a few seconds for a
// full-screen picture and well under a second for an EPA logo.
inline constexpr int MaxTries = 64;

// Converts with asked and packs; when the stream is longer than room (and rule allows),
// searches simpler budgets: each round tries one step on every knob the target has (less
// dithering; fewer glyphs for a logo of coloured cells, fewer colours for an AWBM picture;
// flatter areas), narrows the closest step that fits down to the least of it that still fits,
// and goes on from the step that does not fit yet and gives up least distance as seen per byte
// saved, while that one is still closer than the best result that fits. The closest result
// that fits is kept. At most MaxTries conversions; the same conversion, budget and room give
// the same result. A logo whose pattern comes from luminance can only give up its dithering.
[[nodiscard]] FitResult madeToFit(const PictureConversion& conversion,
                                  const ConversionBudget& asked, std::size_t room,
                                  FitRule rule = FitRule::Simplify);

// The distinct patterns of a made file the search counts: the glyphs of an EPA logo besides the
// two flat ones, the pixel values an AWBM picture uses; 0 for other bytes.
[[nodiscard]] int distinctPatterns(std::span<const std::uint8_t> file);

} // namespace logowerk::fit
