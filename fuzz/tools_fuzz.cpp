// The large view's tools driven by any sequence of presses, moves and releases at any points
// (NaN, infinities and far off the picture among them), tool and drawing changes, palette edits
// and undo, on a logo of either height or an AWBM picture of either depth. After each step the
// picture stays writable and every refresh reports a part inside the view's picture; at the end
// the view drawn piece by piece equals one drawn whole, and undoing every step gives back what
// was opened.

#include "awbm/awbm_format.h"
#include "fuzz_check.h"
#include "fuzz_tail.h"
#include "workflow/large_view.h"

#include <span>

using namespace logowerk;

namespace {

class NoSettings : public SettingsStore {
  public:
    bool exists() override { return false; }
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return true; }
};

// A coordinate: mostly near a picture of `extent` pixels, with its fraction; now and then any
// double at all.
double coordinate(Tail& in, int extent) {
    const std::uint8_t kind = in.byte();
    if (kind == 0xFF)
        return in.real();
    const int high = in.byte();
    const int whole = (high << 8 | in.byte()) % (extent + 40) - 20;
    return whole + (kind % 4) * 0.25;
}

void checkRect(Rect changed, const PixelBuffer& picture) {
    if (changed.empty())
        return;
    FUZZ_CHECK(changed.x >= 0 && changed.y >= 0);
    FUZZ_CHECK(changed.x + changed.width <= picture.width());
    FUZZ_CHECK(changed.y + changed.height <= picture.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Read from the end, as the other targets read their steps.
    Tail in({data, size});
    Document document;
    NoSettings settings;
    const std::uint8_t kind = in.byte() % 4;
    if (kind < 2) {
        const LogoVariant variant = kind == 0 ? LogoVariant::Tall : LogoVariant::Short;
        std::vector<std::uint8_t> file(static_cast<std::size_t>(cellGrid(variant).fileSize));
        for (std::size_t i = 0; i < file.size(); ++i)
            file[i] = static_cast<std::uint8_t>(i * 37 + kind);
        document.open(file, variant, "logo.epa");
    } else {
        awbm::Picture picture;
        picture.width = in.byte() % 80 + 1;
        picture.height = in.byte() % 80 + 1;
        picture.depth = kind == 2 ? awbm::Depth::Colors16 : awbm::Depth::Colors256;
        const int colours = awbm::colorCount(picture.depth);
        for (int i = 0; i < picture.width * picture.height; ++i)
            picture.pixels.push_back(static_cast<std::uint8_t>((i / 3) % colours));
        if (kind == 3 || in.byte() % 2 == 0)
            picture.palette.assign(static_cast<std::size_t>(colours), awbm::DacLevels{1, 2, 3});
        document.openAwbm(std::move(picture), "picture.awbm");
    }
    const LogoState opened = document.logo();
    LargeViewFlow flow(document, settings);
    Grid grid = Grid::Shown;
    flow.opened();
    checkRect(flow.refresh(), flow.picture());

    for (std::size_t step = 0; step < 200 && step < size; ++step) {
        const int extent = std::max(flow.picture().width(), flow.picture().height());
        switch (in.byte() % 11) {
        case 0:
            flow.toolSelected(AllTools[in.byte() % AllTools.size()]);
            break;
        case 1: {
            const double x = coordinate(in, extent), y = coordinate(in, extent);
            flow.mousePressed(x, y, static_cast<PointerButton>(in.byte() % 3));
            break;
        }
        case 2: {
            const double x = coordinate(in, extent), y = coordinate(in, extent);
            flow.mouseMoved(x, y, in.byte() % 4 != 0);
            break;
        }
        case 3:
            flow.mouseReleased();
            break;
        case 4:
            flow.boardDrawingToggled(in.byte() % 2 == 1);
            break;
        case 5:
            grid = in.byte() % 2 == 0 ? Grid::Shown : Grid::Off;
            flow.setLogoLook(grid, Rgb{240, 240, 240});
            break;
        case 6:
            flow.paletteEntryEdited(in.byte() - 8, {in.byte(), in.byte(), in.byte()});
            break;
        case 7:
            flow.entrySelected(in.byte());
            break;
        case 8:
            (void)document.undo();
            break;
        case 9:
            (void)document.redo();
            break;
        default:
            flow.foregroundSelected(in.byte() % 20);
            break;
        }
        if (const auto& picture = document.awbmPicture()) {
            FUZZ_CHECK(awbm::pictureProblem(*picture).empty());
            FUZZ_CHECK(flow.selectedEntry() < awbm::colorCount(picture->depth));
        }
        checkRect(flow.refresh(), flow.picture());
    }
    flow.mouseReleased();
    checkRect(flow.refresh(), flow.picture());

    // Drawn piece by piece, the view is what a view drawn whole shows.
    LargeViewFlow whole(document, settings);
    whole.opened();
    whole.boardDrawingToggled(flow.drawing() == LargeViewDrawing::Board);
    whole.setLogoLook(grid, Rgb{240, 240, 240});
    (void)whole.refresh();
    FUZZ_CHECK(whole.picture().size() == flow.picture().size());
    for (int y = 0; y < flow.picture().height(); ++y)
        for (int x = 0; x < flow.picture().width(); ++x)
            FUZZ_CHECK(whole.picture().pixel(x, y) == flow.picture().pixel(x, y));
    // Every step taken back: what was opened, as on its file.
    while (document.undo()) {
    }
    FUZZ_CHECK(document.logo().image == opened.image);
    FUZZ_CHECK(document.logo().picture == opened.picture);
    FUZZ_CHECK(!document.unsaved());
    return 0;
}
