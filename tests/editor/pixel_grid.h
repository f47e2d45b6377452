#pragma once
// Checks a region of a pixel buffer against rows of characters laid out like the picture.

#include "editor/render.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace logowerk::testing {

using Legend = std::map<char, Rgb>;

// The region of `buffer` whose top-left pixel is (x0, y0) must show `rows`, each character a
// pixel coloured as `legend` says. On a mismatch the message shows the region as drawn.
inline ::testing::AssertionResult pixelsAre(const PixelBuffer& buffer, int x0, int y0,
                                            const std::vector<std::string>& rows,
                                            const Legend& legend) {
    bool same = true;
    std::string drawn;
    for (std::size_t dy = 0; dy < rows.size(); ++dy) {
        for (std::size_t dx = 0; dx < rows[dy].size(); ++dx) {
            const Rgb actual = buffer.rgb(x0 + static_cast<int>(dx), y0 + static_cast<int>(dy));
            char shown = '?';
            for (const auto& [symbol, colour] : legend)
                if (colour == actual)
                    shown = symbol;
            drawn += shown;
            same = same && legend.at(rows[dy][dx]) == actual;
        }
        drawn += '\n';
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "region at (" << x0 << ", " << y0 << ") is\n" << drawn;
}

} // namespace logowerk::testing
