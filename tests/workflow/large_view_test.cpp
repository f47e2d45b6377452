// The large view: its stored place and zoom, painting the document in both drawings with its
// own palette of foreground, background and blink, the blink phase, what it reports as
// changed, and the main view following what it paints.

#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

constexpr Rgb vga(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

// A point of the POST screen inside logo cell (row, column), dx and dy pixels into it.
std::pair<double, double> screenPoint(CellPos cell, double dx = 3.5, double dy = 4.5) {
    return {480 + 8 * cell.column + dx, 14 + 14 * cell.row + dy};
}

class LargeViewTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
    LargeViewFlow& large() { return wf->largeView(); }
    int attribute(CellPos cell) const {
        return wf->epaImage()[cellAttributeOffset(cell.row * CellsAcross + cell.column)];
    }
    // An opened logo of the variant whose every glyph byte is 0xFF, every cell white.
    void openSolidLogo(LogoVariant variant = LogoVariant::Tall) {
        const CellGrid& grid = cellGrid(variant);
        Bytes file(static_cast<std::size_t>(grid.fileSize), 0xFF);
        file[0] = 17;
        file[1] = static_cast<std::uint8_t>(grid.cellsDown);
        std::fill(file.begin() + 2, file.begin() + grid.glyphOffset, 15);
        writeBytes(path("SOLID.EPA"), file);
        openEpa(path("SOLID.EPA"));
        dialogs.calls.clear();
    }
    void press(std::pair<double, double> at) {
        large().mousePressed(at.first, at.second);
        large().mouseReleased();
    }
    // Opens the large view drawing the board and takes its first, whole picture.
    void showBoard() {
        large().opened();
        large().boardDrawingToggled(true);
        const Rect whole = large().refresh();
        ASSERT_EQ(whole, (Rect{0, 0, 640, 350}));
    }
};

TEST_F(LargeViewTest, PlaceAndZoomAreStoredBesideTheFourValues) {
    large().opened();
    EXPECT_EQ(large().zoom().factor(), DefaultLargeViewZoom);
    EXPECT_EQ(large().storedPlace(), std::nullopt);
    for (int i = 0; i < 10; ++i)
        large().zoomIn();
    EXPECT_EQ(large().zoom().factor(), 12);
    large().zoomOut();
    large().closed({-20, 35, 700, 480});
    EXPECT_FALSE(large().isOpen());
    EXPECT_EQ(settings.values[SettingLargeViewPlace], "-20 35 700 480");
    EXPECT_EQ(settings.values[SettingLargeViewZoom], "11");
    // The window's own four values are left as they were.
    EXPECT_EQ(settings.writes.size(), 2u);
    EXPECT_EQ(settings.values["sichern"], "1");
    EXPECT_EQ(settings.values["sprache"], "0");

    reset(); // the next run of the program
    large().opened();
    EXPECT_EQ(large().zoom().factor(), 11);
    EXPECT_EQ(large().storedPlace(), (Rect{-20, 35, 700, 480}));
}

TEST_F(LargeViewTest, TheZoomFitsThePictureAndTheChosenOneComesBackWhereItFits) {
    openSolidLogo();
    settings.values[SettingLargeViewZoom] = "6";
    large().opened();
    (void)large().refresh();
    EXPECT_EQ(large().zoomRange(), WindowZoomRange);
    const Size room{700, 600}; // the logo fits at 4 (620 x 544), the screen at 1
    large().fitZoom(room, 1.0);
    EXPECT_EQ(large().zoom().factor(), 4);
    EXPECT_EQ(large().chosenZoom(), 6);

    // The board's screen may go down to 1.
    large().boardDrawingToggled(true);
    (void)large().refresh();
    EXPECT_EQ(large().zoomRange(), ScreenZoomRange);
    large().fitZoom(room, 1.0);
    EXPECT_EQ(large().zoom().factor(), 1);
    large().zoomOut();
    EXPECT_EQ(large().zoom().factor(), 1);
    // A step from the zoom shown becomes the zoom chosen.
    large().zoomIn();
    EXPECT_EQ(large().zoom().factor(), 2);
    EXPECT_EQ(large().chosenZoom(), 2);
    large().boardDrawingToggled(false);
    (void)large().refresh();
    large().fitZoom(room, 1.0);
    EXPECT_EQ(large().zoom().factor(), 2);

    large().closed({0, 0, 700, 600});
    EXPECT_EQ(settings.values[SettingLargeViewZoom], "2");
    // A stored 1 is kept for the board's screen; the logo is shown at 2 at least.
    settings.values[SettingLargeViewZoom] = "1";
    large().opened();
    EXPECT_EQ(large().chosenZoom(), 1);
    (void)large().refresh();
    large().fitZoom(room, 1.0);
    EXPECT_EQ(large().zoom().factor(), 2);
}

TEST_F(LargeViewTest, UnusableStoredValuesGiveTheDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 2 3", "0"},
        {"1 2 0 5", "13"},
        {"1 2 3 4 5", "4 "},
        {"a b c d", "abc"},
        {"1  2 3 4", ""},
        {"1 2 3 -4", "+5"},
        {"99999999999 1 2 3", "99999999999"},
        {" 1 2 3 4", "0x4"},
    };
    for (const auto& [place, zoom] : cases) {
        settings.values[SettingLargeViewPlace] = place;
        settings.values[SettingLargeViewZoom] = zoom;
        large().opened();
        EXPECT_EQ(large().storedPlace(), std::nullopt) << place;
        EXPECT_EQ(large().zoom().factor(), DefaultLargeViewZoom) << zoom;
    }
}

TEST_F(LargeViewTest, PaintingInTheLogoDrawingIsPaintingInTheMainView) {
    openSolidLogo();
    large().opened();
    (void)large().refresh();
    (void)wf->takeDirtyRect();
    large().foregroundSelected(12);
    wf->colourSelected(3); // the main window's own palette plays no part
    // The large view lays the logo out as the main view does, so its pixels are main view
    // pixels.
    large().mousePressed(20.5, 40.9);      // column 2, row 2
    large().mouseMoved(30.0, 40.0, true);  // column 3
    large().mouseMoved(40.0, 40.0, false); // column 4: a right-button drag paints no more
    large().mouseReleased();
    EXPECT_EQ(attribute({2, 2}), 12);
    EXPECT_EQ(attribute({2, 3}), 12);
    EXPECT_EQ(attribute({2, 4}), 15);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    // The main view follows the document: the two cells, and only they, are drawn anew. The
    // large view no longer drives the main window's read-out.
    const DirtyRect main = wf->takeDirtyRect();
    EXPECT_EQ((Rect{main.x, main.y, main.width, main.height}), (Rect{19, 31, 17, 14}));
    EXPECT_EQ(wf->view().rgb(19, 31), LogoPalette[12]);
    EXPECT_TRUE(wf->controls().koordinaten.empty());
    // Only the two cells changed: x 19 to 35, y 31 to 44.
    EXPECT_EQ(large().refresh(), (Rect{19, 31, 17, 14}));
    EXPECT_EQ(large().picture().rgb(19, 31), LogoPalette[12]);
    EXPECT_EQ(large().refresh(), Rect{});
}

TEST_F(LargeViewTest, BackgroundAndBlinkMakeTheWholeByte) {
    openSolidLogo();
    large().opened();
    EXPECT_EQ(large().paintAttribute(), 0); // black on black at first, as the main palette
    large().foregroundSelected(14);
    large().foregroundSelected(16); // not a colour: changes nothing
    large().backgroundSelected(1);
    large().blinkToggled(true);
    large().backgroundSelected(8); // not a background: changes nothing
    EXPECT_EQ(large().paintAttribute(), 0x9E);
    press({20.5, 40.9});
    EXPECT_EQ(attribute({2, 2}), 0x9E);
    // The main view shows a blinking cell as in its visible phase: the solid glyph yellow (it
    // showed black before, where the board shows colour). Its own painting writes 0 to 15 alone.
    EXPECT_EQ(wf->view().rgb(19, 31), LogoPalette[14]);
    wf->colourSelected(14);
    wf->mousePressed(30.0, 40.0);
    wf->mouseReleased();
    EXPECT_EQ(attribute({2, 3}), 14);
    large().blinkToggled(false);
    large().backgroundSelected(0);
    EXPECT_EQ(large().paintAttribute(), 14);
}

TEST_F(LargeViewTest, BoardDrawingPaintsTheCellUnderThePointer) {
    for (const bool rasterOff : {false, true}) {
        SCOPED_TRACE(rasterOff ? "grid off" : "grid shown");
        reset();
        wf->backupToggled(false);
        openSolidLogo();
        wf->showRasterClicked(!rasterOff);
        showBoard();
        large().foregroundSelected(10);
        large().backgroundSelected(4);
        press(screenPoint({8, 16}, 7.9, 13.9)); // the last cell's last pixel
        EXPECT_EQ(attribute({8, 16}), 0x4A);
        press(screenPoint({3, 0}, 0, 0));
        EXPECT_EQ(attribute({3, 0}), 0x4A);
        // Only the painted cells were drawn again: light green on red in the VGA colours.
        EXPECT_EQ(large().refresh(), (Rect{480, 14 + 3 * 14, 136, 6 * 14}));
        EXPECT_EQ(large().picture().rgb(615, 139), vga(0x55FF55));
        EXPECT_EQ(large().picture().rgb(480, 56), vga(0x55FF55));
    }
}

TEST_F(LargeViewTest, AStrokeInTheLargeViewIsOneUndoStep) {
    openSolidLogo();
    showBoard();
    large().foregroundSelected(2);
    large().backgroundSelected(7);
    ASSERT_FALSE(wf->canUndo());
    for (int column = 0; column < 3; ++column) {
        const auto [x, y] = screenPoint({1, column});
        if (column == 0)
            large().mousePressed(x, y);
        else
            large().mouseMoved(x, y, true);
    }
    large().mouseReleased();
    EXPECT_EQ(attribute({1, 2}), 0x72);
    EXPECT_EQ(large().refresh(), (Rect{480, 28, 24, 14}));
    EXPECT_TRUE(wf->canUndo());
    wf->undoClicked();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(attribute({1, column}), 15) << column;
    EXPECT_FALSE(wf->canUndo());
    // The board drawing follows the undo: the three cells are white on black again.
    EXPECT_EQ(large().refresh(), (Rect{480, 28, 24, 14}));
    EXPECT_EQ(large().picture().rgb(480, 28), vga(0xFFFFFF));
}

TEST_F(LargeViewTest, BoardDrawingIgnoresThePointerOffTheLogo) {
    openSolidLogo(LogoVariant::Short);
    showBoard();
    const EpaImage before = wf->epaImage();
    large().foregroundSelected(4);
    const std::pair<double, double> offLogo[] = {
        {479.9, 20}, {500, 13.9}, {616, 20}, {500, 98}, // just beside a short logo
        {10, 20},    {-5, -5},    {700, 20}, {500, 1e300},
    };
    for (const auto& [x, y] : offLogo) {
        large().mousePressed(x, y);
        large().mouseMoved(x, y, true);
        large().mouseReleased();
    }
    EXPECT_EQ(wf->epaImage(), before);
    EXPECT_TRUE(wf->controls().koordinaten.empty());
    EXPECT_EQ(large().refresh(), Rect{});
}

TEST_F(LargeViewTest, BoardShowsTheBytesASaveWrites) {
    // A converted short logo still reads 9 rows in memory; saved, and so on the board, 6.
    convertBitmap(bitmapFile("S.BMP", LogoVariant::Short, 0xFF));
    ASSERT_EQ(wf->epaImage()[1], 9);
    showBoard();
    const PixelBuffer& screen = large().picture();
    EXPECT_EQ(screen.rgb(615, 97), vga(0xFFFFFF));
    for (int y = 98; y < 350; ++y)
        for (int x = 480; x < 640; ++x)
            ASSERT_EQ(screen.rgb(x, y), (Rgb{0, 0, 0})) << x << "," << y;
    // The icon is there too.
    EXPECT_EQ(screen.rgb(13, 14), vga(0x5555FF));
}

TEST_F(LargeViewTest, BlinkingCellsAloneChangeWithThePhase) {
    openSolidLogo();
    showBoard();
    large().foregroundSelected(15);
    large().blinkToggled(true);
    press(screenPoint({4, 5}));
    ASSERT_EQ(attribute({4, 5}), 0x8F);
    EXPECT_EQ(large().refresh(), (Rect{520, 70, 8, 14}));
    EXPECT_EQ(large().picture().rgb(520, 70), vga(0xFFFFFF));
    EXPECT_TRUE(large().blinkTimerWanted());

    large().blinkTimerFired();
    EXPECT_EQ(large().blinkPhase(), BlinkPhase::Hidden);
    EXPECT_EQ(large().refresh(), (Rect{520, 70, 8, 14}));
    EXPECT_EQ(large().picture().rgb(520, 70), (Rgb{0, 0, 0}));
    EXPECT_EQ(large().picture().rgb(528, 70), vga(0xFFFFFF)); // its neighbour does not blink

    large().blinkTimerFired();
    EXPECT_EQ(large().refresh(), (Rect{520, 70, 8, 14}));
    EXPECT_EQ(large().picture().rgb(520, 70), vga(0xFFFFFF));

    large().boardDrawingToggled(false);
    EXPECT_FALSE(large().blinkTimerWanted());
    EXPECT_EQ(large().refresh(), (Rect{0, 0, 155, 136}));
}

// The large view needs no main window: a document and a settings store are all it works on.
TEST(LargeViewAlone, ShowsAndPaintsADocumentOfItsOwn) {
    Document document;
    MemorySettings settings;
    LargeViewFlow large(document, settings);
    large.opened();
    // Nothing held: an empty picture of the logo's drawing area in the look's colour.
    large.setLogoLook(Grid::Off, Rgb{1, 2, 3});
    EXPECT_EQ(large.refresh(), (Rect{0, 0, 137, 126}));
    EXPECT_EQ(large.picture().rgb(0, 0), (Rgb{1, 2, 3}));
    large.mousePressed(3, 3); // no logo: paints nothing
    EXPECT_EQ(document.image(), EpaImage{});

    Bytes file(1602, 0xFF);
    std::fill(file.begin() + 2, file.begin() + 104, 15);
    document.open(file, LogoVariant::Short, "/logos/S.EPA");
    EXPECT_EQ(large.refresh(), (Rect{0, 0, 137, 84}));
    EXPECT_EQ(large.picture().rgb(0, 0), LogoPalette[15]);
    EXPECT_EQ(large.refresh(), Rect{});

    large.foregroundSelected(9);
    large.mousePressed(8 * 16 + 1, 14 * 5 + 1); // the last cell, without the grid
    large.mouseReleased();
    EXPECT_EQ(document.image()[cellAttributeOffset(101)], 9);
    EXPECT_TRUE(document.canUndo());
    EXPECT_EQ(large.refresh(), (Rect{128, 70, 8, 14}));
    EXPECT_EQ(large.picture().rgb(128, 70), LogoPalette[9]);
    // The document's undo reaches the view the same way.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(large.refresh(), (Rect{128, 70, 8, 14}));
    EXPECT_EQ(large.picture().rgb(128, 70), LogoPalette[15]);
    // A new look draws the whole picture anew.
    large.setLogoLook(Grid::Shown, Rgb{1, 2, 3});
    EXPECT_EQ(large.refresh(), (Rect{0, 0, 155, 92}));
    EXPECT_EQ(large.picture().rgb(0, 0), (Rgb{1, 2, 3}));
}

} // namespace
} // namespace logowerk::testing
