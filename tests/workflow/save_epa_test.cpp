// Saving EPA files: names offered, bytes written, cancels and failed writes.

#include "workflow/messages.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

class SaveEpaTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
};

TEST_F(SaveEpaTest, ConvertedShortLogoOverATallFile) {
    convertBitmap(bitmapFile("LOGO.BMP", LogoVariant::Short));
    ASSERT_EQ(wf->epaImage()[1], 9);
    const std::string target = epaFile("OLD.EPA", LogoVariant::Tall);
    dialogs.calls.clear();
    saveAs(target);

    ASSERT_EQ(dialogs.calls.size(), 1u); // no message on success
    EXPECT_EQ(dialogs.calls[0].kind, DialogCall::SaveFile);
    EXPECT_EQ(dialogs.calls[0].request.filter, "(*.epa)|*.epa|all Files (*.*)|*.*|");
    EXPECT_EQ(dialogs.calls[0].request.selectedEntry, 1);
    EXPECT_EQ(dialogs.calls[0].request.initialName, path("LOGO.EPA"));
    const Bytes file = readBytes(target);
    ASSERT_EQ(file.size(), 1602u);
    EXPECT_EQ(file[1], 6);
    EXPECT_EQ(Bytes(file.end() - 70, file.end()), Bytes(EpaTrailer.begin(), EpaTrailer.end()));
    const Bytes image = imageBytes();
    EXPECT_EQ(Bytes(file.begin() + 2, file.begin() + 1532),
              Bytes(image.begin() + 2, image.begin() + 1532));
    EXPECT_EQ(wf->epaImage()[1], 6);
    EXPECT_EQ(wf->currentEpaName(), target);
    EXPECT_FALSE(wf->logoModified());
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    EXPECT_EQ(wf->controls().epaNameAnzeige, "");
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"LOGO.BMP", "OLD.EPA"}));
}

TEST_F(SaveEpaTest, OpenedLogosKeepTheirOwnBytesButShortOnesGetTheTrailer) {
    for (LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
        reset();
        wf->backupToggled(false);
        const std::string source = epaFile("SOURCE.EPA", variant, 3);
        openEpa(source);
        wf->mousePressed(1, 1); // painting makes it savable
        saveAs(path("COPY.EPA"));
        Bytes expected = readBytes(source);
        expected[2] = 0; // the painted cell
        if (variant == LogoVariant::Short) {
            expected[1] = 6;
            std::copy(EpaTrailer.begin(), EpaTrailer.end(), expected.end() - 70);
        }
        EXPECT_EQ(readBytes(path("COPY.EPA")), expected);
    }
}

TEST_F(SaveEpaTest, OfferedNames) {
    fs::create_directory(path("my.pics"));
    struct Case {
        const char* bitmap;
        bool epaNamed;
        std::string offered;
    };
    const Case cases[] = {
        {"LOGO.BMP", false, path("LOGO.EPA")},
        {"my.pics/LOGO.BMP", false, path("my.pics/LOGO.EPA")}, // a dot in the folder
        {"logo.v2.bmp", false, path("logo.EPA")},
        {"LOGO.BMP", true, path("NAMED.EPA")},
    };
    for (const Case& c : cases) {
        reset();
        wf->backupToggled(false);
        loadBitmap(bitmapFile(c.bitmap));
        if (c.epaNamed)
            openEpa(epaFile("NAMED.EPA"));
        wf->convertClicked();
        dialogs.calls.clear();
        saveAs(std::nullopt);
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].request.initialName, c.offered) << c.bitmap;
    }
}

// Work that differs from its file stays saveable when no file is chosen for it: the name
// and the button are as they were. (Before, the converted logo lost its Save EPA button, and
// the painted one its name, so that its next click did nothing at all.) A logo that equals
// its file gives up the name as the save dialog's cancel does, since nothing is lost.
TEST_F(SaveEpaTest, CancelAndNoChoice) {
    convertBitmap(bitmapFile("LOGO.BMP"));
    saveAs(std::nullopt);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(wf->logoModified());

    reset();
    wf->backupToggled(false);
    const std::string file = epaFile("AWARD.EPA");
    openEpa(file);
    wf->mousePressed(1, 1);
    saveAs("*.epa");
    EXPECT_EQ(wf->currentEpaName(), file);
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_FALSE(fs::exists(path("*.epa")));
    // The next click offers the file again.
    dialogs.calls.clear();
    saveAs(std::nullopt);
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).at(0).request.initialName, file);

    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>(), std::optional<std::string>("*.epa")}) {
        reset();
        wf->backupToggled(false);
        openEpa(file); // unchanged
        saveAs(chosen);
        EXPECT_TRUE(wf->currentEpaName().empty());
        EXPECT_EQ(wf->controls().epaNameAnzeige, chosen ? "AWARD.EPA" : "");
        EXPECT_FALSE(wf->controls().sichEpaEnabled);
    }
}

TEST_F(SaveEpaTest, SavingUnderANewNameKeepsTheShownName) {
    openEpa(epaFile("AWARD.EPA"));
    wf->mousePressed(1, 1);
    saveAs(path("OTHER.EPA"));
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_EQ(wf->currentEpaName(), path("OTHER.EPA"));
    EXPECT_EQ(fs::file_size(path("OTHER.EPA")), 2367u);
}

TEST_F(SaveEpaTest, FailedSaveIsReportedAndKeepsTheWork) {
    fs::create_directory(path("folder.EPA"));
    writeBytes(path("plain"), bytesOf("file"));
    struct Case {
        std::string target;
        io::IoErrorKind kind;
    };
    std::vector<Case> cases = {
        {path("folder.EPA"), io::IoErrorKind::NotRegularFile},
        {path("plain/LOGO.EPA"), io::IoErrorKind::NotFound},
    };
    const fs::path disk = mountTinyDisk("16k");
    if (!disk.empty()) {
        fillDisk(disk);
        cases.push_back({(disk / "LOGO.EPA").string(), io::IoErrorKind::NoSpace});
    }
    const std::string bitmap = bitmapFile("LOGO.BMP");
    for (const Case& c : cases) {
        reset();
        wf->languageSelected(Language::German);
        convertBitmap(bitmap);
        const std::string before = documentState();
        const Bytes image = imageBytes();
        const auto files = entries(dir());
        dialogs.calls.clear();
        saveAs(c.target);
        ASSERT_EQ(dialogs.calls.size(), 2u) << c.target;
        const DialogCall& box = dialogs.calls[1];
        EXPECT_EQ(box.kind, DialogCall::Message);
        EXPECT_EQ(box.title, "Logowerk");
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.text, saveFailedText(Language::German, c.target, {c.kind, 0}));
        EXPECT_EQ(documentState(), before) << c.target;
        EXPECT_EQ(imageBytes(), image);
        EXPECT_EQ(entries(dir()), files);
        if (!disk.empty()) {
            EXPECT_EQ(entries(disk), std::set<std::string>{"filler"});
        }
        // The work can still be saved elsewhere.
        saveAs(path("ELSEWHERE.EPA"));
        EXPECT_EQ(fs::file_size(path("ELSEWHERE.EPA")), 2367u) << c.target;
        fs::remove(path("ELSEWHERE.EPA"));
    }
}

TEST_F(SaveEpaTest, FailedSaveAfterTheQuestionKeepsTheConvertedLogo) {
    fs::create_directory(path("folder.EPA"));
    convertBitmap(bitmapFile("LOGO.BMP"));
    const std::string before = documentState();
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(path("folder.EPA"));
    wf->loadEpaClicked(); // asks, saves, fails: no open dialog follows
    EXPECT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
    EXPECT_TRUE(dialogs.of(DialogCall::OpenFile).empty());
    EXPECT_EQ(documentState(), before);
    EXPECT_TRUE(wf->logoModified());
}

TEST_F(SaveEpaTest, SaveAndSaveAsOfTheLargeViewAreSaveEpaForALogo) {
    const std::string file = epaFile("AWARD.EPA");
    openEpa(file);
    saveAs(file); // as on its file now: Save EPA is off
    ASSERT_FALSE(wf->controls().sichEpaEnabled);
    dialogs.calls.clear();
    wf->saveClicked(); // Ctrl+S, as the button: nothing
    EXPECT_TRUE(dialogs.calls.empty());
    ASSERT_TRUE(wf->canSaveAs());
    // Save as asks all the same, offering the file's name, and writes the copy.
    dialogs.files.push_back(path("COPY.EPA"));
    wf->saveAsClicked();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].request.filter, "(*.epa)|*.epa|all Files (*.*)|*.*|");
    EXPECT_EQ(dialogs.calls[0].request.initialName, file);
    EXPECT_EQ(readBytes(path("COPY.EPA")), readBytes(file));
    EXPECT_EQ(wf->currentEpaName(), path("COPY.EPA"));
    // Without a logo neither acts.
    reset();
    EXPECT_FALSE(wf->canSaveAs());
    EXPECT_FALSE(wf->canSaveDocument());
    dialogs.calls.clear();
    wf->saveAsClicked();
    wf->saveClicked();
    EXPECT_TRUE(dialogs.calls.empty());
}

} // namespace
} // namespace logowerk::testing
