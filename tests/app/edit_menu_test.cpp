// The Edit menu: its place after About, its texts in both languages, undo and redo enabled
// only while they can act, and their shortcuts.

#include "app/logo_view.h"
#include "editor/palette.h"
#include "window_fixture.h"

#include <QMenu>
#include <QMenuBar>

namespace apptest {
namespace {

constexpr int Border = LogoView::BorderWidth;

class EditMenuTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }

    QAction* entry(const char* name) const { return control<QAction>(name); }
    LogoView* view() const { return control<LogoView>("Picture1"); }
    // The centre of cell (row, column) of the view with the grid shown.
    static QPoint cellCentre(int row, int column) {
        return {9 * column + 5 + Border, 15 * row + 8 + Border};
    }
    std::uint8_t attribute(int row, int column) const {
        return workflow->epaImage()[static_cast<std::size_t>(2 + 17 * row + column)];
    }
    // A left drag over the cells of a row, from the first column to the last.
    void drag(int row, int first, int last, int colour) {
        clickButton(("Option1_" + std::to_string(colour)).c_str());
        QTest::mousePress(view(), Qt::LeftButton, {}, cellCentre(row, first));
        for (int column = first + 1; column <= last; ++column)
            QTest::mouseMove(view(), cellCentre(row, column));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, cellCentre(row, last));
    }
    // The entries' states as one text: "undo redo" with a "-" for a disabled one.
    std::string states() const {
        return std::string(entry("undo")->isEnabled() ? "undo" : "-") + " " +
               (entry("redo")->isEnabled() ? "redo" : "-");
    }
};

TEST_F(EditMenuTest, FollowsAboutWithItsEntriesInBothLanguages) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&About"));
    QMenu* edit = bar[1]->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), QStringLiteral("edit"));
    ASSERT_GE(edit->actions().size(), 2);
    EXPECT_EQ(edit->actions()[0], entry("undo"));
    EXPECT_EQ(edit->actions()[1], entry("redo"));

    struct Case {
        const char* button;
        const char* menu;
        const char* undo;
        const char* redo;
    };
    const Case cases[] = {
        {"Deutsch", "&Bearbeiten", "&Rückgängig", "&Wiederholen"},
        {"American", "Edi&t", "&Undo", "&Redo"},
    };
    EXPECT_EQ(edit->title(), QStringLiteral("Edi&t")); // the first-run language
    for (const Case& c : cases) {
        clickButton(c.button);
        EXPECT_EQ(edit->title(), QString::fromUtf8(c.menu)) << c.button;
        EXPECT_EQ(entry("undo")->text(), QString::fromUtf8(c.undo)) << c.button;
        EXPECT_EQ(entry("redo")->text(), QString::fromUtf8(c.redo)) << c.button;
    }

    EXPECT_EQ(entry("undo")->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(entry("redo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
}

TEST_F(EditMenuTest, EntriesAreEnabledOnlyWhileTheyCanAct) {
    EXPECT_EQ(states(), "- -");
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    EXPECT_EQ(states(), "- -"); // the first logo: nothing to go back to

    // The press alone already has something to undo; the release makes it one step.
    clickButton("Option1_4");
    QTest::mousePress(view(), Qt::LeftButton, {}, cellCentre(0, 0));
    EXPECT_EQ(states(), "undo -");
    QTest::mouseMove(view(), cellCentre(0, 1));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, cellCentre(0, 1));
    drag(1, 0, 2, 9);
    EXPECT_EQ(states(), "undo -");

    entry("undo")->trigger();
    EXPECT_EQ(attribute(1, 0), 15);
    EXPECT_EQ(attribute(0, 1), 4);
    EXPECT_EQ(states(), "undo redo");
    entry("undo")->trigger();
    EXPECT_EQ(attribute(0, 0), 15);
    EXPECT_EQ(attribute(0, 1), 15);
    EXPECT_EQ(states(), "- redo");
    // The view shows the logo as it is now: both cells of the first stroke white again.
    const QImage shown = view()->grab().toImage();
    const Rgb white = LogoPalette[15];
    for (const QPoint at : {cellCentre(0, 0), cellCentre(0, 1)})
        EXPECT_EQ(shown.pixelColor(at), QColor(white.red, white.green, white.blue));

    entry("redo")->trigger();
    EXPECT_EQ(attribute(0, 1), 4);
    EXPECT_EQ(states(), "undo redo");

    // Opening a file starts a new history.
    const std::string epa = path("A.EPA");
    logowerk::testing::writeBytes(epa, logowerk::testing::patternBytes(2367));
    dialogs.answers.push_back(Answer::No);
    dialogs.files.push_back(epa);
    clickButton("LadeEpa_Command");
    EXPECT_EQ(states(), "- -");
}

TEST_F(EditMenuTest, ShortcutsUndoAndRedo) {
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    drag(2, 3, 5, 12);
    activate();
    struct Step {
        QKeySequence keys;
        int expected; // the attribute of cell (2, 4) afterwards
    };
    const Step steps[] = {
        {QKeySequence(QStringLiteral("Ctrl+Z")), 15},
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), 12},
        {QKeySequence(QStringLiteral("Ctrl+Z")), 15},
        {QKeySequence(QStringLiteral("Ctrl+Y")), 12},
    };
    for (const Step& step : steps) {
        QTest::keySequence(window.get(), step.keys);
        EXPECT_EQ(attribute(2, 4), step.expected) << step.keys.toString().toStdString();
    }
    // With nothing left to redo the shortcut does nothing.
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(attribute(2, 4), 12);
}

} // namespace
} // namespace apptest
