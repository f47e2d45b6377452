// Opening EPA files from the dialog: the save question, backups, sizes and failures.

#include "editor/view_geometry.h"
#include "workflow/messages.h"
#include "workflow_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::testing {
namespace {

// Drives the opening of an EPA file from the click to the finished state, with recorded dialogs
// standing in for the user and real files in a test folder. Each test starts a fresh workflow,
// queues the answers the dialogs will give, opens a file and then compares the dialogs shown, the
// folder's contents, the image in memory and the state of the controls. Answers must be queued
// before the action that asks for them. Tests that loop over cases reset the workflow for each
// case while the files in the folder stay.
class OpenEpaTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
    }
};

TEST_F(OpenEpaTest, OpensWithTheNextFreeBackupNumber) {
    // The backup name replaces the last three characters of the file name with a number. AWARD.0
    // and AWARD.1 are taken, so this opening has to create AWARD.2 and leave the older two alone.
    const std::string file = epaFile("AWARD.EPA");
    writeBytes(path("AWARD.0"), bytesOf("old 0"));
    writeBytes(path("AWARD.1"), bytesOf("old 1"));
    openEpa(file);

    ASSERT_EQ(dialogs.calls.size(), 1u);
    const FileDialogRequest& request = dialogs.calls[0].request;
    EXPECT_EQ(dialogs.calls[0].kind, DialogCall::OpenFile);
    EXPECT_EQ(request.filter, "(*.epa)|*.epa|all Files (*.*)|*.*|");
    EXPECT_EQ(request.selectedEntry, 1);
    EXPECT_EQ(request.initialName, "*.epa");
    EXPECT_EQ(request.title, ""); // the toolkit's own, as the program always had

    EXPECT_EQ(readBytes(path("AWARD.2")), readBytes(file));
    EXPECT_EQ(readBytes(path("AWARD.0")), bytesOf("old 0"));
    EXPECT_EQ(readBytes(path("AWARD.1")), bytesOf("old 1"));
    EXPECT_EQ(imageBytes(), readBytes(file));
    EXPECT_EQ(wf->currentEpaName(), file);
    EXPECT_FALSE(wf->logoModified());
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->controls().epaToBmpEnabled);
    EXPECT_FALSE(viewIsBlank());
}

TEST_F(OpenEpaTest, BackupRules) {
    struct Case {
        const char* name;
        bool backupChecked;
        int present;                // backups 0 to present - 1 exist
        const char* expectedBackup; // nullptr: none made
    };
    // With 100 backups present, the numbers 0 to 99 are used up and none is free. The file must
    // still open, without a backup and without overwriting an old one.
    const Case cases[] = {
        {"ALL.EPA", true, 100, nullptr},
        {"ab", true, 0, "ab.0"}, // short name: appended beside the file
        {"OFF.EPA", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        reset();
        const std::string file = epaFile(c.name);
        // Mirrors the naming rule: ALL.EPA loses its last three characters and becomes "ALL.",
        // ready for a number. A name of three characters or fewer, such as "ab", keeps all of them
        // and gets a dot, which gives ab.0.
        const std::string stem =
            std::string(c.name).size() > 3 ? file.substr(0, file.size() - 3) : file + ".";
        for (int n = 0; n < c.present; ++n)
            writeBytes(stem + std::to_string(n), bytesOf("kept"));
        // Taken after the case's own files are written and before the opening. Files of earlier
        // cases are still in the folder, so the test compares against this snapshot plus the one
        // expected backup, and any stray file shows up as a difference.
        auto expected = entries(dir());
        if (c.expectedBackup)
            expected.insert(c.expectedBackup);
        wf->backupToggled(c.backupChecked);
        openEpa(file);
        EXPECT_EQ(entries(dir()), expected) << c.name;
        if (c.expectedBackup) {
            EXPECT_EQ(readBytes(path(c.expectedBackup)), readBytes(file)) << c.name;
        }
        // 99 is the last number, the likeliest to be overwritten if the search ran out and reused
        // its final candidate.
        if (c.present) {
            EXPECT_EQ(readBytes(stem + "99"), bytesOf("kept")) << c.name;
        }
        EXPECT_EQ(imageBytes(), readBytes(file)) << c.name;
        // A single open dialog and nothing else: going without a backup, whether switched off or
        // out of numbers, is not reported to the user.
        EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::OpenFile}) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir().parent_path() / "0")); // "ab" never cut into the folder
}

TEST_F(OpenEpaTest, BackupThatCannotBeMadeIsReportedAndTheFileOpens) {
    // There are two ways to make the backup fail: a full small disk where one can be mounted,
    // otherwise a folder without write permission. The second does not work for root, who is not
    // bound by permissions.
    const fs::path disk = mountTinyDisk("16k");
    std::string folder = disk.string();
    if (disk.empty()) {
        if (::geteuid() == 0)
            GTEST_SKIP() << "root ignores permissions and cannot mount a small tmpfs here";
        folder = path("readonly");
        fs::create_directory(folder);
    }
    const std::string file = folder + "/AWARD.EPA";
    // Written before the folder is locked or the disk filled, since afterwards this write would
    // fail as well.
    writeBytes(file, patternBytes(2367));
    if (disk.empty())
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    else
        fillDisk(disk);

    openEpa(file);
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Logowerk");
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    // The expected reason depends on which way was used. The code is 0 because both kinds are
    // worded without it.
    const io::IoError why{disk.empty() ? io::IoErrorKind::AccessDenied : io::IoErrorKind::NoSpace,
                          0};
    EXPECT_EQ(messages[0].text, backupFailedText(Language::English, file, why));
    EXPECT_EQ(imageBytes(), patternBytes(2367));
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_FALSE(fs::exists(folder + "/AWARD.0"));
    // Deleting a file needs write permission on its folder, so without this an ordinary user could
    // not clear the test's files away.
    if (disk.empty())
        ::chmod(folder.c_str(), 0755);
}

TEST_F(OpenEpaTest, ShortFileMakesAShortLogoAndPlacesTheName) {
    const std::string file = epaFile("SHORT.EPA", LogoVariant::Short);
    openEpa(file);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Short, Grid::Shown}));
    EXPECT_EQ(wf->controls().viewOuterTwips, (Size{2385, 1440}));
    // The name label moves with the height of the view: the outer height of 1440 checked above,
    // plus 120 and 20, puts it at 1580.
    EXPECT_EQ(wf->controls().epaNameAnzeigeTop, 120 + 1440 + 20);
    EXPECT_EQ(imageBytes(1602), readBytes(file));
    EXPECT_EQ(imageBytes()[1602], 0); // the rest stays zero
}

TEST_F(OpenEpaTest, WrongSizesGetTheSizeMessageAndNothingIsRead) {
    // One byte more than the 2367 of a tall logo, the closest size that must be refused.
    writeBytes(path("long.epa"), patternBytes(2368));
    fs::create_directory(path("folder.epa"));
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here.
    // If the workflow opened it before judging its size, the test would hang.
    ASSERT_EQ(::mkfifo(path("pipe.epa").c_str(), 0600), 0);
    const std::string first = epaFile("first.EPA");
    struct Case {
        const char* name;
        bool backup;
        Language language;
        const char* title;
    };
    // The missing file is listed only with the backup off. With the backup on, it gives a read
    // error instead of the size message, which MissingFileWithBackupCheckedIsAnError covers.
    const Case cases[] = {
        {"long.epa", true, Language::English, "Wrong Filesize - 2368 bytes"},
        {"long.epa", false, Language::German, "Falsche Dateigroesse - 2368 bytes"},
        {"missing.epa", false, Language::English, "Wrong Filesize - 0 bytes"},
        {"folder.epa", true, Language::English, "Wrong Filesize - 0 bytes"},
        {"pipe.epa", true, Language::German, "Falsche Dateigroesse - 0 bytes"},
    };
    const auto before = entries(dir());
    for (const Case& c : cases) {
        reset();
        // The backup stays off while the first file is opened, or a first.0 would appear that the
        // snapshot in "before" does not hold. The case's own setting follows only afterwards.
        wf->backupToggled(false);
        openEpa(first);
        wf->backupToggled(c.backup);
        wf->languageSelected(c.language);
        // Answers the save question, which comes because first.EPA is still open. The question is
        // recorded too, so the checks below pick out the messages alone.
        dialogs.answers.push_back(Answer::No);
        dialogs.calls.clear();
        openEpa(path(c.name));
        const auto messages = dialogs.of(DialogCall::Message);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].title, c.title);
        EXPECT_EQ(messages[0].text, epaSizeText(c.language));
        EXPECT_EQ(messages[0].icon, MessageIcon::Information);
        EXPECT_TRUE(wf->currentEpaName().empty()) << c.name;
        // The refused file still costs the user the logo shown before: its name, image and view
        // are all cleared, not kept.
        EXPECT_EQ(imageBytes(), Bytes(EpaImageSize, 0)) << c.name;
        EXPECT_TRUE(viewIsBlank()) << c.name;
        // The variant keeps the state the file before left it. Save EPA, which would now do
        // nothing at all with no file named and nothing made, is off; so is EPA to BMP,
        // which would write the zeros of the logo that is gone.
        EXPECT_FALSE(wf->controls().sichEpaEnabled) << c.name;
        EXPECT_FALSE(wf->controls().epaToBmpEnabled) << c.name;
        EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    }
    EXPECT_EQ(entries(dir()), before); // no backup, no file created
}

TEST_F(OpenEpaTest, MissingFileWithBackupCheckedIsAnError) {
    // The backup is checked by default, and making it is what needs the file to exist. That turns
    // the 0-byte size message of the unchecked case into an error naming the file and the reason.
    openEpa(path("gone.epa"));
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages[0].title, "Logowerk");
    EXPECT_EQ(messages[0].text,
              readFailedText(Language::English, path("gone.epa"), {io::IoErrorKind::NotFound, 0}));
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(wf->controls().epaNameAnzeige.empty());
    EXPECT_FALSE(fs::exists(path("gone.epa")));
}

TEST_F(OpenEpaTest, UnreadableFileIsAnError) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const std::string file = epaFile("LOCKED.EPA");
    // Mode 0 blocks reading the contents, but the size can still be queried. The file therefore
    // has an acceptable size and fails only when its bytes are wanted.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // The failure has to look the same whether the backup copy or the opening itself is the first
    // to read the file.
    for (bool backup : {true, false}) {
        wf->backupToggled(backup);
        dialogs.calls.clear();
        openEpa(file);
        const auto messages = dialogs.of(DialogCall::Message);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, MessageIcon::Error);
        EXPECT_NE(messages[0].text.find(file), std::string::npos);
        EXPECT_TRUE(wf->currentEpaName().empty());
        EXPECT_TRUE(wf->controls().epaNameAnzeige.empty());
        EXPECT_FALSE(fs::exists(path("LOCKED.0")));
    }
}

TEST_F(OpenEpaTest, SaveQuestionConditionsAndNames) {
    const std::string bitmap = bitmapFile("LOGO.BMP");
    const std::string first = epaFile("FIRST.EPA");
    const std::string next = epaFile("NEXT.EPA", LogoVariant::Tall, 7);
    // A converted bitmap has no EPA file yet, so the question names the bitmap's path with the
    // ending changed: LOGO.BMP becomes LOGO.EPA.
    const std::string logoEpa = path("LOGO.EPA");
    struct Case {
        bool converted; // else FIRST.EPA opened
        bool saveChecked;
        std::optional<std::string> asked;
    };
    // The save check alone decides whether the question comes. The second case asks even about a
    // file that was just opened and not painted on.
    const Case cases[] = {
        {true, true, logoEpa},
        {false, true, first},
        {true, false, std::nullopt},
        {false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        reset();
        wf->backupToggled(false);
        if (c.converted)
            convertBitmap(bitmap);
        else
            openEpa(first);
        wf->saveCheckToggled(c.saveChecked);
        // Drops the dialogs of the preparation, so the counts below cover only the opening of the
        // second file.
        dialogs.calls.clear();
        if (c.asked)
            dialogs.answers.push_back(Answer::No);
        openEpa(next);
        const auto questions = dialogs.of(DialogCall::Question);
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u) << c.converted << c.saveChecked;
        if (c.asked) {
            EXPECT_EQ(questions[0].title, "Logowerk");
            EXPECT_EQ(questions[0].text, "Save Changes to " + *c.asked + " ?");
        }
        // Answered No or not asked: nothing is saved, the dialog follows and the file opens.
        EXPECT_EQ(dialogs.kinds().back(), DialogCall::OpenFile);
        EXPECT_TRUE(dialogs.of(DialogCall::SaveFile).empty());
        // Guards the later cases as well: a LOGO.EPA written by one case would stay in the folder
        // for the next.
        EXPECT_FALSE(fs::exists(logoEpa));
        EXPECT_EQ(wf->currentEpaName(), next);
        EXPECT_FALSE(wf->logoModified());
        EXPECT_EQ(imageBytes(), readBytes(next));
    }
}

TEST_F(OpenEpaTest, YesSavesAndEndsTheOpening) {
    convertBitmap(bitmapFile("LOGO.BMP"));
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(path("SAVED.EPA"));
    // Clicked directly instead of through openEpa, because no open dialog is to follow. The one
    // queued file name goes to the save dialog.
    wf->loadEpaClicked();
    EXPECT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::Question, DialogCall::SaveFile}));
    // The save dialog proposes the name derived from the bitmap, but the name the user picks,
    // SAVED.EPA, is the one written and kept as current.
    EXPECT_EQ(dialogs.calls[1].request.initialName, path("LOGO.EPA"));
    EXPECT_EQ(fs::file_size(path("SAVED.EPA")), 2367u);
    EXPECT_EQ(wf->currentEpaName(), path("SAVED.EPA"));
    EXPECT_FALSE(wf->logoModified());
    // Saving switches the button off, whereas opening a file leaves it on.
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    EXPECT_FALSE(viewIsBlank()); // nothing was opened, the logo is still shown
}

// Without a logo shown, a cancelled dialog forgets the bitmap's name and empties the view, as
// specified. With one, the cancel leaves it as it was (see the unsaved work tests): the
// logo here is one whose file name was given up by loading the bitmap.
TEST_F(OpenEpaTest, CancelForgetsTheLogoAndTheBitmapName) {
    const std::string bitmap = bitmapFile("LOGO.BMP");
    openEpa(epaFile("AWARD.EPA"));
    dialogs.answers.push_back(Answer::No);
    loadBitmap(bitmap);
    // These three make sure the special state is reached: a bitmap is loaded but not converted,
    // the EPA name is gone, and the old logo is still on view. Without it the cancel would take
    // the other path and keep the logo.
    ASSERT_TRUE(wf->controls().logowerkEnabled);
    ASSERT_TRUE(wf->currentEpaName().empty());
    ASSERT_FALSE(viewIsBlank());
    openEpa(std::nullopt);
    const Controls& c = wf->controls();
    EXPECT_TRUE(viewIsBlank());
    EXPECT_EQ(imageBytes(), Bytes(EpaImageSize, 0));
    EXPECT_FALSE(c.sichEpaEnabled);
    EXPECT_FALSE(c.epaToBmpEnabled);
    EXPECT_TRUE(c.previewFile.empty());
    EXPECT_TRUE(c.bmpNameAnzeige.empty());
    EXPECT_TRUE(c.epaNameAnzeige.empty());
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(wf->currentBmpName().empty());
    EXPECT_TRUE(c.logowerkEnabled); // the loaded bitmap can still be converted
    // Only the bitmap's name and preview are forgotten. Its loaded bytes stay in memory, sampled
    // here at one position, which is why converting remains possible.
    EXPECT_EQ(wf->bmpImage()[100], readBytes(bitmap)[100]);
}

TEST_F(OpenEpaTest, PatternNameCountsAsNoChoice) {
    // With no logo to leave: the view is emptied, as after the cancel.
    openEpa(epaFile("AWARD.EPA"));
    dialogs.answers.push_back(Answer::No);
    loadBitmap(bitmapFile("LOGO.BMP")); // gives up the unchanged file's name
    // This is the dialog's own initial name coming back unedited. It must not be looked up as a
    // file, which would end in a message about a missing file or a wrong size.
    openEpa("*.epa");
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(wf->controls().epaNameAnzeige.empty());
    EXPECT_EQ(imageBytes(), Bytes(EpaImageSize, 0));
    EXPECT_TRUE(dialogs.of(DialogCall::Message).empty());
    EXPECT_FALSE(wf->currentBmpName().empty()); // unlike the cancel, it keeps the bitmap
}

} // namespace
} // namespace logowerk::testing
