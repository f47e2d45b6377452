#pragma once
// What painting writes into a cell besides the selected colour.

namespace logowerk {

// A background (VGA 0 to 7) and the blink bit, which the large view lets the user choose.
// The main view's brush is empty, so it writes the palette index 0 to 15 alone.
struct Brush {
    int background = 0;
    bool blink = false;
    friend constexpr bool operator==(Brush, Brush) = default;
};

} // namespace logowerk
