// Leaving the program: Exit asks the save question where it must, writes the four settings
// and closes every window; the close box writes nothing and asks nothing. The settings go
// to a real settings file in the test's folder.

#include "app/shell/qt_settings_store.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QToolButton>
#include <map>

namespace apptest {
namespace {

class ExitTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        newRun();
    }
    // A store as a new program run opens it.
    void newRun() {
        window.reset();
        store_ = std::make_unique<QtSettingsStore>(QString::fromStdString(path("Logowerk")));
    }
    SettingsStore& settings() override { return *store_; }

    // What a new run would read.
    std::map<std::string, std::string> stored() const {
        QtSettingsStore reader(QString::fromStdString(path("Logowerk")));
        std::map<std::string, std::string> values;
        for (const char* name : {"sichern", "sprache", "meldung", "negativ"})
            values[name] = reader.read(name).value_or("(missing)");
        return values;
    }

    // Opens the read-me and About windows, so that closing can be seen to take them along.
    void openCompanions() {
        clickButton("Info");
        window->menuBar()->actions().value(0)->trigger();
        ASSERT_NE(window->readmeWindow(), nullptr);
        ASSERT_NE(window->aboutWindow(), nullptr);
    }
    void expectAllClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->readmeWindow() == nullptr || !window->readmeWindow()->isVisible());
        EXPECT_TRUE(window->aboutWindow() == nullptr || !window->aboutWindow()->isVisible());
    }

    // German, backup off, messages off: every value differs from the first run's.
    void changeEveryOption() {
        clickButton("Deutsch");
        clickButton("Backup");
        clickButton("SaveCheck");
    }

    const std::map<std::string, std::string> firstRun{
        {"sichern", "1"}, {"sprache", "0"}, {"meldung", "1"}, {"negativ", "0"}};

  private:
    std::unique_ptr<QtSettingsStore> store_;
};

TEST_F(ExitTest, CloseBoxStoresNothingAndAsksNothing) {
    start();
    EXPECT_EQ(stored(), firstRun);
    loadAndConvert(bitmapFile("boot.bmp"));
    changeEveryOption();
    openCompanions();
    window->close();
    expectAllClosed();
    EXPECT_EQ(stored(), firstRun);
    EXPECT_TRUE(dialogs.of(DialogCall::Question).empty());
    EXPECT_TRUE(dialogs.of(DialogCall::SaveFile).empty());
}

// The close box asks the question of Exit where work would be lost (it used to end the
// program with it): Cancel keeps every window open, No closes them; nothing is stored.
TEST_F(ExitTest, CloseBoxAsksForUnsavedWorkAndCancelKeepsEveryWindow) {
    start();
    loadAndConvert(bitmapFile("boot.bmp"));
    openCompanions();
    dialogs.answers.push_back(Answer::Cancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->readmeWindow()->isVisible());
    EXPECT_TRUE(control<QAbstractButton>("SichEpa_Command")->isEnabled());
    dialogs.answers.push_back(Answer::No);
    window->close();
    expectAllClosed();
    EXPECT_EQ(dialogs.of(DialogCall::Question).size(), 2u);
    EXPECT_EQ(stored(), firstRun);
}

TEST_F(ExitTest, ExitStoresTheOptionsAndClosesEveryWindow) {
    start();
    changeEveryOption();
    openCompanions();
    clickButton("Ende_Command");
    expectAllClosed();
    EXPECT_EQ(stored(),
              (std::map<std::string, std::string>{
                  {"sichern", "0"}, {"sprache", "1"}, {"meldung", "0"}, {"negativ", "0"}}));
    EXPECT_TRUE(dialogs.of(DialogCall::Question).empty());

    // The next run comes up as it was left.
    newRun();
    start();
    EXPECT_TRUE(control<QToolButton>("Deutsch")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Backup")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("SaveCheck")->isChecked());
    EXPECT_EQ(control<QAbstractButton>("Ende_Command")->text(), QStringLiteral("&Ende"));
}

TEST_F(ExitTest, ExitAsksToSaveAConvertedLogoUnderTheBitmapsName) {
    if (path("").find('.') != std::string::npos)
        GTEST_SKIP() << "the temporary folder's path holds a dot";
    start();
    clickButton("Deutsch");
    loadAndConvert(bitmapFile("boot.bmp"));
    // The save dialog cancelled: the program stays, as ending would lose the work (it used
    // to end all the same). Answered No the next time, it ends.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(std::nullopt);
    clickButton("Ende_Command");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored().at("sprache"), "0");
    dialogs.answers.push_back(Answer::No);
    clickButton("Ende_Command");
    const auto questions = dialogs.of(DialogCall::Question);
    ASSERT_EQ(questions.size(), 2u);
    for (const DialogCall& question : questions) {
        EXPECT_EQ(question.title, "Logowerk");
        EXPECT_EQ(question.text, "Wollen Sie " + path("boot.EPA") + " vorher speichern ?");
    }
    expectAllClosed();
    EXPECT_EQ(stored().at("sprache"), "1");
}

} // namespace
} // namespace apptest
