// The palette, painting cells with the mouse, the read-out and the grid.

#include "editor/hit_test.h"
#include "editor/readout.h"
#include "workflow/main_workflow.h"

#include <algorithm>
#include <cmath>

namespace logowerk {
namespace {

// floor(v) as an integer; far-off pointer positions (only ever to the left or above, the
// hit test rejects the rest) are held to a range no read-out number can overflow.
long long floorForReadout(double v) {
    return static_cast<long long>(std::clamp(std::floor(v), -1e15, 1e15));
}

} // namespace

void MainWorkflow::colourSelected(int index) {
    if (index >= 0 && index < PaletteSize)
        controls_.selectedColour = index;
}

void MainWorkflow::mousePressed(double x, double y) {
    const auto cell = hitTest(x, y, viewOptions());
    if (!cell)
        return;
    pointerCell_ = cell;
    if (document_.hasLogo())
        paintPointerCell();
}

void MainWorkflow::mouseMoved(double x, double y, bool leftButtonAlone) {
    const auto cell = hitTest(x, y, viewOptions());
    if (!cell)
        return;
    pointerCell_ = cell;
    controls_.koordinaten = readoutText(floorForReadout(x), floorForReadout(y), *cell, grid_);
    if (leftButtonAlone && document_.hasLogo())
        paintPointerCell();
}

void MainWorkflow::paintPointerCell() {
    // Cells painted in the large view first, so that the view follows the document whole.
    followDocument();
    const CellPos cell = *pointerCell_;
    // A painted logo differs from its file, so Save EPA offers it; LogoModified keeps
    // meaning "made by a conversion". The cell is drawn on every paint, also in the colour it
    // had, as PaintCell draws it.
    document_.paintCell(cell, static_cast<std::uint8_t>(controls_.selectedColour));
    showCell(cell);
    shownRevision_ = document_.revision();
}

void MainWorkflow::f5Pressed(bool alt) {
    if (!alt)
        return;
    if (grid_ == Grid::Shown) {
        grid_ = Grid::Off;
        dialogs_.beep();
    } else {
        grid_ = Grid::Shown;
    }
}

void MainWorkflow::showRasterClicked(bool checked) {
    controls_.showRasterChecked = checked;
    grid_ = checked ? Grid::Shown : Grid::Off;
    largeView_.setLogoLook(grid_, background_);
    clearView();
    // Drawn from memory: the file was read when it was opened, and colours painted since
    // then must stay.
    drawLogo();
}

} // namespace logowerk
