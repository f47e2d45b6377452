// Every window the main window opens fits the screen it opens on: the large view at the zoom
// that fits (from 1 for the board's screen and full-screen pictures), beside the main window
// where there is room, a remembered size only as far as the screen holds it; the About and
// read-me windows, the message boxes and the file dialogs inside the screen.
// Built into app_tests (1280 x 1024 at ratio 1) and app_hidpi_tests (the same screen at
// ratio 2: 640 x 512).

#include "app/large_view_window.h"
#include "app/qt_dialogs.h"
#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "modal_watch.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QScreen>

namespace apptest {
namespace {

class WindowSizesTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }
    QRect screenArea() const { return window->screen()->availableGeometry(); }
    double ratio() const { return window->screen()->devicePixelRatio(); }
    LargeViewWindow* openLargeView() {
        window->showLargeView();
        LargeViewWindow* large = window->largeViewWindow();
        EXPECT_NE(large, nullptr);
        if (large != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(large));
            QCoreApplication::processEvents();
        }
        return large;
    }
    void closeLargeView() {
        window->largeViewWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void expectOnScreen(const QWidget& shown, const char* what) {
        EXPECT_TRUE(screenArea().contains(shown.frameGeometry()))
            << what << " at " << shown.frameGeometry().x() << "," << shown.frameGeometry().y()
            << " " << shown.frameGeometry().width() << "x" << shown.frameGeometry().height();
    }
};

TEST_F(WindowSizesTest, TheLargeViewOpensOnTheScreenAtTheZoomThatFits) {
    // On this screen the logo fits at the default zoom 4 at ratio 1 and at 3 at ratio 2; the
    // board's 640 x 350 screen and a 640 x 480 picture fit at no zoom above 1 (at 2 they are
    // 1280 pixels wide).
    const bool double_ = ratio() == 2.0;
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    LargeViewWindow* large = openLargeView();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(workflow->largeView().zoom().factor(), double_ ? 3 : 4);
    expectOnScreen(*large, "the logo");

    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(workflow->largeView().zoom().factor(), 1);
    expectOnScreen(*large, "the board's screen");
    // Back to the logo: the zoom chosen comes back as far as it fits.
    large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(workflow->largeView().zoom().factor(), double_ ? 3 : 4);
    closeLargeView();

    const std::string picture = path("screen.awbm");
    logowerk::testing::writeBytes(picture,
                                  awbm::awbmFileBytes(logowerk::testing::diagonal(640, 480)));
    dialogs.answers.push_back(Answer::No);
    dialogs.files.push_back(picture);
    clickButton("LadeEpa_Command");
    ASSERT_TRUE(workflow->document().awbmPicture().has_value());
    large = openLargeView();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(workflow->largeView().zoom().factor(), 1);
    expectOnScreen(*large, "the full-screen picture");
}

TEST_F(WindowSizesTest, TheLargeViewOpensBesideTheMainWindowWhereThereIsRoom) {
    const QRect area = screenArea();
    struct Case {
        const char* what;
        bool atLeftEdge; // the main window at the screen's left edge, else at its right edge
    };
    for (const Case c : {Case{"main window on the left", true}, {"on the right", false}}) {
        SCOPED_TRACE(c.what);
        const QRect main = window->frameGeometry();
        window->move(c.atLeftEdge ? area.left() : area.right() + 1 - main.width(), area.top());
        LargeViewWindow* large = openLargeView();
        ASSERT_NE(large, nullptr);
        const QRect mainNow = window->frameGeometry(), view = large->frameGeometry();
        expectOnScreen(*large, "the large view");
        const bool room = area.width() >= mainNow.width() + view.width();
        EXPECT_TRUE(room || ratio() != 1.0) << "at ratio 1 this screen has room beside it";
        if (room) {
            EXPECT_FALSE(view.intersects(mainNow));
            EXPECT_EQ(view.top(), mainNow.top());
        }
        closeLargeView();
        memorySettings.values.erase(SettingLargeViewPlace); // opened afresh each time
    }
}

TEST_F(WindowSizesTest, ARememberedPlaceComesBackOnlyWithinTheScreen) {
    const QRect area = screenArea();
    // Sizes remembered on a larger screen, or at a smaller scale, and places off this screen.
    const std::string places[] = {"0 0 2556 1998", "-400 -300 700 450",
                                  std::to_string(area.right() - 100) + " " +
                                      std::to_string(area.bottom() - 50) + " 500 400"};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        memorySettings.values[SettingLargeViewPlace] = place;
        LargeViewWindow* large = openLargeView();
        ASSERT_NE(large, nullptr);
        expectOnScreen(*large, "the large view");
        closeLargeView();
    }
}

TEST_F(WindowSizesTest, AboutAndReadMeOpenOnTheScreenWhereverTheMainWindowIs) {
    const QRect area = screenArea();
    const QRect main = window->frameGeometry();
    // The main window pushed half off the screen's corners.
    const QPoint corners[] = {{area.left() - main.width() / 2, area.top()},
                              {area.right() - main.width() / 2, area.bottom() - main.height() / 2}};
    for (const QPoint corner : corners) {
        SCOPED_TRACE(corner.x());
        window->move(corner);
        control<QAction>("about")->trigger();
        ASSERT_NE(window->aboutWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->aboutWindow()));
        expectOnScreen(*window->aboutWindow(), "About");
        window->aboutWindow()->close();

        clickButton("Info");
        ASSERT_NE(window->readmeWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->readmeWindow()));
        expectOnScreen(*window->readmeWindow(), "the read-me window");
        window->readmeWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowSizesTest, MessageBoxesAndFileDialogsOpenOnTheScreen) {
    QtDialogs qtDialogs(window.get());
    // A path far longer than any screen is wide, without a blank to break it at.
    const std::string path = "/" + std::string(400, 'x') + "/logo.EPA";
    QRect box;
    whenModalShows([&](QWidget& modal) {
        box = modal.frameGeometry();
        modal.close();
    });
    qtDialogs.message(
        "Logowerk", "The file " + path + " could not be saved.\r\n" + "No space left on the disk.",
        MessageIcon::Error);
    EXPECT_TRUE(screenArea().contains(box)) << box.width() << "x" << box.height();

    for (const bool save : {false, true}) {
        QRect dialog;
        whenModalShows([&](QWidget& modal) {
            dialog = modal.frameGeometry();
            static_cast<QDialog&>(modal).reject();
        });
        const FileDialogRequest request{"(*.epa)|*.epa|", 1, "*.epa"};
        EXPECT_EQ(save ? qtDialogs.saveFile(request) : qtDialogs.openFile(request), std::nullopt);
        EXPECT_TRUE(screenArea().contains(dialog))
            << (save ? "save" : "open") << " " << dialog.width() << "x" << dialog.height();
    }
}

} // namespace
} // namespace apptest
