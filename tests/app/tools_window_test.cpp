// The large view's tools and an AWBM picture's palette in the window: each tool's key and
// tooltip in both languages beside the window's access keys, a stroke under the mouse, the
// pixel grid, Ctrl+wheel about the pointer, the palette's entries with their marks, 6-bit
// levels and colour dialog, and saving from the large view.

#include "app/awbm_palette_editor.h"
#include "app/large_view_window.h"
#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "editor/pixel_grid_lines.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <set>

namespace apptest {
namespace {

using logowerk::testing::diagonal;

// Common ground for the tests below: the window is started before the test body, the helpers act
// on it as a user would, and results are read from the workflow behind it. A test may also change
// the workflow directly, but then it has to call sync() before it relies on what a widget shows.
class ToolsWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }
    // The large view's state in the workflow: tool, brush, zoom, drawing, pixel grid and selected
    // entry. Tests compare it with the widgets, or set it up without clicking.
    LargeViewFlow& flow() { return workflow->largeView(); }
    // Opens the large view and returns it once it is the active window, which shortcuts and access
    // keys need. A window that does not open gives a recorded failure and null. The checks are
    // EXPECT because gtest's ASSERT macros work only in functions returning void, so the caller
    // has to stop on null itself.
    LargeViewWindow* openLargeView() {
        window->showLargeView();
        LargeViewWindow* large = window->largeViewWindow();
        EXPECT_NE(large, nullptr);
        if (large == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(large));
        large->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
        return large;
    }
    // Finds a child of the large view by object name, at any depth and whether visible or not. A
    // missing name, or one whose widget is of another type, records a failure with the name and
    // gives null.
    template <typename Widget = QWidget> Widget* in(LargeViewWindow* large, const QString& name) {
        auto* found = large->findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The picture opened as Load EPA opens it, the box that says so answered.
    std::string openPicture(const awbm::Picture& picture, const std::string& name = "p.awbm") {
        logowerk::testing::writeBytes(path(name), awbm::awbmFileBytes(picture));
        // The answer is queued before the click, since the click asks for the file while it is
        // being handled.
        dialogs.files.push_back(path(name));
        clickButton("LadeEpa_Command");
        EXPECT_TRUE(workflow->document().awbmPicture());
        return path(name);
    }
    // Valid only while an AWBM picture is open; with a logo loaded there is nothing to
    // dereference. openPicture() checks this right after loading.
    const awbm::Picture& shown() const { return *workflow->document().awbmPicture(); }
    // Turns picture coordinates into a whole widget position. Callers pass the middle of a pixel,
    // such as 1.5 for pixel 1, so that rounding cannot carry the point into the neighbouring
    // pixel.
    QPoint canvasPoint(LargeViewCanvas* canvas, double x, double y) {
        return canvas->fromPicture({x, y}).toPoint();
    }
};

TEST_F(ToolsWindowTest, EachToolHasItsKeyInItsTooltipAndNoAccessKeyTakesIt) {
    loadAndConvert(bitmapFile("boot.bmp"));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    struct Case {
        Tool tool;
        const char* button;
        Qt::Key key;
        const char* english;
        const char* german;
    };
    // The tooltips are given up to the colon and compared as prefixes, so the explanation after it
    // can be reworded without touching this table. The order matters: Cell colour is last, so a
    // round ends on the tool that the check after the Alt keys expects.
    const Case cases[] = {
        {Tool::Pencil, "tool_pencil", Qt::Key_B, "Pencil (B): ", "Stift (B): "},
        {Tool::Line, "tool_line", Qt::Key_L, "Line (L): ", "Linie (L): "},
        {Tool::Rectangle, "tool_rectangle", Qt::Key_R, "Rectangle (R): ", "Rechteck (R): "},
        {Tool::Fill, "tool_fill", Qt::Key_G, "Fill (G): ", "Füllen (G): "},
        {Tool::Eyedropper, "tool_eyedropper", Qt::Key_I, "Eyedropper (I): ", "Pipette (I): "},
        {Tool::CellColour, "tool_cellColour", Qt::Key_C, "Cell colour (C): ", "Zellfarbe (C): "},
    };
    EXPECT_EQ(flow().tool(), Tool::CellColour); // painting as before, until another is chosen
    for (const bool german : {false, true}) {
        if (german)
            clickButton("Deutsch");
        // Switching the language clicks a button of the main window, so the large view is made
        // active again before keys are sent to it.
        large->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            auto* button = in<QToolButton>(large, QLatin1String(c.button));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(
                button->toolTip().startsWith(QString::fromUtf8(german ? c.german : c.english)))
                << button->toolTip().toStdString();
            QTest::keyClick(large, c.key);
            EXPECT_EQ(flow().tool(), c.tool);
            EXPECT_TRUE(button->isChecked());
        }
        // B and L are tools; Alt+B and Alt+L stay the board switch's and the blink's (which
        // a button clicks a moment later, as it shows the click).
        QTest::keyClick(large, Qt::Key_B, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow().drawing() == LargeViewDrawing::Board; }));
        // The second press puts the drawing back to the logo, so that the German round starts as
        // the English one did. The wait before it matters too: both presses flip the same switch,
        // and the first must have taken effect.
        QTest::keyClick(large, Qt::Key_B, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow().drawing() == LargeViewDrawing::Logo; }));
        QTest::keyClick(large, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow().brush().blink; }));
        QTest::keyClick(large, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !flow().brush().blink; }));
        // Still the last tool of the table: had Alt+B or Alt+L been taken for the plain letter,
        // the tool would now be Pencil or Line.
        EXPECT_EQ(flow().tool(), Tool::CellColour);
    }
}

TEST_F(ToolsWindowTest, TheLargeViewsAccessKeysAreEachItsOwnInBothLanguages) {
    // Open with a picture, so that its palette has its texts too.
    openPicture(diagonal(20, 10));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    for (const char* language : {"American", "Deutsch"}) {
        SCOPED_TRACE(language);
        clickButton(language);
        // A multiset keeps duplicates, so a letter used twice has a count of 2 below; a set would
        // hide it.
        std::multiset<QString> keys;
        std::vector<QString> texts;
        const auto add = [&](const QString& text) {
            // Gives Alt and the letter after the ampersand, as in "&Save" to Alt+S, and an empty
            // sequence for a text without one, which is then left out.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty()) {
                keys.insert(key.toString());
                texts.push_back(text);
            }
        };
        for (const QAbstractButton* button : large->findChildren<QAbstractButton*>())
            add(button->text());
        // A label's access key moves the focus to its buddy, so an ampersand in a label without
        // one claims no key.
        for (const QLabel* label : large->findChildren<QLabel*>())
            if (label->buddy() != nullptr)
                add(label->text());
        for (const QMenu* menu : large->findChildren<QMenu*>())
            add(menu->title());
        // The board switch, the blink, the File and BIOS menus, the colour dialog's button and
        // the levels.
        EXPECT_EQ(keys.size(), 8u);
        for (const QString& key : keys)
            EXPECT_EQ(keys.count(key), 1u) << key.toStdString();
    }
}

TEST_F(ToolsWindowTest, AStrokeUnderTheMouseDrawsAndThePixelGridShows) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0x00));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    while (flow().zoom().factor() < 6)
        flow().zoomIn();
    // The zoom was raised in the flow, not through the window, so the canvas must take it over
    // before positions on it are worked out.
    large->sync();
    QTest::keyClick(large, Qt::Key_B);
    // Logo pixels (0, 0) to (10, 0): picture x 1 to 12 (the gap at 9), y 1.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, canvasPoint(canvas, 1.5, 1.5));
    // Made by hand so that the left button is listed as held while the move itself names no
    // button, as in a real drag. This single move jumps from the first pixel to the last, so the
    // pixels between them have to be filled in by the stroke.
    QMouseEvent move(QEvent::MouseMove, QPointF(canvasPoint(canvas, 12.5, 1.5)),
                     canvas->mapToGlobal(QPointF(canvasPoint(canvas, 12.5, 1.5))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, canvasPoint(canvas, 12.5, 1.5));
    const EpaImage& image = workflow->epaImage();
    // A cell takes 14 bytes here, one for each line, with the leftmost pixel in the top bit.
    // Pixels 0 to 7 fill cell 0's byte, 0xFF; pixels 8 to 10 are the top three bits of cell 1's,
    // 1110 0000 or 0xE0.
    const int glyphs = TallGrid.glyphOffset;
    EXPECT_EQ(image[glyphs], 0xFF);      // cell 0's first line
    EXPECT_EQ(image[glyphs + 14], 0xE0); // cell 1's: pixels 8 to 10
    EXPECT_EQ(image[glyphs + 1], 0x00);
    // The right button clears; the whole stroke is one step.
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, canvasPoint(canvas, 2.5, 1.5));
    // Picture x 2 is logo pixel 1, as the picture has one column before the logo. Its bit is 0x40,
    // and 0xFF without it is 0xBF.
    EXPECT_EQ(image[glyphs], 0xBF);
    // Takes back the clearing click alone; the stroke before it stays, so the byte is 0xFF again
    // and not 0x00.
    QTest::keyClick(large, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(image[glyphs], 0xFF);

    // The pixel grid: the first device row and column of each pixel take the line's colour.
    const int scale = canvas->devicePixels();
    ASSERT_GE(scale, MinPixelGridScale);
    // Grabs the canvas anew at each call, so a reading shows the state after the latest click. The
    // coordinates are device pixels: picture pixel (2, 1) starts at (2 * scale, 1 * scale).
    const auto at = [&](int x, int y) {
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y);
    };
    const QRgb white = qRgb(255, 255, 255);
    // This is logo pixel 1 of the first line, lit again by the undo. With the grid off, its corner
    // has the pixel's own colour.
    EXPECT_EQ(at(2 * scale, 1 * scale), white);
    auto* grid = in<QToolButton>(large, QStringLiteral("pixelGrid"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton);
    EXPECT_TRUE(flow().pixelGrid());
    EXPECT_EQ(at(2 * scale, 1 * scale), QRgb(pixelGridColour(0xFFFFFFFF)));
    // One device pixel further in both directions is past the grid line, so the pixel keeps its
    // white.
    EXPECT_EQ(at(2 * scale + 1, 1 * scale + 1), white);
}

TEST_F(ToolsWindowTest, CtrlWheelZoomsAboutThePointer) {
    loadAndConvert(bitmapFile("boot.bmp"));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    auto* scroll = in<QScrollArea>(large, QStringLiteral("largeViewScroll"));
    ASSERT_NE(scroll, nullptr);
    // Large enough to scroll, the pointer away from the middle of what is seen.
    while (flow().zoom().factor() < 10)
        flow().zoomIn();
    large->sync();
    QCoreApplication::processEvents();
    const QPoint inViewport(scroll->viewport()->width() / 4, scroll->viewport()->height() / 3);
    // 120 is one notch of a usual wheel. In, out and in again takes the factor from 10 to 11, back
    // to 10 and to 11, so both directions are tried from a view that has already been scrolled.
    for (const int notch : {120, -120, 120}) {
        // Worked out anew for each notch: the pointer stays put in the viewport, but the canvas
        // moves and grows beneath it.
        const QPointF at = canvas->mapFrom(scroll->viewport(), QPointF(inViewport));
        const QPointF before = canvas->toPicture(at);
        const int zoom = flow().zoom().factor();
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
        // Lets the pending layout and scrolling finish before the point under the pointer is
        // measured again.
        QCoreApplication::processEvents();
        ASSERT_EQ(flow().zoom().factor(), zoom + (notch > 0 ? 1 : -1));
        // The picture point under the pointer is under it still, to within half a pixel.
        const QPointF after =
            canvas->toPicture(canvas->mapFrom(scroll->viewport(), QPointF(inViewport)));
        // Scroll positions are whole pixels, so the point cannot be expected to come back exactly.
        EXPECT_NEAR(after.x(), before.x(), 0.5) << notch;
        EXPECT_NEAR(after.y(), before.y(), 0.5) << notch;
    }
}

TEST_F(ToolsWindowTest, ThePaletteShowsTheEntriesAndTheirMarks) {
    struct Case {
        const char* what;
        awbm::Picture picture;
        int entries;
        bool marks15, marks6;
    };
    awbm::Picture deep = diagonal(40, 10);
    deep.depth = awbm::Depth::Colors256;
    // The same levels in all 256 entries, so entry 15 has a known colour to compare below.
    deep.palette.assign(256, {1, 2, 3});
    const Case cases[] = {
        {"a logo", diagonal(136, 84), 16, true, false},
        {"a full-screen picture", diagonal(640, 480), 16, true, true},
        {"256 colours", deep, 256, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (window->largeViewWindow()) {
            window->largeViewWindow()->close();
            // Closing leaves the window's deletion as a posted event. Delivering it now makes sure
            // that the next lookup finds the new window and not the closed one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        openPicture(c.picture);
        LargeViewWindow* large = openLargeView();
        ASSERT_NE(large, nullptr);
        AwbmPaletteEditor* palette = large->awbmPalette();
        EXPECT_TRUE(palette->isVisible());
        EXPECT_FALSE(in(large, QStringLiteral("foreground_0"))->isVisible());
        EXPECT_FALSE(in<QToolButton>(large, QStringLiteral("tool_cellColour"))->isEnabled());
        const auto entries = palette->findChildren<PaletteEntryButton*>();
        EXPECT_EQ(static_cast<int>(entries.size()), c.entries);
        const auto entry = [&](int i) {
            return palette->findChild<PaletteEntryButton*>(QStringLiteral("entry_%1").arg(i));
        };
        // shown() holds a colour only where the board displays something other than the stored
        // one; std::nullopt means no mark.
        EXPECT_EQ(entry(15)->shown(), c.marks15 ? std::optional(QColor(Qt::white)) : std::nullopt);
        // Value 6 of a full-screen picture shows entry 4's colour, VGA red.
        EXPECT_EQ(entry(6)->shown(), c.marks6 ? std::optional(QColor(0xAA, 0, 0)) : std::nullopt);
        EXPECT_EQ(entry(4)->shown(), std::nullopt);
        // The mark does not replace the stored colour: entry 15 of the 16-colour pictures is still
        // red here although the board shows it white.
        EXPECT_EQ(entry(15)->stored(),
                  c.entries == 16 ? QColor(255, 0, 0)
                                  : QColor(awbm::to8Bit(1), awbm::to8Bit(2), awbm::to8Bit(3)));
        // The entry selected says what the board does with it.
        QTest::mouseClick(entry(15), Qt::LeftButton);
        // Entry 15 shows white in the full-screen slot as well as in the logo slot.
        EXPECT_EQ(in<QLabel>(large, QStringLiteral("entryMark"))->text(),
                  c.marks15 ? QStringLiteral("In either slot the board always shows this entry "
                                             "white.")
                            : QString());
        // For the logo this goes from a marked entry to an unmarked one, so the text of entry 15
        // has to be cleared and not left standing.
        QTest::mouseClick(entry(6), Qt::LeftButton);
        EXPECT_EQ(in<QLabel>(large, QStringLiteral("entryMark"))->text(),
                  c.marks6 ? QStringLiteral("In the full-screen slot the board shows the colour of "
                                            "entry 4.")
                           : QString());
    }
    // Back to a logo: its own palette again.
    loadAndConvert(bitmapFile("boot.bmp"));
    // The large view was not closed before the logo was loaded, so this is a change of palette
    // within an open window.
    LargeViewWindow* large = window->largeViewWindow();
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(large->awbmPalette()->isVisible());
    EXPECT_TRUE(in(large, QStringLiteral("foreground_0"))->isVisible());
}

TEST_F(ToolsWindowTest, AnEntrysLevelsAreSixBitAndTheColourDialogSetsTheNearest) {
    const std::string file = openPicture(diagonal(20, 10));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    AwbmPaletteEditor* palette = large->awbmPalette();
    QTest::mouseClick(palette->findChild<PaletteEntryButton*>(QStringLiteral("entry_3")),
                      Qt::LeftButton);
    EXPECT_EQ(flow().selectedEntry(), 3);
    EXPECT_EQ(in<QLabel>(large, QStringLiteral("paletteEntry"))->text(), QStringLiteral("Entry 3"));
    auto* red = in<QSpinBox>(large, QStringLiteral("levelRed"));
    auto* green = in<QSpinBox>(large, QStringLiteral("levelGreen"));
    auto* blue = in<QSpinBox>(large, QStringLiteral("levelBlue"));
    // VGA cyan: 0, 42, 42.
    EXPECT_EQ(std::tuple(red->value(), green->value(), blue->value()), std::tuple(0, 42, 42));
    EXPECT_EQ(red->maximum(), 63);
    EXPECT_EQ(red->minimum(), 0);
    // QSpinBox limits a value to its range, and the changed value goes on to the picture as an
    // edit of entry 3: red goes from 0 to 63 while green and blue keep 42.
    red->setValue(70); // held to 63
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 42, 42}));
    EXPECT_TRUE(workflow->document().unsaved());

    std::optional<QColor> offered;
    QString title;
    // Takes the place of the modal colour dialog, which would otherwise wait for a user. It notes
    // what it was asked and answers at once.
    palette->setColourChooser([&](QColor initial, const QString& asked, QWidget*) {
        offered = initial;
        title = asked;
        return std::optional(QColor(255, 128, 2));
    });
    QTest::mouseClick(in<QPushButton>(large, QStringLiteral("chooseColour")), Qt::LeftButton);
    // The dialog starts from the entry as just edited, red level 63 being 255, and not from the
    // colour it was loaded with.
    EXPECT_EQ(offered, QColor(255, awbm::to8Bit(42), awbm::to8Bit(42)));
    EXPECT_EQ(title, QStringLiteral("Choose the colour of the entry"));
    // The 8-bit channels 255, 128 and 2 become the levels 63, 32 and 0.
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 32, 0}));
    EXPECT_EQ(std::tuple(red->value(), green->value(), blue->value()), std::tuple(63, 32, 0));
    // Cancelled: nothing changes.
    palette->setColourChooser([](QColor, const QString&, QWidget*) { return std::nullopt; });
    QTest::mouseClick(in<QPushButton>(large, QStringLiteral("chooseColour")), Qt::LeftButton);
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 32, 0}));

    // Each edit was one step; Ctrl+Z in the large view takes them back in turn.
    QTest::keyClick(large, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 42, 42}));
    EXPECT_EQ(red->value(), 63);
    QTest::keyClick(large, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown().palette[3], diagonal(20, 10).palette[3]);
    // Undoing back to the loaded state also clears the unsaved mark that the first edit had set.
    EXPECT_FALSE(workflow->document().unsaved());

    // German texts.
    clickButton("Deutsch");
    EXPECT_EQ(in<QLabel>(large, QStringLiteral("paletteEntry"))->text(),
              QStringLiteral("Eintrag 3"));
    EXPECT_EQ(in<QPushButton>(large, QStringLiteral("chooseColour"))->text(),
              QStringLiteral("&Farbe..."));
}

TEST_F(ToolsWindowTest, CtrlSInTheLargeViewSavesWhatItShows) {
    const std::string file = openPicture(diagonal(20, 10));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    auto* save = in<QAction>(large, QStringLiteral("save"));
    auto* saveAs = in<QAction>(large, QStringLiteral("saveAs"));
    EXPECT_EQ(save->text(), QStringLiteral("&Save"));
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QTest::keyClick(large, Qt::Key_G); // the fill, with entry 15
    QTest::mouseClick(large->canvas(), Qt::LeftButton, Qt::NoModifier,
                      canvasPoint(large->canvas(), 0.5, 0.5));
    // If the fill had changed nothing, the checks after the save would pass without proving
    // anything.
    ASSERT_TRUE(workflow->document().unsaved());
    // Forgets the dialogs that loading the picture brought up, so that what is counted next comes
    // from the save alone.
    dialogs.calls.clear();
    QTest::keyClick(large, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.calls.empty()); // to its own file, with no dialog
    EXPECT_FALSE(workflow->document().unsaved());
    // Read back from disk, so the saved file itself is compared with the document, not just the
    // cleared mark.
    EXPECT_EQ(awbm::readAwbm(logowerk::testing::readBytes(file)).picture, shown());
    // Save EPA stays off for a picture; the main window's Ctrl+S saves it too.
    EXPECT_FALSE(control<QAbstractButton>("SichEpa_Command")->isEnabled());
    flow().paletteEntryEdited(1, {1, 2, 3});
    // The edit went straight to the flow, so the main window is told of it before its own Ctrl+S
    // is tried.
    window->sync();
    activate();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.calls.empty());
    const auto saved = awbm::readAwbm(logowerk::testing::readBytes(file)).picture;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->palette[1], (awbm::DacLevels{1, 2, 3}));

    // A logo: Ctrl+S there is Save EPA, with its dialog.
    loadAndConvert(bitmapFile("boot.bmp"));
    large->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
    dialogs.calls.clear();
    // Answers the coming dialog with a cancel. The test is about the request, so no file needs to
    // be written.
    dialogs.files.push_back(std::nullopt);
    QTest::keyClick(large, Qt::Key_S, Qt::ControlModifier);
    // ASSERT, as the next lines index the first call.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].kind, DialogCall::SaveFile);
    // The proposed name comes from the loaded bitmap: boot.bmp becomes boot.EPA in the same
    // folder.
    EXPECT_EQ(dialogs.calls[0].request.initialName, path("boot.EPA"));
}

} // namespace
} // namespace apptest
