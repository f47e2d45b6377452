#pragma once
// AWBM pictures made by the tests.

#include "awbm/awbm_format.h"

#include <cstdint>
#include <vector>

namespace logowerk::testing {

// The eight bytes an AWBM file begins with: the signature, then width and height, low byte
// first.
inline std::vector<std::uint8_t> awbmHeader(int width, int height) {
    return {'A',
            'W',
            'B',
            'M',
            static_cast<std::uint8_t>(width & 0xFF),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height & 0xFF),
            static_cast<std::uint8_t>(height >> 8)};
}

// The file of a 16-colour AWBM picture, with a palette unless told otherwise, its pixel bytes
// and palette levels a pattern varied by seed.
inline std::vector<std::uint8_t> awbmPicture(int width, int height, int seed, bool palette = true) {
    std::vector<std::uint8_t> file = awbmHeader(width, height);
    const std::size_t pixels =
        static_cast<std::size_t>(height) * 4 * static_cast<std::size_t>((width + 7) / 8);
    for (std::size_t i = 0; i < pixels; ++i)
        file.push_back(
            static_cast<std::uint8_t>((i / 97 * 13 + static_cast<std::size_t>(seed)) % 251));
    if (!palette)
        return file;
    file.insert(file.end(), {'R', 'G', 'B', ' '});
    for (int i = 0; i < 48; ++i)
        file.push_back(static_cast<std::uint8_t>((i * 5 + seed) % 64));
    return file;
}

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
