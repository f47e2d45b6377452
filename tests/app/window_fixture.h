#pragma once
// A main window on a workflow with scripted dialogs, shown on the offscreen platform, and a
// fresh folder for the files a test hands to it.

#include "app/main_window.h"
#include "app/qt_picture_loader.h"
#include "bitmap/bmp_format.h"
#include "logo/logo_variant.h"
#include "temp_folder.h"
#include "workflow_fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace apptest {

using namespace logowerk;
using logowerk::testing::Bytes;
using logowerk::testing::DialogCall;

inline const QString Home = QStringLiteral("https://logowerk.example/home");
// The button-face colour the view is given; the grid gaps show it.
inline constexpr Rgb Face{236, 233, 216};

class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() : folder_(QDir::tempPath() + QStringLiteral("/logowerk-window-XXXXXX")) {}

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        memorySettings.values = {
            {"sichern", "1"}, {"sprache", "0"}, {"meldung", "1"}, {"negativ", "0"}};
    }
    void TearDown() override {
        window.reset();
        workflow.reset();
        EXPECT_TRUE(dialogs.files.empty()) << "a file dialog that was expected did not appear";
        EXPECT_TRUE(dialogs.answers.empty()) << "a question that was expected was not asked";
    }

    // The store the workflow reads and writes; a test may hand it a real one.
    virtual SettingsStore& settings() { return memorySettings; }

    // Builds the window as main() does, starts the workflow up and shows the window.
    void start(const std::string& commandLine = "") {
        workflow = std::make_unique<MainWorkflow>(dialogs, settings(), association, pictures);
        workflow->setViewBackground(Face);
        window = std::make_unique<MainWindow>(*workflow, Home);
        workflow->startUp(commandLine);
        window->sync();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Makes the window the active one, so that it has the keyboard focus and shortcuts.
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
    }

    template <typename Widget = QWidget> Widget* control(const char* name) const {
        auto* found = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::string path(const std::string& name) const {
        return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // A bitmap of the variant whose pixel bytes are all fill; its path.
    std::string bitmapFile(const std::string& name, LogoVariant variant = LogoVariant::Tall,
                           std::uint8_t fill = 0xAA) {
        const CellGrid& grid = cellGrid(variant);
        const PixelRows rows(static_cast<std::size_t>(grid.pictureHeight * BmpRowBytes), fill);
        logowerk::testing::writeBytes(path(name), bitmapFileBytes(rows, variant));
        return path(name);
    }

    // Loads a bitmap through LadeBmp_Command and converts it with Logowerk.
    void loadAndConvert(const std::string& bitmap) {
        dialogs.files.push_back(bitmap);
        clickButton("LadeBmp_Command");
        clickButton("Logowerk");
    }

    void clickButton(const char* name) {
        auto* button = control<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    logowerk::testing::ScriptedDialogs dialogs;
    logowerk::testing::MemorySettings memorySettings;
    logowerk::testing::FakeAssociation association;
    QtPictureLoader pictures;
    std::unique_ptr<MainWorkflow> workflow;
    std::unique_ptr<MainWindow> window;

  private:
    QTemporaryDir folder_;
};

} // namespace apptest
