// No work is lost: Cancel at the save question leaves everything as it was wherever it is
// asked, the close box asks it too, a file dialog cancelled after it changes nothing, a logo
// that differs from its file can always be saved, and the buttons that act on a logo are off
// while there is none to act on.

#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "picture_import_fake.h"
#include "workflow_fixture.h"

#include <functional>

namespace logowerk::testing {
namespace {

class UnsavedWorkTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        restart();
    }
    void TearDown() override {
        EXPECT_TRUE(port.outcomes.empty()) << "an import dialog that was expected did not appear";
        WorkflowTest::TearDown();
    }
    // A new program run with the picture side set, backups off.
    void restart() {
        reset();
        wf->setPictureImport(port);
        wf->backupToggled(false);
    }
    // The whole state a cancel must leave alone: what the user sees, the logo, the history.
    std::string everything() const {
        const Bytes image = imageBytes();
        return documentState() + " image=" + std::string(image.begin(), image.end()) +
               " undo=" + std::to_string(wf->canUndo()) + " redo=" + std::to_string(wf->canRedo());
    }
    // AWARD.EPA with cell 0 painted in colour 4, as the file that keeps it must hold it.
    Bytes paintedAward() {
        Bytes bytes = readBytes(path("AWARD.EPA"));
        bytes[2] = 4;
        return bytes;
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

    ScriptedPictureImport port;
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
        restart();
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
            EXPECT_EQ(readBytes(path("KEPT.EPA")), paintedAward());
        }
    }
}

TEST_F(UnsavedWorkTest, NoButtonActsOnAnOpenedAwbmPictureOrAFileThatWasNotOpened) {
    writeBytes(path("logo.awbm"), awbm::awbmFileBytes(diagonal(136, 84)));
    writeBytes(path("odd.epa"), patternBytes(100));
    for (const char* name : {"logo.awbm", "odd.epa"}) {
        SCOPED_TRACE(name);
        restart();
        loadBitmap(bitmapFile("PIC.BMP")); // stays loaded: the convert button is on
        openAward(true);
        dialogs.answers.push_back(Answer::No);
        openEpa(path(name));
        const Controls c = wf->controls();
        EXPECT_FALSE(c.sichEpaEnabled);
        EXPECT_FALSE(c.epaToBmpEnabled);
        // An AWBM picture can go back into an image; a file that was not opened cannot.
        EXPECT_EQ(wf->canPutLogoIntoBios(), std::string(name) == "logo.awbm");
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

// Every place that asks the save question: Cancel (or Escape) changes nothing at all, opens
// no dialog and writes nothing. Before, Escape answered No, so that Exit ended the program
// and dropped the work.
TEST_F(UnsavedWorkTest, CancelAtTheQuestionLeavesEverythingAsItWas) {
    const std::string picture = path("photo.png");
    writeBytes(picture, patternBytes(300, 7));
    const std::string dropped = epaFile("DROPPED.EPA", LogoVariant::Short, 9);
    const std::string bitmap = bitmapFile("PIC.BMP");
    struct Case {
        const char* where;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Load EPA", [&] { wf->loadEpaClicked(); }},
        {"Load BMP", [&] { wf->loadBitmapClicked(); }},
        {"Exit", [&] { EXPECT_FALSE(wf->exitClicked()); }},
        {"the close box", [&] { EXPECT_FALSE(wf->closeBoxClicked()); }},
        {"Import picture", [&] { wf->importPictureClicked(); }},
        {"Paste picture",
         [&] {
             port.clipboardPicture = true;
             wf->pastePictureClicked();
         }},
        {"Logo from BIOS image", [&] { wf->logoFromBiosClicked(); }},
        {"a dropped EPA file", [&] { wf->fileDropped(dropped); }},
        {"a dropped bitmap", [&] { wf->fileDropped(bitmap); }},
        {"a dropped picture", [&] { wf->fileDropped(picture); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        restart();
        openAward(true);
        const std::string before = everything();
        const auto files = entries(dir());
        dialogs.answers.push_back(Answer::Cancel);
        c.act();
        EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::Question});
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(entries(dir()), files);
        EXPECT_TRUE(settings.writes.empty());
        // And the work can still be saved.
        saveAs(path("KEPT.EPA"));
        EXPECT_EQ(readBytes(path("KEPT.EPA")), paintedAward());
        fs::remove(path("KEPT.EPA"));
    }
}

// The close box asked nothing before and ended the program with the work unsaved. It asks
// the question of Exit now, though only where the logo differs from its file, and writes no
// settings.
TEST_F(UnsavedWorkTest, TheCloseBoxAsksForWorkThatDiffersFromItsFile) {
    const std::string bitmap = bitmapFile("boot.bmp");
    enum Setup { Painted, Unchanged, Converted };
    struct Case {
        const char* what;
        Setup setup;
        bool saveChecked;
        std::optional<Answer> answer; // none: not asked
        std::optional<std::string> saveChoice;
        bool closes;
    };
    const Case cases[] = {
        {"painted, No", Painted, true, Answer::No, std::nullopt, true},
        {"painted, Cancel", Painted, true, Answer::Cancel, std::nullopt, false},
        {"painted, Yes and saved", Painted, true, Answer::Yes, path("SAVED.EPA"), true},
        {"painted, Yes and the save cancelled", Painted, true, Answer::Yes, std::nullopt, false},
        {"painted, messages off", Painted, false, std::nullopt, std::nullopt, true},
        {"unchanged file", Unchanged, true, std::nullopt, std::nullopt, true},
        {"converted, No", Converted, true, Answer::No, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.setup == Converted)
            convertBitmap(bitmap);
        else
            openAward(c.setup == Painted);
        wf->saveCheckToggled(c.saveChecked);
        const std::string before = everything();
        dialogs.calls.clear();
        settings.writes.clear();
        if (c.answer)
            dialogs.answers.push_back(*c.answer);
        if (c.answer == Answer::Yes)
            dialogs.files.push_back(c.saveChoice);
        EXPECT_EQ(wf->closeBoxClicked(), c.closes);
        const auto questions = dialogs.of(DialogCall::Question);
        ASSERT_EQ(questions.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const std::string name = c.setup == Converted ? path("boot.EPA") : path("AWARD.EPA");
            EXPECT_EQ(questions[0].text, "Save Changes to " + name + " ?");
        }
        if (c.saveChoice) {
            EXPECT_EQ(readBytes(*c.saveChoice), paintedAward());
        }
        if (!c.closes) {
            EXPECT_EQ(everything(), before);
        }
        EXPECT_TRUE(settings.writes.empty());
    }

    // After Exit agreed to end, the close that follows asks nothing again.
    restart();
    openAward(true);
    dialogs.answers.push_back(Answer::No);
    EXPECT_TRUE(wf->exitClicked());
    dialogs.calls.clear();
    EXPECT_TRUE(wf->closeBoxClicked());
    EXPECT_TRUE(dialogs.calls.empty());
}

// The question answered No, then the dialog that follows cancelled or given no file: the
// logo, its name, its buttons and its history are as they were, and it can be saved. Before,
// Load EPA dropped the logo and its history, and Load BMP its name and Save EPA.
TEST_F(UnsavedWorkTest, NoThenADialogWithoutAFileKeepsTheLogo) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::string picture = path("photo.png");
    writeBytes(picture, patternBytes(300, 7));
    const Case cases[] = {
        {"Load EPA, cancelled", [&] { openEpa(std::nullopt); }},
        {"Load EPA, the pattern", [&] { openEpa("*.epa"); }},
        {"Load BMP, cancelled", [&] { loadBitmap(std::nullopt); }},
        {"Load BMP, the pattern", [&] { loadBitmap("*.bmp"); }},
        {"Import picture, the open dialog cancelled",
         [&] {
             dialogs.files.push_back(std::nullopt);
             wf->importPictureClicked();
         }},
        {"Import picture, the import dialog cancelled",
         [&] {
             dialogs.files.push_back(picture);
             port.outcomes.push_back(Cancelled);
             wf->importPictureClicked();
         }},
        {"Paste picture, the import dialog cancelled",
         [&] {
             port.clipboardPicture = true;
             port.outcomes.push_back(Cancelled);
             wf->pastePictureClicked();
         }},
        {"Logo from BIOS image, cancelled",
         [&] {
             dialogs.files.push_back(std::nullopt);
             wf->logoFromBiosClicked();
         }},
    };
    for (const bool converted : {false, true}) {
        for (const Case& c : cases) {
            // A converted logo that no file names is not asked about before a bitmap.
            if (converted && std::string(c.what).rfind("Load BMP", 0) == 0)
                continue;
            SCOPED_TRACE(std::string(c.what) + (converted ? ", converted" : ", painted"));
            restart();
            if (converted) {
                loadBitmap(bitmapFile("boot.bmp"));
                wf->convertClicked();
                wf->mousePressed(1, 1); // a stroke to undo
                wf->mouseReleased();
                dialogs.calls.clear();
            } else {
                openAward(true);
            }
            const std::string before = everything();
            dialogs.answers.push_back(Answer::No);
            c.act();
            EXPECT_EQ(dialogs.kinds().front(), DialogCall::Question);
            EXPECT_EQ(everything(), before);
            EXPECT_TRUE(wf->canUndo());
            EXPECT_TRUE(wf->controls().sichEpaEnabled);
            EXPECT_FALSE(viewIsBlank());
            const Bytes shown = imageBytes(); // tall: the file holds the image as it is
            saveAs(path("KEPT.EPA"));
            EXPECT_EQ(readBytes(path("KEPT.EPA")), shown);
            if (!converted) {
                EXPECT_EQ(readBytes(path("KEPT.EPA")), paintedAward());
            }
            fs::remove(path("KEPT.EPA"));
        }
    }
}

} // namespace
} // namespace logowerk::testing
