#pragma once
// AWBM pictures made by the tests.

#include "awbm/awbm_format.h"

namespace logowerk::testing {

// A 16-colour picture whose pixel (x, y) holds (x + y) mod 16, with the VGA colours but for
// entry 15, which is red.
inline awbm::Picture diagonal(int width, int height) {
    awbm::Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(static_cast<std::uint8_t>((x + y) % 16));
    picture.palette.assign(awbm::VgaLevels.begin(), awbm::VgaLevels.end());
    picture.palette[15] = {63, 0, 0};
    return picture;
}

} // namespace logowerk::testing
