// Leaving through the exit button: the save question and the settings stored.

#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Fixture for leaving the program: the workflow is started and the backup option is switched off,
// which is why the stored "sichern" is "0" unless a test turns it on. The tests queue answers and
// file names in the scripted dialogs, click exit, then compare the recorded dialog calls and
// settings writes.
class ExitTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
};

// A question is due when the logo can still be saved and the save check is on. An opened file
// counts even if unpainted, while a saved one counts again only after another change.
TEST_F(ExitTest, AsksWhileSavingIsPossibleAndMessagesAreOn) {
    const std::string bitmap = bitmapFile("boot.bmp");
    const std::string epa = epaFile("AWARD.EPA");
    enum Setup { Converted, Opened, Saved, PaintedAfterSave, Nothing };
    struct Case {
        Setup setup;
        bool saveChecked;
        Language language;
        std::optional<std::string> question;
    };
    // A converted logo has no file yet, so its question offers the bitmap's path with the ending
    // EPA: boot.bmp gives boot.EPA. After a save the question names the file saved to, S.EPA, not
    // the one opened.
    const Case cases[] = {
        {Converted, true, Language::English, "Save Changes to " + path("boot.EPA") + " ?"},
        {Converted, true, Language::German,
         "Wollen Sie " + path("boot.EPA") + " vorher speichern ?"},
        {Opened, true, Language::English, "Save Changes to " + epa + " ?"},
        {Saved, true, Language::English, std::nullopt},
        {PaintedAfterSave, true, Language::English, "Save Changes to " + path("S.EPA") + " ?"},
        {Converted, false, Language::English, std::nullopt},
        {Nothing, true, Language::English, std::nullopt},
    };
    for (const Case& c : cases) {
        reset();
        wf->backupToggled(false);
        if (c.setup == Converted)
            convertBitmap(bitmap);
        if (c.setup == Opened)
            openEpa(epa);
        if (c.setup == Saved || c.setup == PaintedAfterSave) {
            openEpa(epa);
            wf->mousePressed(1, 1);
            saveAs(path("S.EPA"));
        }
        // Cells are 9 pixels wide, so x = 10 falls in column 1, beside the cell painted before the
        // save. Painting that first cell again in the same colour would change nothing and leave
        // nothing to ask about.
        if (c.setup == PaintedAfterSave)
            wf->mousePressed(10, 1);
        wf->saveCheckToggled(c.saveChecked);
        wf->languageSelected(c.language);
        // Setup has its own dialogs; clearing them here leaves just what the exit causes to be
        // counted.
        dialogs.calls.clear();
        settings.writes.clear();
        if (c.question)
            dialogs.answers.push_back(Answer::No);
        EXPECT_TRUE(wf->exitClicked());
        const auto questions = dialogs.of(DialogCall::Question);
        ASSERT_EQ(questions.size(), c.question ? 1u : 0u) << static_cast<int>(c.setup);
        if (c.question) {
            EXPECT_EQ(questions[0].title, "Logowerk");
            EXPECT_EQ(questions[0].text, *c.question);
        }
        EXPECT_EQ(dialogs.calls.size(), questions.size()); // answered No: nothing saved
        const char* language = c.language == Language::German ? "1" : "0";
        // The comparison covers order as well as values: the four settings are expected once, in
        // this sequence, whether or not a question was asked.
        EXPECT_EQ(settings.writes, (Settings{{"sichern", "0"},
                                             {"sprache", language},
                                             {"meldung", c.saveChecked ? "1" : "0"},
                                             {"negativ", "0"}}));
    }
}

// Only a save that was written lets the exit go on after Yes. A cancelled save dialog or a
// failed write used to end the program all the same, and the work with it; now the program
// stays, with nothing written and the logo still waiting to be saved.
TEST_F(ExitTest, YesSavesAndOnlyAWrittenSaveEnds) {
    // A folder under the chosen name makes the write fail, also for root, whom file permissions
    // would not stop.
    fs::create_directory(path("folder.EPA"));
    struct Case {
        std::optional<std::string> chosen;
        bool written;
        std::size_t messages;
    };
    // A cancelled dialog ends quietly, while a failed write shows one message; both keep the
    // program open.
    const Case cases[] = {
        {path("boot.EPA"), true, 0},
        {std::nullopt, false, 0},
        {path("folder.EPA"), false, 1},
    };
    for (const Case& c : cases) {
        reset();
        convertBitmap(bitmapFile("boot.bmp"));
        // Both options are turned on so that their stored values become "1", the opposite of what
        // the test above expects.
        wf->backupToggled(true);
        wf->inversToggled(true);
        dialogs.calls.clear();
        settings.writes.clear();
        dialogs.answers.push_back(Answer::Yes);
        dialogs.files.push_back(c.chosen);
        EXPECT_EQ(wf->exitClicked(), c.written);
        EXPECT_EQ(dialogs.of(DialogCall::SaveFile).at(0).request.initialName, path("boot.EPA"));
        EXPECT_EQ(fs::exists(path("boot.EPA")), c.written);
        EXPECT_EQ(dialogs.of(DialogCall::Message).size(), c.messages);
        if (c.written) {
            EXPECT_EQ(
                settings.writes,
                (Settings{{"sichern", "1"}, {"sprache", "0"}, {"meldung", "1"}, {"negativ", "1"}}));
        } else {
            // Settings are stored only once the exit goes ahead, so a refused exit leaves them
            // untouched.
            EXPECT_TRUE(settings.writes.empty());
            EXPECT_TRUE(wf->controls().sichEpaEnabled);
            EXPECT_TRUE(wf->logoModified());
            EXPECT_TRUE(wf->currentEpaName().empty());
        }
        // Without this the file from the first round would still exist and break the check in the
        // next two. Removing a file that is not there is no error.
        fs::remove(path("boot.EPA"));
    }
}

// The name is cut at the first dot of the file name, so boot.v2.bmp offers boot.EPA, while the dot
// in the folder my.pics is left alone.
TEST_F(ExitTest, QuestionsNameTheBitmapsFolderEvenWithDotsInIt) {
    fs::create_directory(path("my.pics"));
    const std::string offered = path("my.pics/boot.EPA");
    convertBitmap(bitmapFile("my.pics/boot.v2.bmp"));
    dialogs.calls.clear();
    dialogs.answers = {Answer::No, Answer::No};
    dialogs.files.push_back(std::nullopt);
    wf->loadEpaClicked(); // asks, then the open dialog, cancelled
    // Loading over a converted logo that has no file asks nothing, so the second question comes
    // from the exit.
    convertBitmap(path("my.pics/boot.v2.bmp"));
    EXPECT_TRUE(wf->exitClicked());
    const auto questions = dialogs.of(DialogCall::Question);
    ASSERT_EQ(questions.size(), 2u);
    for (const DialogCall& question : questions)
        EXPECT_EQ(question.text, "Save Changes to " + offered + " ?");
}

TEST_F(ExitTest, StoredLanguageComesBackAtTheNextStart) {
    wf->languageSelected(Language::German);
    EXPECT_TRUE(wf->exitClicked());
    // The second workflow shares the settings object with the first, so it reads back what the
    // exit has just stored.
    MainWorkflow next(dialogs, settings, association, pictures);
    next.startUp("");
    EXPECT_EQ(next.controls().language, Language::German);
    EXPECT_FALSE(next.controls().backupChecked);
}

} // namespace
} // namespace logowerk::testing
