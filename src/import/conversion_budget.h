#pragma once
// How much detail a conversion of a picture may spend: the knobs that the import sets from the
// user's choices, and that a conversion made to fit a BIOS image's room turns down one by one.

#include "import/import_choices.h"

#include <limits>

namespace logowerk {

inline constexpr int Unlimited = std::numeric_limits<int>::max();

struct ConversionBudget {
    // 0 to 1: the share of each pixel's difference that is carried on to the pixels after it
    // (error diffusion); 0 gives each pixel the nearest colour it may take.
    double dither = 0;
    // An EPA logo: the most distinct patterns it may hold besides the two flat ones (no pixel
    // set, every pixel set); cells beyond it take the closest kept pattern. 0: all cells flat.
    int maxGlyphs = Unlimited;
    // An AWBM picture: the most palette entries its pixels may use (at least 2, and never more
    // than the depth and the board leave free); the palette keeps its length.
    int maxColours = Unlimited;
    // 0 to 1: how much difference per pixel may be given up for flat areas: an EPA cell is made
    // one colour, an AWBM pixel takes the value of the pixel before it, wherever that costs less
    // than flatten x FlattenScale CIELAB units per pixel. 0: only where nothing is lost.
    double flatten = 0;
};

// The CIELAB difference per pixel that a flatten of 1 gives up at most.
inline constexpr double FlattenScale = 20.0;

// The budget of an import as the user chose it: full dithering with choices.dither, none
// without; no limits.
[[nodiscard]] constexpr ConversionBudget budgetOf(const ImportChoices& choices) {
    ConversionBudget budget;
    budget.dither = choices.dither ? 1.0 : 0.0;
    return budget;
}

// What a conversion made to fit a room gave up against the budget it was asked for: the line
// that tells the user is made from it.
struct Simplification {
    ConversionBudget asked; // the budget of the choices
    ConversionBudget used;  // the budget of the result that fits
    bool colours = false;   // an AWBM picture: distinct counts palette entries, not glyphs
    int distinctAsked = 0;  // the distinct glyphs (besides the flat ones) or colours of the
                            // conversion as asked
    int distinctUsed = 0;   // the same of the result
};

} // namespace logowerk
