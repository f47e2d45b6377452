// The window as an adapter: widget events reach the workflow and its new state shows in the
// widgets: enabled states, the preview and the name labels, the view's picture and what of
// it is repainted, painting with the mouse, the read-out, hover focus and Alt+F5, the
// companion windows and the command-line open at activation.

#include "app/logo_view.h"
#include "app/swatch_button.h"
#include "editor/palette.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>

namespace apptest {
namespace {

constexpr int Border = LogoView::BorderWidth;

// Collects the regions a widget is asked to repaint.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class WindowEventsTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }

    LogoView* view() const { return control<LogoView>("Picture1"); }
    // A point of the view widget for a point of its drawing area.
    static QPoint at(int x, int y) { return {x + Border, y + Border}; }
    // The centre of cell (row, column) with the grid shown.
    static QPoint cellCentre(int row, int column) { return at(9 * column + 5, 15 * row + 8); }

    std::uint8_t attribute(int row, int column) const {
        return workflow->epaImage()[static_cast<std::size_t>(2 + 17 * row + column)];
    }

    // The view as it is drawn on screen, without its border.
    QImage shownPicture() const {
        const QImage grabbed = view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return grabbed.copy(Border, Border, grabbed.width() - 2 * Border,
                            grabbed.height() - 2 * Border);
    }

    void expectShowsWorkflowPicture() const {
        const QImage shown = shownPicture();
        const PixelBuffer& buffer = workflow->view();
        ASSERT_EQ(shown.width(), buffer.width());
        ASSERT_EQ(shown.height(), buffer.height());
        int differing = 0;
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x)
                differing += shown.pixel(x, y) != buffer.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }

    void selectColour(int index) {
        const std::string name = "Option1_" + std::to_string(index);
        clickButton(name.c_str());
    }
};

TEST_F(WindowEventsTest, LoadingAndConvertingABitmapShowsInTheControls) {
    const std::string bitmap = bitmapFile("boot.bmp");
    dialogs.files.push_back(bitmap);
    clickButton("LadeBmp_Command");
    EXPECT_TRUE(control("Logowerk")->isEnabled());
    EXPECT_TRUE(control("InversCheck")->isEnabled());
    EXPECT_FALSE(control("EpaToBmp")->isEnabled());
    EXPECT_FALSE(control("SichEpa_Command")->isEnabled());

    // The preview at its natural size inside its border, the name 20 twips below it.
    const auto* preview = control<QLabel>("ShowBmp_image");
    EXPECT_EQ(preview->pixmap().size(), QSize(136, 126));
    EXPECT_EQ(preview->geometry(), QRect(456, 8, 138, 128));
    const auto* bmpName = control<QLabel>("BmpNameAnzeige");
    EXPECT_EQ(bmpName->text(), QStringLiteral("boot.bmp"));
    EXPECT_EQ(bmpName->pos(), QPoint(486, (120 + 128 * 15 + 20) / 15));
    EXPECT_EQ(bmpName->size(), bmpName->sizeHint());

    clickButton("Logowerk");
    EXPECT_TRUE(control("EpaToBmp")->isEnabled());
    EXPECT_TRUE(control("SichEpa_Command")->isEnabled());
    EXPECT_FALSE(control("Logowerk")->isEnabled());
    EXPECT_FALSE(control("InversCheck")->isEnabled());
    expectShowsWorkflowPicture();

    // A short bitmap: the preview shrinks to it and the view to the short logo.
    dialogs.files.push_back(bitmapFile("short.bmp", LogoVariant::Short));
    clickButton("LadeBmp_Command");
    EXPECT_EQ(preview->geometry(), QRect(456, 8, 138, 86));
    EXPECT_EQ(bmpName->text(), QStringLiteral("short.bmp"));
    clickButton("Logowerk");
    EXPECT_EQ(view()->size(), QSize(159, 96)); // 2385 x 1440 twips
    EXPECT_EQ(control("EpaNameAnzeige")->y(), (120 + 1440 + 20) / 15);
    expectShowsWorkflowPicture();

    // The same name loaded again after the file changed shows the new picture.
    bitmapFile("short.bmp", LogoVariant::Tall, 0x00);
    dialogs.files.push_back(path("short.bmp"));
    clickButton("LadeBmp_Command");
    EXPECT_EQ(preview->geometry(), QRect(456, 8, 138, 128));
    EXPECT_EQ(preview->pixmap().size(), QSize(136, 126));
    dialogs.files.push_back(bitmapFile("short.bmp", LogoVariant::Short));
    clickButton("LadeBmp_Command");
    clickButton("Logowerk");

    // Without the grid the view takes the size of the bare logo.
    clickButton("ShowRaster");
    EXPECT_TRUE(workflow->rasterOff());
    EXPECT_EQ(view()->size(), QSize(141, 88)); // 2120 x 1320 twips
    expectShowsWorkflowPicture();
}

TEST_F(WindowEventsTest, OpeningAnEpaFileNamesItBelowTheView) {
    const std::string epa = path("logo.epa");
    logowerk::testing::writeBytes(epa, logowerk::testing::patternBytes(2367));
    dialogs.files.push_back(epa);
    clickButton("LadeEpa_Command");
    const auto* epaName = control<QLabel>("EpaNameAnzeige");
    EXPECT_EQ(epaName->text(), QStringLiteral("logo.epa"));
    EXPECT_EQ(epaName->pos(), QPoint(80, (120 + 2100 + 20) / 15));
    EXPECT_EQ(epaName->size(), epaName->sizeHint());
    EXPECT_TRUE(control("SichEpa_Command")->isEnabled());
    EXPECT_TRUE(control("EpaToBmp")->isEnabled());
    expectShowsWorkflowPicture();

    // Colours painted since the opening survive switching the grid off and on.
    clickButton("Option1_10");
    QTest::mouseClick(view(), Qt::MiddleButton, {}, cellCentre(4, 7));
    QTest::mouseClick(view(), Qt::BackButton, {}, cellCentre(4, 8));
    EXPECT_EQ(attribute(4, 7), 10);
    EXPECT_NE(attribute(4, 8), 10);
    clickButton("ShowRaster");
    EXPECT_EQ(view()->size(), QSize(141, 130)); // 2120 x 1950 twips
    EXPECT_EQ(epaName->y(), (120 + 1950 + 20) / 15);
    clickButton("ShowRaster");
    EXPECT_EQ(attribute(4, 7), 10);
    expectShowsWorkflowPicture();

    // Cancelling the next open after the question leaves the name and both buttons as they
    // were (it used to empty them, and drop the logo painted); a file of the wrong size
    // empties them.
    dialogs.answers.push_back(Answer::No);
    dialogs.files.push_back(std::nullopt);
    clickButton("LadeEpa_Command");
    EXPECT_EQ(epaName->text(), QStringLiteral("logo.epa"));
    EXPECT_TRUE(control("SichEpa_Command")->isEnabled());
    EXPECT_TRUE(control("EpaToBmp")->isEnabled());
    EXPECT_EQ(attribute(4, 7), 10);
    logowerk::testing::writeBytes(path("odd.epa"), logowerk::testing::patternBytes(100));
    dialogs.answers.push_back(Answer::No);
    dialogs.files.push_back(path("odd.epa"));
    clickButton("LadeEpa_Command");
    EXPECT_TRUE(epaName->text().isEmpty());
    EXPECT_FALSE(control("SichEpa_Command")->isEnabled());
    EXPECT_FALSE(control("EpaToBmp")->isEnabled());
}

TEST_F(WindowEventsTest, PaintingACellRepaintsOnlyThatCell) {
    loadAndConvert(bitmapFile("boot.bmp"));
    QCoreApplication::processEvents();
    selectColour(12);
    EXPECT_EQ(control<SwatchButton>("FarbAuswahlBalken")->colour(), QColor(255, 0, 0));
    EXPECT_TRUE(control<SwatchButton>("Option1_12")->isChecked());
    EXPECT_FALSE(control<SwatchButton>("Option1_0")->isChecked());

    PaintSpy spy(*view());
    QTest::mouseClick(view(), Qt::LeftButton, {}, cellCentre(2, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(attribute(2, 3), 12);
    // Cell (2, 3) starts at (9 * 3 + 1, 15 * 2 + 1) of the drawing area.
    EXPECT_EQ(spy.painted, QRegion(Border + 28, Border + 31, 8, 14));
    expectShowsWorkflowPicture();
    // The painted cell shows its new colour where its glyph is set.
    const QImage shown = shownPicture();
    int red = 0;
    for (int y = 31; y < 45; ++y)
        for (int x = 28; x < 36; ++x)
            red += shown.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0);

    // The next cell repaints just itself as well, now that the view has the focus.
    spy.painted = QRegion();
    QTest::mouseClick(view(), Qt::LeftButton, {}, cellCentre(8, 16));
    QCoreApplication::processEvents();
    EXPECT_EQ(attribute(8, 16), 12);
    EXPECT_EQ(spy.painted, QRegion(Border + 145, Border + 121, 8, 14));
}

TEST_F(WindowEventsTest, ClicksAndDragsPaintTheCellsUnderThePointer) {
    loadAndConvert(bitmapFile("boot.bmp"));
    selectColour(14);

    // A left drag paints every cell it passes, also to the left outside the view, where
    // column 0 goes on being painted.
    QTest::mousePress(view(), Qt::LeftButton, {}, cellCentre(0, 0));
    for (int column = 1; column <= 5; ++column)
        QTest::mouseMove(view(), cellCentre(0, column));
    QTest::mouseMove(view(), at(-20, 15 * 1 + 8));
    QTest::mouseMove(view(), at(-40, 15 * 2 + 8));
    // Out to the right the bounds test stops everything, the read-out included.
    QTest::mouseMove(view(), at(153, 15 * 3 + 8));
    QTest::mouseMove(view(), at(170, 15 * 4 + 8));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at(170, 15 * 4 + 8));
    for (int column = 0; column <= 5; ++column)
        EXPECT_EQ(attribute(0, column), 14) << "column " << column;
    EXPECT_EQ(attribute(0, 6), 15);
    EXPECT_EQ(attribute(1, 0), 14);
    EXPECT_EQ(attribute(2, 0), 14);
    EXPECT_EQ(attribute(3, 16), 15);
    EXPECT_EQ(attribute(4, 16), 15);
    // The read-out shows the last point inside the bounds: x = -40 in cell (2, 0).
    EXPECT_EQ(control<QLabel>("Koordinaten")->text(),
              QStringLiteral("Pixel  x: -40 y:  36\nKoord. x:   0 y:   2\nOffset  :  34"));

    // A right drag paints at the press only.
    selectColour(9);
    QTest::mousePress(view(), Qt::RightButton, {}, cellCentre(5, 5));
    QTest::mouseMove(view(), cellCentre(5, 6));
    QTest::mouseRelease(view(), Qt::RightButton, {}, cellCentre(5, 6));
    EXPECT_EQ(attribute(5, 5), 9);
    EXPECT_EQ(attribute(5, 6), 15);

    // Moves without a button update the read-out and paint nothing.
    QTest::mouseMove(view(), at(20, 40));
    EXPECT_EQ(control<QLabel>("Koordinaten")->text(),
              QStringLiteral("Pixel  x:  18 y:  38\nKoord. x:   2 y:   2\nOffset  :  36"));
    EXPECT_EQ(attribute(2, 2), 15);
    expectShowsWorkflowPicture();
}

TEST_F(WindowEventsTest, WithoutALogoTheMouseOnlyMovesTheReadOut) {
    QTest::mouseClick(view(), Qt::LeftButton, {}, cellCentre(8, 16));
    EXPECT_TRUE(control<QLabel>("Koordinaten")->text().isEmpty());
    QTest::mouseMove(view(), at(152, 134));
    EXPECT_EQ(control<QLabel>("Koordinaten")->text(),
              QStringLiteral("Pixel  x: 136 y: 126\nKoord. x:  16 y:   8\nOffset  : 152"));
    for (int i = 0; i < 2367; ++i)
        ASSERT_EQ(workflow->epaImage()[static_cast<std::size_t>(i)], 0) << "offset " << i;
    EXPECT_FALSE(control("SichEpa_Command")->isEnabled());
}

TEST_F(WindowEventsTest, HoveredButtonsTakeTheFocusAndAltF5NeedsTheView) {
    activate();
    auto* ladeEpa = control<QPushButton>("LadeEpa_Command");
    QTest::mouseMove(ladeEpa);
    EXPECT_TRUE(ladeEpa->hasFocus());

    // A disabled button, a check box and the view leave the focus where it is.
    for (const char* name : {"SichEpa_Command", "Backup", "Picture1", "American"}) {
        QTest::mouseMove(control(name));
        EXPECT_TRUE(ladeEpa->hasFocus()) << name;
    }
    // Enter then acts on the button under the mouse.
    dialogs.files.push_back(std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dialogs.of(DialogCall::OpenFile).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile)[0].request.initialName, "*.epa");

    for (const char* name : {"Ende_Command", "Info", "LadeBmp_Command"}) {
        QTest::mouseMove(control(name));
        EXPECT_TRUE(control(name)->hasFocus()) << name;
    }

    // Alt+F5 goes to the focused button, not to the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::AltModifier);
    EXPECT_FALSE(workflow->rasterOff());
    EXPECT_TRUE(dialogs.of(DialogCall::Beep).empty());

    // Clicked, the view has the focus: Alt+F5 switches the grid off with a beep, and on
    // again without one; the check box keeps its state.
    QTest::mouseClick(view(), Qt::LeftButton, {}, at(10, 10));
    EXPECT_TRUE(view()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::AltModifier);
    EXPECT_TRUE(workflow->rasterOff());
    EXPECT_EQ(dialogs.of(DialogCall::Beep).size(), 1u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(workflow->rasterOff());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(workflow->rasterOff());
    EXPECT_EQ(dialogs.of(DialogCall::Beep).size(), 1u);
    EXPECT_TRUE(control<QCheckBox>("ShowRaster")->isChecked());
}

TEST_F(WindowEventsTest, InfoOpensOneReadmeWindowAndGetsEnabledWhenItCloses) {
    clickButton("Info");
    ASSERT_NE(window->readmeWindow(), nullptr);
    EXPECT_TRUE(window->readmeWindow()->isVisible());
    EXPECT_FALSE(window->readmeWindow()->isModal());
    EXPECT_FALSE(control("Info")->isEnabled());

    QTest::mouseClick(window->readmeWindow()->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->readmeWindow(), nullptr);
    EXPECT_TRUE(control("Info")->isEnabled());

    // Again, closed by its close box this time.
    clickButton("Info");
    ASSERT_NE(window->readmeWindow(), nullptr);
    EXPECT_FALSE(control("Info")->isEnabled());
    window->readmeWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->readmeWindow(), nullptr);
    EXPECT_TRUE(control("Info")->isEnabled());
}

TEST_F(WindowEventsTest, AboutMenuShowsTheSameAboutWindowAgain) {
    QAction* about = window->menuBar()->actions().value(0);
    ASSERT_NE(about, nullptr);
    about->trigger();
    AboutWindow* first = window->aboutWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    QTest::mouseClick(first->okButton(), Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    about->trigger();
    EXPECT_EQ(window->aboutWindow(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->versionLine()->text(), QStringLiteral("Version  1.50"));
}

class ActivationTest : public WindowFixture {};

TEST_F(ActivationTest, CommandLineFileOpensAtTheFirstActivation) {
    const std::string wrong = path("wrong.epa");
    logowerk::testing::writeBytes(wrong, logowerk::testing::patternBytes(100));
    start("\"" + wrong + "\"");
    EXPECT_TRUE(dialogs.of(DialogCall::Message).empty());
    activate();
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Wrong Filesize - 100 bytes");
    EXPECT_FALSE(workflow->commandLinePending());

    // Later activations open nothing.
    window->hide();
    window->show();
    activate();
    EXPECT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
}

TEST_F(ActivationTest, CommandLineEpaFileIsShownAfterActivation) {
    const std::string epa = path("start.epa");
    logowerk::testing::writeBytes(epa, logowerk::testing::patternBytes(1602));
    start(epa);
    activate();
    EXPECT_EQ(workflow->logoVariant(), LogoVariant::Short);
    EXPECT_EQ(control<QLabel>("EpaNameAnzeige")->text(), QStringLiteral("start.epa"));
    EXPECT_TRUE(control("SichEpa_Command")->isEnabled());
    EXPECT_EQ(control("Picture1")->size(), QSize(159, 96));
}

} // namespace
} // namespace apptest
