#pragma once
// What the boards of each BIOS generation were seen to do with a logo at power-on: the one
// place for the facts of the POST screen that differ between generations.

#include "editor/view_geometry.h"
#include "logo/board_generation.h"

namespace logowerk {

struct GenerationFacts {
    // The text cell of the EPA logo's top-left cell: column 60 of row 1, or on 6.00PG boards
    // column 63, where the logo's 17 columns end flush with the screen's right edge.
    CellPos logoCell;
    // Whether a board of this generation was seen to show an AWBM picture in the logo slot as
    // a picture: the 6.0 board tried drew it as if it were a cell logo, garbage all over.
    bool showsAwbmLogo = true;
};

constexpr GenerationFacts generationFacts(BoardGeneration generation) {
    switch (generation) {
    case BoardGeneration::Award451PG:
        return {{1, 60}, true};
    case BoardGeneration::Award60:
        return {{1, 60}, false};
    case BoardGeneration::Award600PG:
        return {{1, 63}, true};
    }
    return {{1, 60}, true};
}

// The generation a logo without its image is drawn for unless the user names one: the boards
// most logos were made for.
inline constexpr BoardGeneration LooseLogoGeneration = BoardGeneration::Award451PG;

} // namespace logowerk
