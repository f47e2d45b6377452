// The import of real photos, each made 640 x 480: the EPA logo, the dialog's preview of it and
// both AWBM depths at 640 x 480, each with its distance as seen (perceivedDistance) beside the
// time, set against the best per-cell pair and libimagequant at the same colour count; and
// the largest AWBM import the command line makes (1024 x 1024, 256 colours, dithered).
//
// The photos are those a Debian package ships: python3-skimage's astronaut, coffee and chelsea,
// read from LOGOWERK_BENCH_PICTURES (default: where the package installs them). A photo that
// is not there skips its benchmarks with a word on how to get it (bench/import.sh does).

#include "bench_photos.h"
#include "import/import_picture.h"
#include "import/perceived_distance.h"
#include "import/picture_reading.h"
#include "import/shown_on_board.h"
#include "import_reference.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace logowerk;
using logowerk::bench::photo;
using logowerk::bench::pictureFolder;
using logowerk::bench::Photos;
using logowerk::bench::pngOf;
using logowerk::bench::skipWithoutPhoto;

// The EPA logo of a 640 x 480 photo, default or dithered; its distance and the best per-cell
// pair's.
void BM_EpaImportOfPhoto(benchmark::State& state) {
    const char* name = Photos[state.range(0)];
    const LoadedPicture* picture = photo(name);
    if (skipWithoutPhoto(state, picture))
        return;
    ImportChoices choices;
    choices.dither = state.range(1) != 0;
    std::vector<std::uint8_t> logo;
    for (auto _ : state) {
        logo = convertPicture(picture->working, choices);
        benchmark::DoNotOptimize(logo.data());
    }
    const PixelBuffer frame = fittedFrame(picture->working, choices);
    const double pairs = perceivedDistance(frame, bench::bestPairsShown(frame));
    state.counters["distance"] = importDistance(picture->working, choices, logo);
    state.counters["pairs"] = pairs;
    state.counters["ratio"] = state.counters["distance"] / pairs;
    state.SetLabel(name);
}
BENCHMARK(BM_EpaImportOfPhoto)
    ->ArgNames({"photo", "dither"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What the import dialog does on each change of a choice: the conversion from the working copy
// and the preview of what the board shows, for the three looks of a logo.
void BM_DialogPreviewOfPhoto(benchmark::State& state) {
    const LoadedPicture* picture = photo(Photos[0]);
    if (skipWithoutPhoto(state, picture))
        return;
    ImportChoices choices;
    choices.dither = state.range(0) != 0;
    choices.blackBackground = state.range(1) != 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> logo = convertPicture(picture->working, choices);
        benchmark::DoNotOptimize(shownOnBoard(logo).data());
    }
    state.SetLabel(std::to_string(picture->working.width()) + " x " +
                   std::to_string(picture->working.height()) + " working copy");
}
BENCHMARK(BM_DialogPreviewOfPhoto)
    ->ArgNames({"dither", "black"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A 640 x 480 AWBM picture of a 640 x 480 photo; its distance, and libimagequant's at the same
// colour count (its own palette, and as 6-bit levels with white kept).
void BM_AwbmImportOfPhoto(benchmark::State& state) {
    const char* name = Photos[state.range(0)];
    const LoadedPicture* picture = photo(name);
    if (skipWithoutPhoto(state, picture))
        return;
    const int colors = static_cast<int>(state.range(1));
    const bool dither = state.range(2) != 0;
    const ImportChoices choices = bench::awbmChoices(colors, dither);
    std::vector<std::uint8_t> file;
    for (auto _ : state) {
        file = convertPicture(picture->working, choices);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["distance"] = importDistance(picture->working, choices, file);
#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
    const PixelBuffer frame = fittedFrame(picture->working, choices);
    if (const auto shown = bench::libimagequantShown(frame, colors, dither))
        state.counters["liq"] = perceivedDistance(frame, *shown);
    if (const auto shown = bench::libimagequantShown(frame, colors, dither, true))
        state.counters["liq6bit"] = perceivedDistance(frame, *shown);
#endif
    state.SetLabel(name);
}
BENCHMARK(BM_AwbmImportOfPhoto)
    ->ArgNames({"photo", "colors", "dither"})
    ->ArgsProduct({{0, 1, 2}, {16, 256}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
// libimagequant's own time for the same picture and colour count, for comparison.
void BM_LibimagequantOfPhoto(benchmark::State& state) {
    const LoadedPicture* picture = photo(Photos[state.range(0)]);
    if (skipWithoutPhoto(state, picture))
        return;
    const ImportChoices choices =
        bench::awbmChoices(static_cast<int>(state.range(1)), state.range(2) != 0);
    const PixelBuffer frame = fittedFrame(picture->working, choices);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bench::libimagequantShown(frame, choices.awbmColors, choices.dither));
    state.SetLabel(Photos[state.range(0)]);
}
BENCHMARK(BM_LibimagequantOfPhoto)
    ->ArgNames({"photo", "colors", "dither"})
    ->ArgsProduct({{0}, {16, 256}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#endif

// The whole command line's work for the largest AWBM picture: a 4000 x 3000 photo read and
// made 1024 x 1024 in 256 colours, dithered.
void BM_LargestAwbmImport(benchmark::State& state) {
    const LoadedPicture* picture = photo(Photos[state.range(0)]);
    if (skipWithoutPhoto(state, picture))
        return;
    static const std::vector<std::uint8_t> large = [&] {
        QImage big(QString::fromStdString(pictureFolder() + "/" + Photos[0] + ".png"));
        return pngOf(big.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }();
    ImportChoices choices = bench::awbmChoices(256, true);
    choices.awbmWidth = 1024;
    choices.awbmHeight = 1024;
    choices.fit = Fit::Cover;
    for (auto _ : state)
        benchmark::DoNotOptimize(importPicture(large, choices).fileBytes.data());
}
BENCHMARK(BM_LargestAwbmImport)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
