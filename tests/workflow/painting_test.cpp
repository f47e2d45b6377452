// Painting cells, the read-out, the grid and Alt+F5.

#include "editor/render.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

// Drives the workflow through pointer positions, clicks and key presses and checks both results of
// each: the colour byte in the logo image and the pixels of the view. Cells are addressed row
// first, and the grid setting decides their pitch: 9 x 15 pixels with grid lines, 8 x 14 without.
// Tests that paint start from a logo whose cells all have colour 15, so a changed cell stands out.
// The dirty rectangle is taken before an action as well, so that a later check sees that action's
// area alone.
class PaintingTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
    // Colour of the first pixel of a cell whose glyph byte 0 has bit 7 set.
    Rgb cellColour(CellPos cell) const {
        // The origin follows the grid setting, not the picture last drawn, so after Alt+F5 alone
        // it can point away from the drawn cell.
        const Point at = cellOrigin(cell, wf->viewOptions().grid);
        return wf->view().rgb(at.x, at.y);
    }
    int attribute(CellPos cell) const {
        return wf->epaImage()[cellAttributeOffset(cell.row * CellsAcross + cell.column)];
    }
    // An opened tall logo whose every glyph byte is 0xFF, so cells show their colour.
    void openSolidLogo() {
        // Bytes 2 to 154 hold one colour for each of the 17 x 9 = 153 cells. The fill resets them
        // to 15, as 0xFF was meant for the glyph bytes only.
        Bytes file(2367, 0xFF);
        std::fill(file.begin() + 2, file.begin() + 155, 15);
        writeBytes(path("SOLID.EPA"), file);
        openEpa(path("SOLID.EPA"));
        (void)wf->takeDirtyRect();
        // Lets a test count only the dialogs it causes itself.
        dialogs.calls.clear();
    }
};

TEST_F(PaintingTest, PressPaintsTheCellAndEnablesSaving) {
    openSolidLogo();
    saveAs(path("SOLID.EPA")); // saved: nothing left to save
    ASSERT_FALSE(wf->controls().sichEpaEnabled);

    wf->colourSelected(14);
    wf->mousePressed(20.5, 40.9); // column 2, row 2
    EXPECT_EQ(attribute({2, 2}), 14);
    EXPECT_EQ(cellColour({2, 2}), LogoPalette[14]);
    const DirtyRect dirty = wf->takeDirtyRect();
    // With the grid, column 2 starts at 2 * 9 + 1 = 19 and row 2 at 2 * 15 + 1 = 31. The 8 x 14
    // area leaves out the grid lines.
    EXPECT_EQ(dirty.x, 19);
    EXPECT_EQ(dirty.y, 31);
    EXPECT_EQ(dirty.width, 8);
    EXPECT_EQ(dirty.height, 14);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    // Painting enables saving without marking the logo as modified; the two states are separate.
    EXPECT_FALSE(wf->logoModified());
    EXPECT_TRUE(wf->controls().koordinaten.empty()); // a press alone shows no read-out
}

TEST_F(PaintingTest, MovesPaintOnlyWithTheLeftButtonAlone) {
    openSolidLogo();
    wf->colourSelected(4);
    for (bool leftAlone : {false, true}) {
        // Each pass has its own cell, so the hovered one must still show 15. Column 5 gives the
        // point (48, 18), which the press below hits again.
        const CellPos cell{1, leftAlone ? 5 : 6};
        wf->mouseMoved(9.0 * cell.column + 3, 15.0 * cell.row + 3, leftAlone);
        EXPECT_EQ(attribute(cell), leftAlone ? 4 : 15);
        EXPECT_EQ(cellColour(cell), LogoPalette[leftAlone ? 4 : 15]);
        EXPECT_FALSE(wf->controls().koordinaten.empty());
    }
    // Painted twice: the last colour counts.
    wf->colourSelected(9);
    wf->mousePressed(48, 18);
    EXPECT_EQ(attribute({1, 5}), 9);
}

TEST_F(PaintingTest, WithoutALogoOnlyTheReadOutChanges) {
    const std::string before = documentState();
    wf->mousePressed(10, 10);
    wf->mouseMoved(20, 40, true);
    // The read-out takes one grid line off for each cell before the pointer: 20 - 2 = 18 and 40 -
    // 2 = 38. The offset is the cell's index, 2 * 17 + 2 = 36.
    EXPECT_EQ(wf->controls().koordinaten, "Pixel  x:  18 y:  38\r\nKoord. x:   2 y:   2\r\n"
                                          "Offset  :  36");
    EXPECT_EQ(imageBytes(), Bytes(EpaImageSize, 0));
    EXPECT_TRUE(viewIsBlank());
    EXPECT_EQ(documentState(), before);
}

TEST_F(PaintingTest, HitTestBoundsThroughTheWorkflow) {
    struct Case {
        LogoVariant variant;
        bool rasterOff;
        double x, y;
        std::optional<CellPos> cell;
    };
    // The limits are 17 * 9 = 153 across and 9 * 15 = 135 down, or 6 * 15 = 90 for a short logo.
    // They stay the same without the grid, where 152 / 8 = 19 is held to column 16. Negative
    // positions are held to 0.
    const Case cases[] = {
        {LogoVariant::Tall, false, 152, 134, CellPos{8, 16}},
        {LogoVariant::Tall, false, 153, 0, std::nullopt},
        {LogoVariant::Tall, false, 0, 135, std::nullopt},
        {LogoVariant::Short, false, 0, 89, CellPos{5, 0}},
        {LogoVariant::Short, false, 0, 90, std::nullopt},
        {LogoVariant::Tall, true, 128, 112, CellPos{8, 16}},
        {LogoVariant::Tall, true, 152, 134, CellPos{8, 16}},
        {LogoVariant::Tall, false, -5, -40, CellPos{0, 0}},
    };
    for (const Case& c : cases) {
        reset();
        wf->backupToggled(false);
        openEpa(epaFile("L.EPA", c.variant));
        if (c.rasterOff)
            wf->showRasterClicked(false);
        wf->colourSelected(3);
        const Bytes before = imageBytes();
        wf->mouseMoved(c.x, c.y, true);
        EXPECT_EQ(wf->pointerCell(), c.cell) << c.x << "," << c.y;
        if (!c.cell) {
            EXPECT_EQ(imageBytes(), before);
            EXPECT_TRUE(wf->controls().koordinaten.empty());
        } else {
            EXPECT_EQ(attribute(*c.cell), 3);
        }
    }
}

TEST_F(PaintingTest, ReadOutAtTheCornersAndOutsideTheView) {
    openSolidLogo();
    wf->mouseMoved(152, 134, false);
    EXPECT_EQ(wf->controls().koordinaten, "Pixel  x: 136 y: 126\r\nKoord. x:  16 y:   8\r\n"
                                          "Offset  : 152");
    // Dragging out to the left keeps painting column 0 along the pointer's row.
    wf->colourSelected(2);
    // Row 1 comes from 20 / 15; the negative x is held to column 0 for painting, while the
    // read-out keeps -5.
    wf->mouseMoved(-5, 20, true);
    EXPECT_EQ(wf->controls().koordinaten.substr(0, 13), "Pixel  x:  -5");
    EXPECT_EQ(attribute({1, 0}), 2);
    // Out to the right nothing happens, not even the read-out.
    const std::string readout = wf->controls().koordinaten;
    wf->mouseMoved(160, 20, true);
    EXPECT_EQ(attribute({1, 16}), 15);
    EXPECT_EQ(wf->controls().koordinaten, readout);
    // Far off to the left stays a number.
    wf->mouseMoved(-1e300, 20, true);
    // The position must be limited before it becomes an integer, as converting a double this large
    // to int is undefined.
    EXPECT_EQ(wf->pointerCell(), (CellPos{1, 0}));
}

TEST_F(PaintingTest, GridToggleKeepsPaintedColoursAndClearsTheGaps) {
    openSolidLogo();
    wf->colourSelected(12);
    wf->mousePressed(1, 1);
    wf->showRasterClicked(false);
    EXPECT_TRUE(wf->rasterOff());
    EXPECT_FALSE(wf->controls().showRasterChecked);
    EXPECT_EQ(attribute({0, 0}), 12);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Tall, Grid::Off}));
    EXPECT_EQ(wf->controls().viewOuterTwips, (Size{2120, 1950}));
    EXPECT_EQ(wf->controls().epaNameAnzeigeTop, 120 + 1950 + 20);
    EXPECT_EQ(wf->view().rgb(0, 0), LogoPalette[12]);
    // Without grid lines, column 1 starts at x = 8 and must keep its own colour.
    EXPECT_EQ(wf->view().rgb(8, 0), LogoPalette[15]);
    const DirtyRect dirty = wf->takeDirtyRect();
    // 17 * 8 + 1 = 137: the view is one pixel wider than its cells, while the height is exactly 9
    // * 14 = 126.
    EXPECT_EQ(dirty.width, 137);
    EXPECT_EQ(dirty.height, 126);

    wf->showRasterClicked(true);
    EXPECT_EQ(wf->view().rgb(1, 1), LogoPalette[12]);
    // x = 9 and y = 15 are the first inner grid lines. Cells covered them while the grid was off,
    // so redrawing must restore the background there.
    for (int y = 0; y < wf->view().height(); ++y)
        EXPECT_EQ(wf->view().rgb(9, y), wf->viewBackground()) << y;
    for (int x = 0; x < wf->view().width(); ++x)
        EXPECT_EQ(wf->view().rgb(x, 15), wf->viewBackground()) << x;
}

TEST_F(PaintingTest, AltF5SwitchesThePitchWithoutRedrawing) {
    openSolidLogo();
    wf->f5Pressed(false); // F5 without Alt; the view hands on no other key
    EXPECT_FALSE(wf->rasterOff());
    EXPECT_TRUE(dialogs.calls.empty());

    const Size size = wf->view().size();
    wf->f5Pressed(true);
    EXPECT_TRUE(wf->rasterOff());
    EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::Beep});
    EXPECT_EQ(wf->view().size(), size);
    EXPECT_TRUE(wf->takeDirtyRect().empty());
    // The check box keeps its state, so after Alt+F5 it can disagree with rasterOff().
    EXPECT_TRUE(wf->controls().showRasterChecked);
    // At the grid pitch, 8 / 9 and 14 / 15 would both give 0, so this point tells the two pitches
    // apart.
    wf->mousePressed(8, 14); // the new pitch: cell (1, 1)
    EXPECT_EQ(wf->pointerCell(), (CellPos{1, 1}));

    wf->f5Pressed(true);
    EXPECT_FALSE(wf->rasterOff());
    EXPECT_EQ(dialogs.calls.size(), 1u); // no second beep
}

TEST_F(PaintingTest, CellsPastTheViewAreRecolouredAndClipped) {
    openSolidLogo();
    wf->showRasterClicked(false); // the view is 137 x 126 now
    // Must follow the redraw above: only this order leaves a small view with the wide pitch, where
    // cells can lie past its edge.
    wf->f5Pressed(true);          // grid pitch again, picture unchanged
    (void)wf->takeDirtyRect();
    wf->colourSelected(10);
    wf->mousePressed(150, 130); // cell (8, 16) lies at x 145-152, y 121-134
    EXPECT_EQ(attribute({8, 16}), 10);
    EXPECT_TRUE(wf->takeDirtyRect().empty()); // nothing of it is visible
    wf->mousePressed(140, 100);               // cell (6, 15): x 136-143, y 91-104
    EXPECT_EQ(wf->view().rgb(136, 91), LogoPalette[10]);
    const DirtyRect part = wf->takeDirtyRect();
    EXPECT_EQ(part.x, 136);
    // The view's last column is x = 136, so one of the cell's eight columns is visible, at full
    // height since y 104 is still inside.
    EXPECT_EQ(part.width, 1);
    EXPECT_EQ(part.height, 14);
}

} // namespace
} // namespace logowerk::testing
