// The picture import: reading a 4000 x 3000 photo once, and each conversion the import
// dialog's preview makes from its working copy as a choice changes.

#include "import/import_picture.h"
#include "import/picture_reading.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace logowerk;

// 4000 x 3000 pixels of smooth waves in every channel plus fine noise, as a JPEG of quality
// 90 and as a PNG.
std::vector<std::uint8_t> photo(const char* format) {
    QImage picture(4000, 3000, QImage::Format_RGB32);
    unsigned noise = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = static_cast<int>((noise >> 16) % 9) - 4;
            const auto channel = [n](double v) {
                return std::clamp(static_cast<int>(128.0 + 120.0 * v) + n, 0, 255);
            };
            line[x] = qRgb(channel(std::sin(x / 240.0) * std::cos(y / 330.0)),
                           channel(std::sin((x + y) / 420.0)),
                           channel(std::cos(std::hypot(x - 2000.0, y - 1500.0) / 180.0)));
        }
    }
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, format, 90);
    return {data.begin(), data.end()};
}

const std::vector<std::uint8_t>& jpegPhoto() {
    static const std::vector<std::uint8_t> bytes = photo("JPEG");
    return bytes;
}

void BM_ReadPhotoJpeg(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(jpegPhoto()));
}
BENCHMARK(BM_ReadPhotoJpeg)->Unit(benchmark::kMillisecond);

void BM_ReadPhotoPng(benchmark::State& state) {
    static const std::vector<std::uint8_t> bytes = photo("PNG");
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(bytes));
}
BENCHMARK(BM_ReadPhotoPng)->Unit(benchmark::kMillisecond);

// One preview: the logo made from the working copy with the choices of the argument.
void BM_PreviewFromWorkingCopy(benchmark::State& state) {
    static const LoadedPicture picture = loadPicture(jpegPhoto());
    ImportChoices choices;
    choices.fit = static_cast<Fit>(state.range(0));
    choices.dither = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(convertPicture(picture.working, choices));
    state.SetLabel(std::to_string(picture.working.width()) + " x " +
                   std::to_string(picture.working.height()) + " working copy");
}
BENCHMARK(BM_PreviewFromWorkingCopy)
    ->ArgNames({"fit", "dither"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
