// The search that makes a picture fit a slot's room, on real photos made 640 x 480 (see
// bench_photos.h): a short EPA logo into the room of the tightest sample image's logo slot, a
// tall dithered one into less, a 136 x 84 AWBM logo and a full-screen picture into the
// smallest room the images of the collection have and into one of the sample images' rooms.
// Each reports beside its time the packed size reached, the room, the tries and the distance
// as seen of the result (0 when the picture fit as it was).

#include "bench_photos.h"
#include "fit/made_to_fit.h"

#include <benchmark/benchmark.h>

namespace {

using namespace logowerk;
using logowerk::bench::photo;
using logowerk::bench::Photos;
using logowerk::bench::skipWithoutPhoto;

// The logo slot's room of the tightest sample image (430vx), of a tight 256 KiB image's
// full-screen slot (ms6199va), and the smallest free room board-facts.md names for images with
// a full-screen picture.
constexpr std::size_t TightestLogoRoom = 1029;
constexpr std::size_t SampleFullScreenRoom = 79772;
constexpr std::size_t SmallestFullScreenRoom = 30000;

struct Target {
    const char* name;
    ImportChoices choices;
    std::size_t room;
};

ImportChoices choicesOf(ImportTarget target, bool shortLogo, bool dither, bool fullScreen) {
    ImportChoices choices;
    choices.target = target;
    choices.shortLogo = shortLogo;
    choices.dither = dither;
    choices.fullScreen = fullScreen;
    return choices;
}

const Target Targets[] = {
    {"short EPA", choicesOf(ImportTarget::Logo, true, false, false), TightestLogoRoom},
    {"short EPA dithered", choicesOf(ImportTarget::Logo, true, true, false), TightestLogoRoom},
    {"tall EPA dithered", choicesOf(ImportTarget::Logo, false, true, false), 600},
    {"AWBM 136x84 dithered", choicesOf(ImportTarget::Awbm, false, true, false), 1500},
    {"full screen dithered", choicesOf(ImportTarget::Awbm, false, true, true),
     SampleFullScreenRoom},
    {"full screen dithered, 30 KB", choicesOf(ImportTarget::Awbm, false, true, true),
     SmallestFullScreenRoom},
};

// One search: the conversion made for the picture as the command line makes it, then fitted.
void BM_MadeToFitOfPhoto(benchmark::State& state) {
    const char* name = Photos[state.range(0)];
    const Target& target = Targets[state.range(1)];
    const LoadedPicture* picture = photo(name);
    if (skipWithoutPhoto(state, picture))
        return;
    fit::FitResult result;
    for (auto _ : state) {
        const PictureConversion conversion(picture->working, target.choices);
        result = fit::madeToFit(conversion, budgetOf(target.choices), target.room);
        benchmark::DoNotOptimize(result.stream.data());
    }
    state.SetLabel(std::string(name) + ", " + target.name);
    state.counters["packed"] =
        static_cast<double>(result.fits() ? result.stream.size() : result.smallest);
    state.counters["asked"] = static_cast<double>(result.packedAsAsked);
    state.counters["room"] = static_cast<double>(target.room);
    state.counters["tries"] = result.tries;
    state.counters["distance"] = result.distance.value_or(0);
    state.counters["fits"] = result.fits() ? 1 : 0;
}
BENCHMARK(BM_MadeToFitOfPhoto)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
