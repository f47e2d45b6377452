// The large view window at the screen's device pixel ratio: the picture at whole device
// pixels per logo pixel, painting that hits the cell under the pointer at several zooms and in
// both drawings, the zoom keys and wheel, the grid, the texts, the place and zoom remembered.
// Built into app_tests (ratio 1), app_hidpi_tests (ratio 2) and app_scale15_tests (1.5).

#include "app/large_view_window.h"
#include "app/swatch_button.h"
#include "editor/vga_colours.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>

namespace apptest {
namespace {

class LargeViewWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }

    LargeViewWindow* openLargeView() {
        window->showLargeView();
        LargeViewWindow* large = window->largeViewWindow();
        EXPECT_NE(large, nullptr);
        if (large) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(large));
        }
        return large;
    }
    LargeViewFlow& flow() { return workflow->largeView(); }
    // Picks one of the large view's own foreground colours.
    void pickForeground(LargeViewWindow* large, int colour) {
        auto* swatch =
            large->findChild<QAbstractButton*>(QStringLiteral("foreground_%1").arg(colour));
        ASSERT_NE(swatch, nullptr);
        QTest::mouseClick(swatch, Qt::LeftButton);
        ASSERT_EQ(flow().brush().foreground, colour);
    }
    int attribute(int row, int column) const {
        return workflow->epaImage()[static_cast<std::size_t>(2 + 17 * row + column)];
    }
    // Presses and releases the left button at a point of the picture (in picture pixels).
    void paintAt(LargeViewCanvas* canvas, QPointF picturePoint) {
        const QPoint at = canvas->fromPicture(picturePoint).toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The canvas as the screen gets it, at its device pixel ratio.
    QImage shown(LargeViewCanvas* canvas) {
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Every device pixel of the picture pixel (x, y) has the colour, and so has no device
    // pixel of the neighbours: the picture is crisp, with no pixel blurred into the next.
    void expectCrispPixel(const QImage& image, int scale, int x, int y, QRgb colour) {
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                ASSERT_EQ(image.pixel(x * scale + dx, y * scale + dy), colour)
                    << "picture pixel " << x << "," << y << " device +" << dx << "," << dy;
    }
    // The window has the size that shows the whole picture, or as much of it as the screen
    // holds, in each direction.
    void expectWindowFollows(LargeViewWindow* large) {
        // As the user sees it: once the layout has settled after the change.
        QCoreApplication::processEvents();
        const auto* scroll = large->findChild<QScrollArea*>(QStringLiteral("largeViewScroll"));
        const QSize viewport = scroll->viewport()->size();
        const QSize canvas = large->canvas()->size();
        const QSize screen = large->screen()->availableGeometry().size();
        const QSize frame = large->frameGeometry().size();
        EXPECT_TRUE(viewport.width() >= canvas.width() || frame.width() >= screen.width())
            << viewport.width() << " for " << canvas.width();
        EXPECT_TRUE(viewport.height() >= canvas.height() || frame.height() >= screen.height())
            << viewport.height() << " for " << canvas.height();
        // No more than the picture needs, where the controls above it leave room.
        EXPECT_LE(viewport.height(), canvas.height());
    }
};

constexpr QRgb rgbOf(Rgb c) {
    return qRgb(c.red, c.green, c.blue);
}

TEST_F(LargeViewWindowTest, PaintsTheCellUnderThePointerAtEveryZoom) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    const double ratio = canvas->devicePixelRatioF();
    int colour = 1;
    for (const int zoom : {2, 5, 12}) {
        while (flow().zoom().factor() < zoom)
            flow().zoomIn();
        while (flow().zoom().factor() > zoom)
            flow().zoomOut();
        large->sync();
        const int scale = canvas->devicePixels();
        EXPECT_EQ(scale, static_cast<int>(std::lround(zoom * ratio))) << zoom;
        EXPECT_EQ(canvas->size(), QSize(static_cast<int>(std::ceil(155 * scale / ratio)),
                                        static_cast<int>(std::ceil(136 * scale / ratio))));
        // Cell (row 2, column 3) covers main view pixels x 28 to 35, y 31 to 44.
        pickForeground(large, colour);
        paintAt(canvas, {31.5, 37.5});
        EXPECT_EQ(attribute(2, 3), colour) << "zoom " << zoom;
        EXPECT_EQ(attribute(2, 2), 15);
        EXPECT_EQ(attribute(2, 4), 15);
        // The main view shows it too, and so does the large view, crisply.
        const QImage image = shown(canvas);
        expectCrispPixel(image, scale, 28, 31,
                         rgbOf(LogoPalette[static_cast<std::size_t>(colour)]));
        expectCrispPixel(image, scale, 27, 31, rgbOf(Face)); // the grid gap beside it
        expectCrispPixel(image, scale, 36, 31, rgbOf(Face));
        ++colour;
    }
    // The main view follows the document: it shows the cell in the last colour, inside its
    // 2-pixel border. (The large view no longer drives the main window's read-out.)
    const QImage main = control("Picture1")->grab().toImage();
    const QPoint cell = QPoint(28 + 2, 31 + 2) * main.devicePixelRatio();
    EXPECT_EQ(main.pixel(cell), rgbOf(LogoPalette[static_cast<std::size_t>(colour - 1)]));
    EXPECT_TRUE(control<QLabel>("Koordinaten")->text().isEmpty());
}

TEST_F(LargeViewWindowTest, BoardDrawingShowsTheScreenAndPaintsTheWholeByte) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Short, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    EXPECT_EQ(flow().drawing(), LargeViewDrawing::Board);
    const int scale = canvas->devicePixels();
    const double ratio = canvas->devicePixelRatioF();
    EXPECT_EQ(canvas->size(), QSize(static_cast<int>(std::ceil(640 * scale / ratio)),
                                    static_cast<int>(std::ceil(350 * scale / ratio))));
    // The window follows, and the logo's place is in sight, however far right it lies: all of
    // it where the screen is large enough, its middle on a small screen.
    expectWindowFollows(large);
    QCoreApplication::processEvents();
    const auto* scroll = large->findChild<QScrollArea*>(QStringLiteral("largeViewScroll"));
    const QRect seen = scroll->viewport()->rect();
    const auto inSight = [&](QPointF picturePoint) {
        return seen.contains(
            canvas->mapTo(scroll->viewport(), canvas->fromPicture(picturePoint).toPoint()));
    };
    EXPECT_TRUE(inSight({548, 56}));
    if (seen.width() >= canvas->fromPicture({136, 0}).x() + 2 &&
        seen.height() >= canvas->fromPicture({0, 84}).y() + 2) {
        EXPECT_TRUE(inSight({480, 14}));
        EXPECT_TRUE(inSight({615.5, 97.5}));
    }

    pickForeground(large, 14);
    QTest::mouseClick(large->findChild<QAbstractButton*>(QStringLiteral("background_1")),
                      Qt::LeftButton);
    // Cell (row 5, column 16), the last of a short logo: screen x 608 to 615, y 84 to 97.
    paintAt(canvas, {611.5, 90.5});
    EXPECT_EQ(attribute(5, 16), 0x1E);
    EXPECT_EQ(attribute(5, 15), 15);
    const QImage image = shown(canvas);
    expectCrispPixel(image, scale, 608, 84, rgbOf(VgaColours[14])); // yellow...
    expectCrispPixel(image, scale, 607, 84, rgbOf(VgaColours[15])); // ... its white neighbour
    expectCrispPixel(image, scale, 608, 98, qRgb(0, 0, 0));         // below the logo: black
    expectCrispPixel(image, scale, 13, 14, rgbOf(VgaColours[9]));   // the icon
    // Off the logo nothing is painted.
    const EpaImage before = workflow->epaImage();
    paintAt(canvas, {400.5, 50.5});
    EXPECT_EQ(workflow->epaImage(), before);
}

TEST_F(LargeViewWindowTest, OpenedAsTheBoardShowsItInASmallWindowTheLogoIsInSight) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Short, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    // Closed smaller than the screen it draws, then opened again as the board shows it.
    large->resize(320, 260);
    large->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    large = openLargeView();
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(flow().drawing(), LargeViewDrawing::Board);
    QCoreApplication::processEvents();
    const auto* scroll = large->findChild<QScrollArea*>(QStringLiteral("largeViewScroll"));
    LargeViewCanvas* canvas = large->canvas();
    ASSERT_LT(scroll->viewport()->width(), canvas->width());
    // The middle of the logo's place (x 480 to 615, y 14 to 97) is seen.
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        canvas->mapTo(scroll->viewport(), canvas->fromPicture({548, 56}).toPoint())));
}

TEST_F(LargeViewWindowTest, TheSwatchesShowTheColoursTheViewPaintsWith) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Short, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    const auto swatch = [&](const char* row, int i) {
        return large
            ->findChild<SwatchButton*>(QStringLiteral("%1_%2").arg(QLatin1String(row)).arg(i))
            ->colour()
            .rgb();
    };
    // Foreground and background 6 make the whole cell that colour, whatever its pixels.
    pickForeground(large, 6);
    QTest::mouseClick(large->findChild<QAbstractButton*>(QStringLiteral("background_6")),
                      Qt::LeftButton);
    struct Case {
        bool board;
        QPointF paint; // inside the cell painted
        QPoint pixel;  // its top left pixel
    };
    // Cell (row 2, column 3) in the logo alone; the last cell on the board's screen.
    for (const Case& c :
         {Case{false, {31.5, 37.5}, {28, 31}}, Case{true, {611.5, 90.5}, {608, 84}}}) {
        SCOPED_TRACE(c.board ? "as the board shows it" : "the logo alone");
        auto* board = large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"));
        if (board->isChecked() != c.board)
            board->click();
        paintAt(canvas, c.paint);
        const int scale = canvas->devicePixels();
        const QRgb painted =
            shown(canvas).pixel(c.pixel.x() * scale + scale / 2, c.pixel.y() * scale + scale / 2);
        EXPECT_EQ(swatch("foreground", 6), painted);
        EXPECT_EQ(swatch("background", 6), painted);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(swatch("foreground", i),
                      rgbOf((c.board ? VgaColours : LogoPalette)[static_cast<std::size_t>(i)]))
                << i;
    }
}

TEST_F(LargeViewWindowTest, BlinkingCellsBlinkOnTheirOwn) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    large->findChild<QCheckBox*>(QStringLiteral("blink"))->click();
    pickForeground(large, 15);
    paintAt(canvas, {483.5, 17.5}); // cell 0: blinking white on black
    ASSERT_EQ(attribute(0, 0), 0x8F);
    const int scale = canvas->devicePixels();
    const auto cellShows = [&](QRgb colour) {
        const QImage image = shown(canvas);
        return image.pixel(480 * scale, 14 * scale) == colour &&
               image.pixel(488 * scale, 14 * scale) == rgbOf(VgaColours[15]); // cell 1 stays
    };
    // The window's timer switches the phase about twice a second, with no event from outside.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellShows(qRgb(0, 0, 0)); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellShows(rgbOf(VgaColours[15])); }, 3000));
    // Back to the logo drawing: no more blinking.
    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    EXPECT_FALSE(flow().blinkTimerWanted());
}

TEST_F(LargeViewWindowTest, ZoomKeysAndWheelChangeTheZoomAndTheWindowFollows) {
    loadAndConvert(bitmapFile("boot.bmp"));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    large->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(large));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
    LargeViewCanvas* canvas = large->canvas();
    // The default zoom, or the largest below it that fits this screen.
    const int opened = flow().zoom().factor();
    EXPECT_LE(opened, DefaultLargeViewZoom);
    QTest::keyClick(large, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(flow().zoom().factor(), opened + 1);
    expectWindowFollows(large);
    EXPECT_TRUE(large->windowTitle().endsWith(QStringLiteral("%1x").arg(opened + 1)))
        << large->windowTitle().toStdString();
    for (int step = 0; step < 12; ++step)
        QTest::keyClick(large, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(flow().zoom().factor(), 2); // the smallest for the logo
    expectWindowFollows(large);
    EXPECT_EQ(canvas->size().width(), static_cast<int>(std::ceil(155 * canvas->devicePixels() /
                                                                 canvas->devicePixelRatioF())));

    const QPointF at(20, 20);
    QWheelEvent up(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &up);
    EXPECT_EQ(flow().zoom().factor(), 3);
    // A wheel turn without Ctrl scrolls and leaves the zoom.
    QWheelEvent plain(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &plain);
    EXPECT_EQ(flow().zoom().factor(), 3);
}

TEST_F(LargeViewWindowTest, GridFollowsTheGridOption) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    const int scale = canvas->devicePixels();
    expectCrispPixel(shown(canvas), scale, 9, 5, rgbOf(Face)); // a gap column
    clickButton("ShowRaster");
    ASSERT_FALSE(workflow->controls().showRasterChecked);
    EXPECT_EQ(flow().picture().size(), (Size{137, 126}));
    EXPECT_EQ(canvas->size().height(),
              static_cast<int>(std::ceil(126 * scale / canvas->devicePixelRatioF())));
    expectCrispPixel(shown(canvas), scale, 9, 5, rgbOf(LogoPalette[15]));
}

TEST_F(LargeViewWindowTest, EditMenuAndF3OpenItEscapeAndF3CloseIt) {
    auto* entry = control<QAction>("largeView");
    ASSERT_NE(entry, nullptr);
    auto* edit = control<QMenu>("edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(entry));
    EXPECT_EQ(entry->text(), QStringLiteral("&Large view"));
    EXPECT_EQ(entry->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F3)});
    clickButton("Deutsch");
    EXPECT_EQ(entry->text(), QString::fromUtf8("&Große Ansicht"));

    EXPECT_EQ(window->largeViewWindow(), nullptr);
    activate();
    QTest::keyClick(window.get(), Qt::Key_F3);
    LargeViewWindow* large = window->largeViewWindow();
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->isVisible());
    EXPECT_TRUE(large->isWindow());
    // Modeless: the main window still takes clicks, and F3 again shows the same window.
    EXPECT_FALSE(large->isModal());
    entry->trigger();
    EXPECT_EQ(window->largeViewWindow(), large);

    // In the large view F3 and Escape close it, as its close box does.
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_Escape}) {
        large = window->largeViewWindow();
        ASSERT_NE(large, nullptr);
        // Waited for as the active window itself: Qt counts a window as active while the
        // main window, its parent, is.
        large->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
        QTest::keyClick(large->canvas(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->largeViewWindow(), nullptr) << key;
        EXPECT_EQ(memorySettings.values.count(SettingLargeViewZoom), 1u); // closed as usual
        memorySettings.values.erase(SettingLargeViewZoom);
        activate();
        QTest::keyClick(window.get(), Qt::Key_F3);
    }
}

TEST_F(LargeViewWindowTest, UndoTakesBackAStrokeWhileTheLargeViewHasTheFocus) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    LargeViewCanvas* canvas = large->canvas();
    pickForeground(large, 4);
    // One stroke over cells 0 to 2 of row 1: press, two moves with the left button, release.
    const auto point = [&](int column) {
        return canvas->fromPicture({9.0 * column + 4.5, 22.5}).toPoint();
    };
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, point(0));
    for (int column : {1, 2}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point(column)),
                         canvas->mapToGlobal(QPointF(point(column))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, point(2));
    ASSERT_EQ(attribute(1, 2), 4);
    large->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(large));
    QTest::keyClick(large, Qt::Key_Z, Qt::ControlModifier);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(attribute(1, column), 15) << column;
    // ... and the large view shows the cells as they are again.
    expectCrispPixel(shown(canvas), canvas->devicePixels(), 10, 16, rgbOf(LogoPalette[15]));
}

TEST_F(LargeViewWindowTest, TextsFollowTheLanguage) {
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    auto* board = large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"));
    auto* blink = large->findChild<QCheckBox*>(QStringLiteral("blink"));
    EXPECT_EQ(board->text(), QStringLiteral("As the &board shows it"));
    EXPECT_EQ(blink->text(), QStringLiteral("B&link"));
    auto* foreground = large->findChild<QAbstractButton*>(QStringLiteral("foreground_15"));
    EXPECT_EQ(foreground->toolTip(), QStringLiteral("foreground colour for painting"));
    EXPECT_TRUE(large->windowTitle().startsWith(QStringLiteral("Large view")));
    clickButton("Deutsch");
    EXPECT_EQ(board->text(), QStringLiteral("So, wie das &Board es zeigt"));
    EXPECT_EQ(blink->text(), QStringLiteral("B&linken"));
    EXPECT_EQ(foreground->toolTip(), QStringLiteral("Vordergrundfarbe beim Malen"));
    EXPECT_TRUE(large->windowTitle().startsWith(QString::fromUtf8("Große Ansicht")));
}

TEST_F(LargeViewWindowTest, PlaceAndZoomAreRememberedWhenItCloses) {
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    const std::string zoomed = std::to_string(flow().zoom().factor() + 1);
    flow().zoomIn();
    large->resize(700, 450);
    QPointer<LargeViewWindow> closing = large;
    large->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()); // closed by its close box, it is gone
    EXPECT_EQ(memorySettings.values[SettingLargeViewZoom], zoomed);
    const std::string place = memorySettings.values[SettingLargeViewPlace];
    EXPECT_NE(place.find(" 700 450"), std::string::npos) << place;
    EXPECT_EQ(memorySettings.values["sprache"], "0"); // the window's own values stay

    large = openLargeView();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(std::to_string(flow().chosenZoom()), zoomed);
    // As large as it was, as far as the screen holds it with its frame (and no smaller than
    // its switches).
    const QRect frame = large->frameGeometry(), client = large->geometry();
    const QSize frameSize = frame.size() - client.size();
    EXPECT_EQ(large->size(), QSize(700, 450)
                                 .boundedTo(large->screen()->availableGeometry().size() - frameSize)
                                 .expandedTo(large->minimumSizeHint()));
    // It goes with the main window, remembering its place then too.
    memorySettings.values.erase(SettingLargeViewZoom);
    window->close();
    EXPECT_EQ(memorySettings.values[SettingLargeViewZoom], zoomed);
}

} // namespace
} // namespace apptest
