// The keyboard: the access keys of the menus after About clash with no control's in either
// language, every entry has a key of its own within its menu, pressing them reaches the entry
// the label names, the controls keep their specified keys, and Ctrl+O and Ctrl+S do what Load
// EPA and Save EPA do.

#include "window_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <map>
#include <set>

namespace apptest {
namespace {

// The letter of a text's access key, or 0 when it has none.
int accessKey(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? 0 : key[0].key();
}

class AccessKeysTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }

    // The menus after About.
    std::vector<QMenu*> addedMenus() const {
        std::vector<QMenu*> menus;
        for (QAction* item : window->menuBar()->actions())
            if (item->menu() != nullptr)
                menus.push_back(item->menu());
        return menus;
    }
    static std::vector<QAction*> entries(QMenu* menu) {
        std::vector<QAction*> found;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                found.push_back(action);
        return found;
    }
    // The access key of each button and check box of the window, and of About.
    std::multimap<int, QString> controlKeys() const {
        std::multimap<int, QString> keys;
        for (const QAbstractButton* button :
             window->centralWidget()->findChildren<QAbstractButton*>())
            if (accessKey(button->text()) != 0)
                keys.emplace(accessKey(button->text()), button->objectName());
        keys.emplace(accessKey(control<QAction>("about")->text()), QStringLiteral("about"));
        return keys;
    }
    void pressAlt(int key) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
    }
};

TEST_F(AccessKeysTest, MenusClashWithNoControlAndEveryEntryHasItsOwnKey) {
    const std::vector<QMenu*> menus = addedMenus();
    ASSERT_EQ(menus.size(), 2u);
    // The keys of both languages together: a key the other language gives a control is no
    // safer, since the user may switch at any time.
    std::multimap<int, QString> controls;
    for (const char* language : {"Deutsch", "American"}) {
        clickButton(language);
        controls.merge(controlKeys());
    }
    for (const char* language : {"Deutsch", "American"}) {
        SCOPED_TRACE(language);
        clickButton(language);
        std::set<int> menuKeys;
        for (QMenu* menu : menus) {
            const int key = accessKey(menu->title());
            ASSERT_NE(key, 0) << menu->title().toStdString();
            EXPECT_EQ(controls.count(key), 0u)
                << menu->title().toStdString() << " shares its key with "
                << controls.find(key)->second.toStdString();
            EXPECT_TRUE(menuKeys.insert(key).second) << menu->title().toStdString();
            std::set<int> entryKeys;
            for (QAction* entry : entries(menu)) {
                const int entryKey = accessKey(entry->text());
                EXPECT_NE(entryKey, 0) << entry->text().toStdString();
                EXPECT_TRUE(entryKeys.insert(entryKey).second)
                    << entry->text().toStdString() << " in " << menu->title().toStdString();
            }
        }
    }
}

TEST_F(AccessKeysTest, AltAndTheLettersReachTheEntryTheLabelNames) {
    // Every entry enabled: a logo is shown and there is a step to undo and one to redo.
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    for (const char* colour : {"Option1_4", "Option1_5"}) {
        clickButton(colour);
        QTest::mouseClick(control("Picture1"), Qt::LeftButton, {}, QPoint(8, 8));
    }
    control<QAction>("undo")->trigger();
    // Only the keys' way to the entries is under test here; what each entry does is the
    // workflow's, its own tests' and the end-to-end scenario's.
    for (QMenu* menu : addedMenus())
        for (QAction* entry : entries(menu)) {
            ASSERT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
            QObject::disconnect(entry, &QAction::triggered, window.get(), nullptr);
        }
    for (const char* language : {"Deutsch", "American"}) {
        SCOPED_TRACE(language);
        clickButton(language);
        for (QMenu* menu : addedMenus())
            for (QAction* entry : entries(menu)) {
                SCOPED_TRACE(entry->text().toStdString());
                QSignalSpy triggered(entry, &QAction::triggered);
                activate();
                pressAlt(accessKey(menu->title()));
                ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
                QTest::keyClick(menu, static_cast<Qt::Key>(accessKey(entry->text())));
                EXPECT_EQ(triggered.count(), 1);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
            }
    }
}

TEST_F(AccessKeysTest, TheControlsKeepTheirKeys) {
    activate();
    // German Alt+I is Info's: the read-me window opens, no menu.
    clickButton("Deutsch");
    QSignalSpy info(control<QAbstractButton>("Info"), &QAbstractButton::clicked);
    pressAlt(Qt::Key_I);
    EXPECT_TRUE(QTest::qWaitFor([&] { return info.count() == 1; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->readmeWindow() != nullptr; }));
    for (QMenu* menu : addedMenus())
        EXPECT_FALSE(menu->isVisible());
    window->readmeWindow()->close();

    // English Alt+E is Exit's: with nothing to save the program ends.
    clickButton("American");
    activate();
    pressAlt(Qt::Key_E);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    for (QMenu* menu : addedMenus())
        EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(memorySettings.writes.empty()); // the exit flow ran
}

TEST_F(AccessKeysTest, CtrlOAndCtrlSDoWhatLoadEpaAndSaveEpaDo) {
    activate();
    // Save EPA is off: Ctrl+S does nothing.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.calls.empty());

    const std::string epa = path("A.EPA");
    logowerk::testing::writeBytes(epa, logowerk::testing::patternBytes(2367));
    dialogs.files.push_back(epa);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(workflow->currentEpaName(), epa);
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile).back().request.initialName, "*.epa");

    // Painted, then saved with Ctrl+S, also from the large view.
    clickButton("Option1_9");
    QTest::mouseClick(control("Picture1"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(workflow->controls().sichEpaEnabled);
    window->showLargeView();
    LargeViewWindow* large = window->largeViewWindow();
    ASSERT_NE(large, nullptr);
    large->activateWindow();
    // As the active window itself: Qt counts it as active while its parent is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == large; }));
    dialogs.files.push_back(epa);
    QTest::keyClick(large, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.of(DialogCall::SaveFile).size(), 1u);
    EXPECT_EQ(logowerk::testing::readBytes(epa)[2], 9);
    EXPECT_FALSE(workflow->controls().sichEpaEnabled);
}

} // namespace
} // namespace apptest
