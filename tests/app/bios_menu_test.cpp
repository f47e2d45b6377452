// The BIOS menu: its place after the Edit menu, its texts in both languages, and its entry
// for putting the logo in enabled only while a logo is shown.

#include "window_fixture.h"

#include <QMenu>
#include <QMenuBar>

namespace apptest {
namespace {

class BiosMenuTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }
    QAction* entry(const char* name) const { return control<QAction>(name); }
};

TEST_F(BiosMenuTest, FollowsTheEditMenuWithItsEntriesInBothLanguages) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_GE(bar.size(), 3);
    EXPECT_EQ(bar[1]->menu()->objectName(), QStringLiteral("edit"));
    QMenu* bios = bar[2]->menu();
    ASSERT_NE(bios, nullptr);
    EXPECT_EQ(bios->objectName(), QStringLiteral("bios"));
    ASSERT_EQ(bios->actions().size(), 3);
    EXPECT_EQ(bios->actions()[0], entry("logoFromBios"));
    EXPECT_EQ(bios->actions()[1], entry("putLogoIntoBios"));
    EXPECT_EQ(bios->actions()[2], entry("putPictureIntoBios"));

    struct Case {
        const char* button;
        const char* menu;
        const char* from;
        const char* into;
        const char* picture;
    };
    const Case cases[] = {
        {"Deutsch", "BI&OS", "&Logo aus BIOS-Datei...", "Logo &in BIOS-Datei schreiben...",
         "&Bild in BIOS-Datei schreiben..."},
        {"American", "&BIOS", "&Logo from BIOS image...", "&Put logo into BIOS image...",
         "Put pi&cture into BIOS image..."},
    };
    for (const Case& c : cases) {
        clickButton(c.button);
        EXPECT_EQ(bios->title(), QString::fromUtf8(c.menu)) << c.button;
        EXPECT_EQ(entry("logoFromBios")->text(), QString::fromUtf8(c.from)) << c.button;
        EXPECT_EQ(entry("putLogoIntoBios")->text(), QString::fromUtf8(c.into)) << c.button;
        EXPECT_EQ(entry("putPictureIntoBios")->text(), QString::fromUtf8(c.picture)) << c.button;
    }
}

TEST_F(BiosMenuTest, PuttingTheLogoInIsEnabledWhileALogoIsShown) {
    EXPECT_TRUE(entry("logoFromBios")->isEnabled());
    EXPECT_FALSE(entry("putLogoIntoBios")->isEnabled());
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    EXPECT_TRUE(entry("putLogoIntoBios")->isEnabled());

    // Load EPA with a file of the wrong size clears the view: nothing is shown to put in.
    // (A cancelled one leaves the logo shown as it was.)
    logowerk::testing::writeBytes(path("odd.epa"), logowerk::testing::patternBytes(100));
    dialogs.answers.push_back(Answer::No);
    dialogs.files.push_back(path("odd.epa"));
    clickButton("LadeEpa_Command");
    EXPECT_FALSE(entry("putLogoIntoBios")->isEnabled());

    // The entry runs the workflow's action: its first step is choosing the image.
    loadAndConvert(bitmapFile("boot.bmp", LogoVariant::Tall, 0xFF));
    dialogs.files.push_back(std::nullopt);
    entry("putLogoIntoBios")->trigger();
    EXPECT_TRUE(dialogs.files.empty());
}

} // namespace
} // namespace apptest
