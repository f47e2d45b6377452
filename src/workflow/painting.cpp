// The palette, painting cells with the mouse, the read-out and the grid.

#include "editor/hit_test.h"
#include "editor/readout.h"
#include "editor/vga_colours.h"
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

void MainWorkflow::mousePressed(double x, double y, Brush brush) {
    const auto cell = hitTest(x, y, viewOptions());
    if (!cell)
        return;
    pointerCell_ = cell;
    if (document_.hasLogo())
        paintPointerCell(brush);
}

void MainWorkflow::mouseMoved(double x, double y, bool leftButtonAlone, Brush brush) {
    const auto cell = hitTest(x, y, viewOptions());
    if (!cell)
        return;
    pointerCell_ = cell;
    controls_.koordinaten = readoutText(floorForReadout(x), floorForReadout(y), *cell, grid_);
    if (leftButtonAlone && document_.hasLogo())
        paintPointerCell(brush);
}

void MainWorkflow::paintPointerCell(Brush brush) {
    const CellPos cell = *pointerCell_;
    const Point origin = cellOrigin(cell, grid_);
    // The view keeps the layout of its last full redraw, so after Alt+F5 or a bitmap of the
    // other height a cell can reach past it: the cell is recoloured all the same, and the
    // drawing, clipped to the view, shows the part of it that the view holds.
    const std::uint8_t attribute =
        textAttributeByte({controls_.selectedColour, brush.background, brush.blink});
    // A painted logo differs from its file, so Save EPA offers it; LogoModified keeps
    // meaning "made by a conversion".
    document_.paintCell(cell, attribute);
    drawCell(document_.image(), viewOptions(), cell, attributeColour(attribute), view_);
    markDirty({origin.x, origin.y, CellWidth, CellHeight});
    viewEmpty_ = false;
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
    clearView();
    // Drawn from memory: the file was read when it was opened, and colours painted since
    // then must stay.
    drawLogo();
}

} // namespace logowerk
