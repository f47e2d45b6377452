/*
 * Lists the colours by index: bit 0 adds blue, bit 1 green, bit 2 red; 7 and 8 are greys.
 */
#include "editor/palette.h"

namespace logowerk {

const std::array<Rgb, PaletteSize> LogoPalette = {{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};

} // namespace logowerk
