// An AWBM picture edited in the window: its palette entries in 6-bit levels, saved with its
// palette to its own file or where chosen, each edit a step of the history, and unsaved work
// on it asked about before it is left, as for a logo.

#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "picture_import_fake.h"
#include "workflow/messages.h"
#include "workflow_fixture.h"

#include <filesystem>
#include <functional>

namespace logowerk::testing {
namespace {

class AwbmEditingTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
        wf->setPictureImport(port);
    }
    void TearDown() override {
        EXPECT_TRUE(port.outcomes.empty()) << "an import dialog that was expected did not appear";
        WorkflowTest::TearDown();
    }
    LargeViewFlow& large() { return wf->largeView(); }
    const awbm::Picture& shown() const { return *wf->document().awbmPicture(); }

    // The picture opened from its file as Load EPA opens it; its path.
    std::string openPicture(const awbm::Picture& picture, const std::string& name = "logo.awbm") {
        writeBytes(path(name), awbm::awbmFileBytes(picture));
        openEpa(path(name));
        EXPECT_TRUE(wf->document().awbmPicture());
        dialogs.calls.clear();
        return path(name);
    }
    // One pixel drawn with the pencil in the picture's own drawing.
    void drawPixel(Point p, int entry = 9) {
        large().entrySelected(entry);
        large().toolSelected(Tool::Pencil);
        large().mousePressed(p.x + 0.5, p.y + 0.5);
        large().mouseReleased();
    }

    ScriptedPictureImport port;
};

TEST_F(AwbmEditingTest, AnEntryTakesSixBitLevelsAsOneStepAndTheFileStoresThem) {
    const std::string file = openPicture(diagonal(8, 2));
    large().paletteEntryEdited(3, {63, 70, 0}); // the DAC has no level above 63
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 63, 0}));
    ASSERT_TRUE(wf->document().unsaved());
    wf->saveClicked(); // Ctrl+S: to its own file, no dialog
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(wf->document().unsaved());
    // The 16-colour palette follows the pixels and the tag "RGB ", blue, green, red per entry.
    const Bytes saved = readBytes(file);
    const std::size_t palette = 8 + awbm::pixelBytes(8, 2, awbm::Depth::Colors16) + 4;
    ASSERT_EQ(saved.size(), palette + 48);
    EXPECT_EQ(Bytes(saved.begin() + palette + 9, saved.begin() + palette + 12), (Bytes{0, 63, 63}));
    EXPECT_EQ(awbm::readAwbm(saved).picture, shown());

    // The edit is one step: undone, the picture differs from its file again.
    large().paletteEntryEdited(3, {1, 2, 3});
    large().paletteEntryEdited(3, {1, 2, 3}); // the same levels again: no step
    wf->undoClicked();
    EXPECT_EQ(shown().palette[3], (awbm::DacLevels{63, 63, 0}));
    EXPECT_FALSE(wf->document().unsaved());
    wf->undoClicked();
    EXPECT_EQ(shown().palette[3], diagonal(8, 2).palette[3]);
    EXPECT_TRUE(wf->document().unsaved());
    EXPECT_FALSE(wf->canUndo());
}

TEST_F(AwbmEditingTest, AColourFromTheDialogTakesTheNearestLevels) {
    openPicture(diagonal(8, 2));
    // Every level's 8-bit colour comes back as that level.
    for (int level = 0; level < 64; ++level) {
        const std::uint8_t eight = awbm::to8Bit(static_cast<std::uint8_t>(level));
        large().paletteEntryChosen(0, {eight, eight, eight});
        ASSERT_EQ(shown().palette[0].red, level) << level;
    }
    large().paletteEntryChosen(5, {255, 128, 2});
    EXPECT_EQ(shown().palette[5], (awbm::DacLevels{63, 32, 0}));
    // Outside the palette nothing changes.
    const awbm::Picture before = shown();
    large().paletteEntryChosen(16, {1, 1, 1});
    large().paletteEntryEdited(-1, {1, 1, 1});
    EXPECT_EQ(shown(), before);
}

TEST_F(AwbmEditingTest, APictureWithoutPaletteGetsTheColoursItShowedAndTheOneEdited) {
    awbm::Picture bare = diagonal(8, 2);
    bare.palette.clear();
    const std::string file = openPicture(bare);
    large().paletteEntryEdited(2, {10, 20, 30});
    wf->saveClicked();
    const auto saved = awbm::readAwbm(readBytes(file)).picture;
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->palette.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(saved->palette[i], (i == 2 ? awbm::DacLevels{10, 20, 30} : awbm::VgaLevels[i]));
    EXPECT_EQ(saved->pixels, bare.pixels);
}

TEST_F(AwbmEditingTest, SaveAsWritesWhereChosenAndAFailedWriteKeepsTheWork) {
    const std::string file = openPicture(diagonal(8, 2));
    drawPixel({0, 0});
    const Bytes original = readBytes(file);

    // Cancelled: nothing written, still unsaved.
    dialogs.files.push_back(std::nullopt);
    wf->saveAsClicked();
    ASSERT_EQ(dialogs.of(DialogCall::SaveFile).size(), 1u);
    const FileDialogRequest request = dialogs.of(DialogCall::SaveFile)[0].request;
    EXPECT_EQ(request.filter, "(*.awbm)|*.awbm|all Files (*.*)|*.*|");
    EXPECT_EQ(request.initialName, file);
    EXPECT_EQ(request.title, "Save the AWBM picture as");
    EXPECT_TRUE(wf->document().unsaved());

    // A place that cannot be written: its error, the work still unsaved and named as before.
    dialogs.files.push_back(path("no-such-folder/copy.awbm"));
    wf->saveAsClicked();
    EXPECT_EQ(dialogs.calls.back().icon, MessageIcon::Error);
    EXPECT_TRUE(wf->document().unsaved());
    EXPECT_EQ(wf->document().awbmName(), file);

    dialogs.files.push_back(path("copy.awbm"));
    wf->saveAsClicked();
    EXPECT_FALSE(wf->document().unsaved());
    EXPECT_EQ(wf->document().awbmName(), path("copy.awbm"));
    EXPECT_EQ(awbm::readAwbm(readBytes(path("copy.awbm"))).picture, shown());
    EXPECT_EQ(readBytes(file), original); // the file it came from as it was
    // Save writes to the new name from now on.
    drawPixel({1, 0});
    dialogs.calls.clear();
    wf->saveClicked();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(awbm::readAwbm(readBytes(path("copy.awbm"))).picture, shown());
    // Save EPA is no way to save a picture.
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    wf->saveEpaClicked();
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(AwbmEditingTest, AFailedSaveAtTheQuestionKeepsThePictureAndStops) {
    const std::string file = openPicture(diagonal(8, 2));
    drawPixel({0, 0});
    const awbm::Picture drawn = shown();
    // The file became a folder meanwhile: the save fails, and Load EPA goes no further.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    dialogs.answers.push_back(Answer::Yes);
    wf->loadEpaClicked();
    ASSERT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::Question, DialogCall::Message}));
    EXPECT_EQ(dialogs.calls[1].icon, MessageIcon::Error);
    EXPECT_EQ(shown(), drawn);
    EXPECT_TRUE(wf->document().unsaved());
}

TEST_F(AwbmEditingTest, UnsavedWorkOnAPictureIsAskedAboutBeforeItIsLeft) {
    struct Case {
        const char* what;
        std::function<void()> prepare; // before the action
        std::function<void()> script;  // the dialogs that come after the question
        std::function<bool()> act;     // the action; whether it went on
        bool replaces;                 // the picture is gone once it went on after No
        bool onAfterYes;               // it goes on after Yes and the save too
    };
    const std::string logo = epaFile("AWARD.EPA");
    const auto none = [] {};
    const Case cases[] = {
        // After Yes the user clicks Load EPA again to open a file, as for a logo.
        {"Load EPA", none, [&] { dialogs.files.push_back(logo); },
         [&] { return wf->loadEpaClicked(), true; }, true, false},
        {"a drop", none, none, [&] { return wf->fileDropped(logo), true; }, true, true},
        {"the conversion",
         [&] {
             // Loading the bitmap leaves the picture as it is: no question there.
             loadBitmap(bitmapFile("PIC.BMP"));
         },
         none, [&] { return wf->convertClicked(), true; }, true, true},
        {"the import", [&] { writeBytes(path("photo.png"), Bytes(10, 1)); },
         [&] {
             dialogs.files.push_back(path("photo.png"));
             port.outcomes.push_back({madeLogo(), std::nullopt, std::nullopt});
         },
         [&] { return wf->importPictureClicked(), true; }, true, true},
        {"Exit", none, none, [&] { return wf->exitClicked(); }, false, true},
        {"the close box", none, none, [&] { return wf->closeBoxClicked(); }, false, true},
    };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.what) + ", answer " +
                         std::to_string(static_cast<int>(answer)));
            reset();
            wf->setPictureImport(port);
            wf->backupToggled(false);
            const std::string file = openPicture(diagonal(8, 2));
            drawPixel({0, 0});
            const awbm::Picture drawn = shown();
            c.prepare();
            dialogs.calls.clear();
            dialogs.answers.push_back(answer);
            const bool goesOn = answer == Answer::No || (answer == Answer::Yes && c.onAfterYes);
            if (goesOn)
                c.script();
            const bool wentOn = c.act();
            const auto questions = dialogs.of(DialogCall::Question);
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions[0].text, saveQuestionText(Language::English, file));
            EXPECT_EQ(wentOn, answer != Answer::Cancel || c.replaces);
            // Yes saved it to its own file first; otherwise the file is as it was.
            EXPECT_EQ(awbm::readAwbm(readBytes(file)).picture,
                      answer == Answer::Yes ? drawn : diagonal(8, 2));
            if (!goesOn || !c.replaces) {
                ASSERT_TRUE(wf->document().awbmPicture());
                EXPECT_EQ(shown(), drawn);
                EXPECT_EQ(wf->document().unsaved(), answer != Answer::Yes);
            } else {
                EXPECT_FALSE(wf->document().awbmPicture());
            }
        }
    }
}

TEST_F(AwbmEditingTest, APictureAsOnItsFileIsLeftWithoutAQuestionAndKeptByACancel) {
    openPicture(diagonal(8, 2));
    drawPixel({0, 0});
    wf->undoClicked(); // back as on disk
    EXPECT_FALSE(wf->document().unsaved());
    // The open dialog cancelled: the picture stays, nothing asked.
    dialogs.files.push_back(std::nullopt);
    wf->loadEpaClicked();
    EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::OpenFile});
    EXPECT_EQ(shown(), diagonal(8, 2));
    EXPECT_TRUE(wf->exitClicked());
    EXPECT_EQ(dialogs.of(DialogCall::Question).size(), 0u);
}

TEST_F(AwbmEditingTest, TheHistoryOfLargePicturesKeepsToItsBytes) {
    awbm::Picture large256;
    large256.width = 1024;
    large256.height = 1024;
    large256.depth = awbm::Depth::Colors256;
    large256.pixels.assign(1024 * 1024, 0);
    large256.palette.resize(256);
    openPicture(large256);
    for (int i = 0; i < 80; ++i)
        drawPixel({i, 0}, 1);
    int undos = 0;
    while (wf->canUndo()) {
        wf->undoClicked();
        ++undos;
    }
    // About 64 MiB of steps of a little over 1 MiB each; the newest are the ones kept.
    EXPECT_GE(undos, 60);
    EXPECT_LT(undos, 64);
    EXPECT_EQ(shown().pixels[static_cast<std::size_t>(80 - undos - 1)], 1);
    EXPECT_EQ(shown().pixels[static_cast<std::size_t>(80 - undos)], 0);
}

} // namespace
} // namespace logowerk::testing
