/*
 * Measures how different two pictures look: each is blurred with a Gaussian and turned into Lab
 * colours, and the colour differences are averaged over the pixels. The blur makes a fine pattern
 * of dots count as roughly its mixed colour. A caller comparing one picture with many can compute
 * its seenColours once and pass them to the span overload, in which the other overload ends too.
 */
#include "import/perceived_distance.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace logowerk {
namespace {

constexpr int Radius = 4; // four times SeenBlurSigma

// The Gaussian's weights from -Radius to Radius, adding up to 1.
std::array<float, 2 * Radius + 1> blurWeights() {
    std::array<float, 2 * Radius + 1> weights{};
    double sum = 0;
    for (int i = -Radius; i <= Radius; ++i)
        sum += std::exp(-0.5 * i * i / (SeenBlurSigma * SeenBlurSigma));
    // Dividing by the sum leaves an area of one colour unchanged by the blur.
    for (int i = -Radius; i <= Radius; ++i)
        weights[static_cast<std::size_t>(i + Radius)] =
            static_cast<float>(std::exp(-0.5 * i * i / (SeenBlurSigma * SeenBlurSigma)) / sum);
    return weights;
}

} // namespace

// The Gaussian is separable, so two passes of 9 reads per pixel do the work of 81.
std::vector<Lab> seenColours(const PixelBuffer& buffer) {
    static const auto weights = blurWeights();
    const int w = buffer.width();
    const int h = buffer.height();
    const auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    // Three channels 0 to 1, blurred across, then down.
    std::vector<std::array<float, 3>> across(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = buffer.row(y);
        for (int x = 0; x < w; ++x) {
            std::array<float, 3> sum{};
            for (int i = -Radius; i <= Radius; ++i) {
                // Past an edge the border pixel repeats: at x = 0 the offsets -4 to 0 all read
                // column 0, so the weights used still add up to 1.
                const std::uint32_t p = row[std::clamp(x + i, 0, w - 1)];
                const float weight = weights[static_cast<std::size_t>(i + Radius)];
                sum[0] += weight * static_cast<float>((p >> 16) & 0xFF);
                sum[1] += weight * static_cast<float>((p >> 8) & 0xFF);
                sum[2] += weight * static_cast<float>(p & 0xFF);
            }
            across[at(x, y)] = sum;
        }
    }
    std::vector<Lab> seen(across.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<float, 3> sum{};
            for (int i = -Radius; i <= Radius; ++i) {
                const auto& p = across[at(x, std::clamp(y + i, 0, h - 1))];
                const float weight = weights[static_cast<std::size_t>(i + Radius)];
                for (std::size_t c = 0; c < 3; ++c)
                    sum[c] += weight * p[c];
            }
            seen[at(x, y)] = labFromSrgb(sum[0] / 255.0f, sum[1] / 255.0f, sum[2] / 255.0f);
        }
    return seen;
}

// The sizes are compared here because the other overload sees only a count: 136 x 84 and 84 x 136
// both have 11424 pixels.
double perceivedDistance(const PixelBuffer& picture, const PixelBuffer& shown) {
    if (picture.size() != shown.size() || picture.width() <= 0 || picture.height() <= 0)
        throw std::invalid_argument("perceivedDistance: the buffers differ in size or are empty");
    return perceivedDistance(seenColours(picture), shown);
}

// a must hold its colours row by row at shown's width, as seenColours returns them. Refusing empty
// buffers also keeps the mean from dividing by zero.
double perceivedDistance(std::span<const Lab> a, const PixelBuffer& shown) {
    if (shown.width() <= 0 || shown.height() <= 0 ||
        a.size() !=
            static_cast<std::size_t>(shown.width()) * static_cast<std::size_t>(shown.height()))
        throw std::invalid_argument("perceivedDistance: the buffers differ in size or are empty");
    const std::vector<Lab> b = seenColours(shown);
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += labDistance(a[i], b[i]);
    return total / static_cast<double>(a.size());
}

} // namespace logowerk
