// The large view's drawing tools on the board's largest picture, 640 x 480: what one stroke
// costs from the pointer to the picture the window shows (the document changed, the history's
// step, the changed part drawn again), which must stay well inside a frame.

#include "workflow/large_view.h"

#include <benchmark/benchmark.h>

namespace {

using namespace logowerk;

class NoSettings : public SettingsStore {
  public:
    bool exists() override { return false; }
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return true; }
};

// A 640 x 480 picture of 16 or 256 colours, all pixels 0, opened in a large view.
struct Scene {
    Document document;
    NoSettings settings;
    LargeViewFlow flow{document, settings};

    explicit Scene(awbm::Depth depth) {
        awbm::Picture picture;
        picture.width = 640;
        picture.height = 480;
        picture.depth = depth;
        picture.pixels.assign(640 * 480, 0);
        picture.palette.resize(static_cast<std::size_t>(awbm::colorCount(depth)));
        document.openAwbm(std::move(picture), "bench.awbm");
        flow.opened();
        (void)flow.refresh();
    }
};

awbm::Depth depthOf(const benchmark::State& state) {
    return state.range(0) == 16 ? awbm::Depth::Colors16 : awbm::Depth::Colors256;
}

// A fill of the whole picture, as its press and release make it, and the picture drawn anew;
// every other one puts it back, so each fills all 307 200 pixels.
void BM_FillWholePicture(benchmark::State& state) {
    Scene scene(depthOf(state));
    scene.flow.toolSelected(Tool::Fill);
    int entry = 1;
    for (auto _ : state) {
        scene.flow.entrySelected(entry);
        scene.flow.mousePressed(320.5, 240.5);
        scene.flow.mouseReleased();
        benchmark::DoNotOptimize(scene.flow.refresh());
        entry = 3 - entry;
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FillWholePicture)->ArgName("colors")->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

// One move of a line's preview across the picture: the last preview taken back, the new line
// drawn, the part that changed drawn again.
void BM_LinePreviewMove(benchmark::State& state) {
    Scene scene(depthOf(state));
    scene.flow.toolSelected(Tool::Line);
    scene.flow.mousePressed(0.5, 0.5);
    int x = 0;
    for (auto _ : state) {
        scene.flow.mouseMoved(639.5 - x, 479.5, true);
        benchmark::DoNotOptimize(scene.flow.refresh());
        x = (x + 7) % 640;
    }
    scene.flow.mouseReleased();
}
BENCHMARK(BM_LinePreviewMove)->ArgName("colors")->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

// A short pencil stroke, press, one move and release, as a step of the history, and the
// pixels drawn again; every other one draws with the other entry, so each changes its pixels.
void BM_PencilStroke(benchmark::State& state) {
    Scene scene(depthOf(state));
    scene.flow.toolSelected(Tool::Pencil);
    int entry = 1;
    for (auto _ : state) {
        scene.flow.entrySelected(entry);
        scene.flow.mousePressed(300.5, 200.5);
        scene.flow.mouseMoved(320.5, 212.5, true);
        scene.flow.mouseReleased();
        benchmark::DoNotOptimize(scene.flow.refresh());
        entry = 3 - entry;
    }
}
BENCHMARK(BM_PencilStroke)->ArgName("colors")->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace
