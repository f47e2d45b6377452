// The AWBM quantiser on a photo-like picture of the board's full screen.

#include "awbm/quantize.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace logowerk::awbm;

// 640 x 480 pixels of smooth waves in every channel plus a little fine noise, so that the
// picture has tens of thousands of distinct colours, as a photo has.
const std::vector<Color>& photo() {
    static const std::vector<Color> pixels = [] {
        std::vector<Color> p;
        p.reserve(640 * 480);
        unsigned noise = 12345;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                noise = noise * 1103515245u + 12345u;
                const int n = static_cast<int>((noise >> 16) % 9) - 4;
                const auto channel = [n](double v) {
                    return static_cast<std::uint8_t>(std::clamp(128.0 + 120.0 * v + n, 0.0, 255.0));
                };
                p.push_back({channel(std::sin(x / 40.0) * std::cos(y / 55.0)),
                             channel(std::sin((x + y) / 70.0)),
                             channel(std::cos(std::hypot(x - 320.0, y - 240.0) / 30.0))});
            }
        return p;
    }();
    return pixels;
}

void BM_QuantizePhoto(benchmark::State& state) {
    const Depth depth = state.range(0) == 16 ? Depth::Colors16 : Depth::Colors256;
    const bool dither = state.range(1) != 0;
    const auto& pixels = photo();
    for (auto _ : state) {
        Picture picture = quantize(pixels, 640, 480, depth, dither);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_QuantizePhoto)
    ->ArgNames({"colors", "dither"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
