// No work is lost: a logo that differs from its file can always be saved, and the buttons
// that act on a logo are off while there is none to act on.

#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

class UnsavedWorkTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
    // AWARD.EPA opened and, when painted, one cell given colour 4.
    std::string openAward(bool painted) {
        const std::string file = epaFile("AWARD.EPA");
        openEpa(file);
        if (painted) {
            wf->colourSelected(4);
            wf->mousePressed(1, 1);
            wf->mouseReleased();
        }
        dialogs.calls.clear();
        return file;
    }
};

TEST_F(UnsavedWorkTest, LoadingABitmapKeepsAChangedLogoSaveable) {
    struct Case {
        const char* what;
        bool painted;
        bool saveChecked;
        bool keepsName;
    };
    const Case cases[] = {
        {"painted, No", true, true, true},
        {"painted, not asked", true, false, true},
        {"unchanged, No", false, true, false}, // on disk as shown: the name goes
        {"unchanged, not asked", false, false, false},
    };
    const std::string bitmap = bitmapFile("PIC.BMP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        wf->backupToggled(false);
        const std::string file = openAward(c.painted);
        wf->saveCheckToggled(c.saveChecked);
        if (c.saveChecked)
            dialogs.answers.push_back(Answer::No);
        loadBitmap(bitmap);
        EXPECT_EQ(wf->currentEpaName(), c.keepsName ? file : "");
        EXPECT_EQ(wf->controls().epaNameAnzeige, c.keepsName ? "AWARD.EPA" : "");
        EXPECT_EQ(wf->controls().sichEpaEnabled, c.keepsName);
        EXPECT_FALSE(wf->controls().epaToBmpEnabled); // the bitmap side, as specified
        EXPECT_TRUE(wf->controls().logowerkEnabled);
        if (c.keepsName) {
            saveAs(path("KEPT.EPA"));
            Bytes expected = readBytes(file);
            expected[2] = 4;
            EXPECT_EQ(readBytes(path("KEPT.EPA")), expected);
        }
    }
}

TEST_F(UnsavedWorkTest, NoButtonActsOnAnOpenedAwbmPictureOrAFileThatWasNotOpened) {
    writeBytes(path("logo.awbm"), awbm::awbmFileBytes(diagonal(136, 84)));
    writeBytes(path("odd.epa"), patternBytes(100));
    for (const char* name : {"logo.awbm", "odd.epa"}) {
        SCOPED_TRACE(name);
        reset();
        wf->backupToggled(false);
        loadBitmap(bitmapFile("PIC.BMP")); // stays loaded: the convert button is on
        openAward(true);
        dialogs.answers.push_back(Answer::No);
        openEpa(path(name));
        const Controls c = wf->controls();
        EXPECT_FALSE(c.sichEpaEnabled);
        EXPECT_FALSE(c.epaToBmpEnabled);
        EXPECT_FALSE(wf->canPutLogoIntoBios());
        EXPECT_FALSE(wf->canUndo());
        // A click on either writes nothing and shows nothing.
        const auto files = entries(dir());
        dialogs.calls.clear();
        wf->saveEpaClicked();
        wf->writeBitmapClicked();
        EXPECT_TRUE(dialogs.calls.empty());
        EXPECT_EQ(entries(dir()), files);
    }
}

} // namespace
} // namespace logowerk::testing
