// Pictures from outside the window through the picture port: the import step with its save
// question, cancel at each point, the resulting document and its default name; paste; and a
// dropped file of each kind.

#include "picture_import_fake.h"
#include "workflow/dropped_file.h"
#include "workflow/picture_import.h"
#include "workflow/picture_import_texts.h"
#include "workflow_fixture.h"

#include <deque>
#include <filesystem>

namespace logowerk::testing {
namespace {

class PictureImportTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        wf->setPictureImport(port);
        start();
        wf->backupToggled(false);
    }
    void TearDown() override {
        EXPECT_TRUE(port.outcomes.empty()) << "an import dialog that was expected did not appear";
        WorkflowTest::TearDown();
    }
    std::string pictureFile(const std::string& name, std::size_t size = 300) {
        writeBytes(path(name), patternBytes(size, 7));
        return path(name);
    }
    // Import picture... with the file chosen and the dialog's outcome; answers queued before.
    void importPicture(const std::optional<std::string>& chosen,
                       std::optional<PictureImportOutcome> outcome) {
        dialogs.files.push_back(chosen);
        if (outcome)
            port.outcomes.push_back(*outcome);
        wf->importPictureClicked();
    }
    // The whole state a cancel must leave alone: what the user sees, the logo, the history.
    std::string everything() const {
        const Bytes image = imageBytes();
        return documentState() + " image=" + std::string(image.begin(), image.end()) +
               " undo=" + std::to_string(wf->canUndo()) + " redo=" + std::to_string(wf->canRedo());
    }

    ScriptedPictureImport port;
};

TEST_F(PictureImportTest, AnImportedPictureBecomesTheDocumentAsAConversionMakesOne) {
    const std::string photo = pictureFile("holiday.v2.jpeg");
    importPicture(photo, ok());

    // The open dialog offers every picture format, then all files; no question without a logo.
    ASSERT_EQ(dialogs.of(DialogCall::OpenFile).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile)[0].request.filter,
              "Pictures (*.png;*.jpg)|*.png;*.jpg|all Files (*.*)|*.*|");
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile)[0].request.title, "Choose the picture to import");
    EXPECT_TRUE(dialogs.of(DialogCall::Question).empty());
    // The dialog got the file's bytes, in the window's language.
    ASSERT_EQ(port.pictures.size(), 1u);
    EXPECT_EQ(port.pictures[0], readBytes(photo));
    EXPECT_EQ(port.languages, std::vector{Language::English});

    const ImportedLogo expected = madeLogo();
    EXPECT_EQ(wf->epaImage(), expected.image);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_TRUE(wf->logoModified());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->controls().epaToBmpEnabled);
    EXPECT_FALSE(viewIsBlank());

    // A second picture over the first asks first, and is one undo step.
    dialogs.answers.push_back(Answer::No);
    importPicture(pictureFile("second.png"), ok(madeLogo(LogoVariant::Tall)));
    ASSERT_EQ(dialogs.of(DialogCall::Question).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::Question)[0].text,
              "Save Changes to " + path("holiday.EPA") + " ?");
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    ASSERT_TRUE(wf->canUndo());
    wf->undoClicked();
    EXPECT_EQ(wf->epaImage(), expected.image);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    wf->redoClicked();

    // Saved under the picture's path with the extension replaced by EPA.
    dialogs.calls.clear();
    saveAs(path("second.EPA"));
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile)[0].request.initialName, path("second.EPA"));
    const Bytes saved = readBytes(path("second.EPA"));
    ASSERT_EQ(saved.size(), 2367u);
    EXPECT_EQ(Bytes(saved.begin() + 2, saved.begin() + 155), Bytes(153, 12));
    EXPECT_FALSE(wf->logoModified());
}

TEST_F(PictureImportTest, TheSaveQuestionComesFirstAndCancelAnywhereChangesNothing) {
    const std::string photo = pictureFile("photo.png");
    struct Case {
        const char* name;
        Answer answer;
        std::optional<std::string> saveChoice; // the save dialog after Yes
        std::optional<std::string> openChoice; // the picture's open dialog
        std::optional<PictureImportOutcome> outcome;
    };
    const Case cases[] = {
        {"No, then the open dialog cancelled", Answer::No, std::nullopt, std::nullopt,
         std::nullopt},
        {"No, then the import dialog cancelled", Answer::No, std::nullopt, photo, Cancelled},
        {"Yes, then the save dialog cancelled", Answer::Yes, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        wf->setPictureImport(port);
        wf->backupToggled(false);
        convertBitmap(bitmapFile("drawn.bmp"));
        const std::string before = everything();
        dialogs.calls.clear();
        dialogs.answers.push_back(c.answer);
        if (c.answer == Answer::Yes)
            dialogs.files.push_back(c.saveChoice);
        if (c.answer == Answer::No)
            importPicture(c.openChoice, c.outcome);
        else
            wf->importPictureClicked();
        EXPECT_EQ(dialogs.kinds().front(), DialogCall::Question);
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(std::filesystem::exists(path("drawn.EPA")));
    }

    // Yes and a save that is written: the logo is on disk, and the import goes on.
    reset();
    wf->setPictureImport(port);
    wf->backupToggled(false);
    convertBitmap(bitmapFile("drawn.bmp"));
    const Bytes converted = imageBytes();
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(path("drawn.EPA"));
    importPicture(photo, ok());
    EXPECT_EQ((std::vector{DialogCall::Question, DialogCall::SaveFile, DialogCall::OpenFile}),
              dialogs.kinds());
    EXPECT_EQ(readBytes(path("drawn.EPA")), converted);
    EXPECT_EQ(wf->epaImage(), madeLogo().image);
    EXPECT_TRUE(wf->logoModified());
}

TEST_F(PictureImportTest, APictureThatCannotBeUsedGetsItsMessageAndChangesNothing) {
    convertBitmap(bitmapFile("drawn.bmp"));
    std::filesystem::create_directory(path("folder.png"));
    PictureRefusal tooLarge;
    tooLarge.kind = PictureRefusal::Kind::TooLarge;
    tooLarge.width = 5792;
    tooLarge.height = 5792;
    tooLarge.pixelLimit = 25'000'000;
    struct Case {
        std::string file;
        std::optional<PictureImportOutcome> outcome;
        std::string message;
    };
    const Case cases[] = {
        {path("folder.png"), std::nullopt,
         "The file " + path("folder.png") +
             " could not be read.\r\nIt is not a regular file (a folder, device or pipe)."},
        {path("missing.png"), std::nullopt,
         "The file " + path("missing.png") + " could not be read.\r\nFile or folder not found."},
        {pictureFile("big.png"), PictureImportOutcome{std::nullopt, tooLarge, std::nullopt},
         "The picture " + path("big.png") +
             " is 5792 x 5792 pixels, too large to be imported; pictures up to 25000000 pixels "
             "can be imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = everything();
        dialogs.calls.clear();
        dialogs.answers.push_back(Answer::No);
        importPicture(c.file, c.outcome);
        const auto messages = dialogs.of(DialogCall::Message);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(PictureImportTest, APastedPictureGoesThroughTheSameDialogAndIsNamedLogo) {
    wf->pastePictureClicked();
    ASSERT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::Message)[0].text, "The clipboard holds no picture.");
    EXPECT_EQ(port.clipboardImports, 0);

    port.clipboardPicture = true;
    port.outcomes.push_back(ok());
    wf->pastePictureClicked();
    EXPECT_EQ(port.clipboardImports, 1);
    EXPECT_EQ(wf->epaImage(), madeLogo().image);
    dialogs.calls.clear();
    saveAs(std::nullopt);
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile)[0].request.initialName, "logo.EPA");
}

TEST_F(PictureImportTest, ADroppedFileOpensAsItsKindOpens) {
    // An EPA file: as Load EPA opens it, backup included.
    wf->backupToggled(true);
    const std::string logo = epaFile("dropped.epa");
    wf->fileDropped(logo);
    EXPECT_EQ(wf->currentEpaName(), logo);
    EXPECT_EQ(wf->controls().epaNameAnzeige, "dropped.epa");
    EXPECT_EQ(imageBytes(), readBytes(logo));
    EXPECT_TRUE(std::filesystem::exists(path("dropped.0")));
    EXPECT_TRUE(dialogs.calls.empty());
    wf->backupToggled(false);

    // A bitmap of 2582 bytes: as Load BMP loads it, after Load BMP's save question.
    const std::string bitmap = bitmapFile("dropped.bmp");
    dialogs.answers.push_back(Answer::No);
    wf->fileDropped(bitmap);
    EXPECT_EQ(wf->currentBmpName(), bitmap);
    EXPECT_EQ(wf->controls().previewFile, bitmap);
    EXPECT_TRUE(wf->controls().logowerkEnabled);
    EXPECT_TRUE(dialogs.of(DialogCall::OpenFile).empty());

    // Any other file: to the import dialog, with no open dialog.
    wf->convertClicked();
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::No);
    port.outcomes.push_back(ok());
    const std::string photo = pictureFile("dropped.png", 2368);
    wf->fileDropped(photo);
    EXPECT_EQ(dialogs.kinds(), std::vector{DialogCall::Question});
    ASSERT_EQ(port.pictures.size(), 1u);
    EXPECT_EQ(port.pictures[0], readBytes(photo));
    EXPECT_EQ(wf->epaImage(), madeLogo().image);

    // An EPA file onto an unsaved logo: Yes saves it, then the dropped file opens.
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(path("kept.EPA"));
    wf->fileDropped(logo);
    EXPECT_EQ(readBytes(path("kept.EPA")).size(), 1602u);
    EXPECT_EQ(wf->currentEpaName(), logo);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    EXPECT_FALSE(wf->logoModified());
}

// What a dropped file begins with decides before its size: a PNG of exactly a logo's or a
// bitmap's size used to open as an EPA logo (or load as a bitmap) and show noise.
TEST_F(PictureImportTest, ADroppedFileIsToldByWhatItBeginsWithBeforeItsSize) {
    const auto file = [&](const std::string& name, std::string_view head, std::size_t size) {
        Bytes bytes = patternBytes(size, 5);
        std::copy(head.begin(), head.end(), bytes.begin());
        writeBytes(path(name), bytes);
        return path(name);
    };
    struct Case {
        const char* name;
        std::string_view head;
        std::size_t size;
        DroppedFile kind;
    };
    const Case cases[] = {
        {"logo.png", "\x89PNG\r\n\x1a\n", 2367, DroppedFile::Picture},
        {"short.png", "\x89PNG\r\n\x1a\n", 1602, DroppedFile::Picture},
        {"photo.jpg", "\xFF\xD8\xFF\xE0", 2582, DroppedFile::Picture},
        {"anim.gif", "GIF89a", 1742, DroppedFile::Picture},
        {"photo.webp", std::string_view("RIFF\x10\0\0\0WEBP", 12), 1602, DroppedFile::Picture},
        {"scan.tif", std::string_view("II*\0", 4), 2367, DroppedFile::Picture},
        {"icon.ico", std::string_view("\0\0\1\0", 4), 2367, DroppedFile::Picture},
        {"dots.pbm", "P1\n", 1602, DroppedFile::Picture},
        {"drawing.svg", "<svg ", 2367, DroppedFile::Picture},
        {"big.bmp", "BM", 3000, DroppedFile::Picture},
        {"sized.bmp", "BM", 2582, DroppedFile::Bitmap}, // a bitmap's size: loaded as Load BMP
        {"plain.bmp", "\x11\x09", 1742, DroppedFile::Bitmap},
        {"AWARD.EPA", "\x11\x09", 2367, DroppedFile::Epa},
        {"MM.EPA", "MM\x01*", 2367, DroppedFile::Epa}, // TIFF needs its zero
        {"P1.EPA", "P1x", 1602, DroppedFile::Epa},     // no blank after "P1": no PBM
        {"other.bin", "\x11\x09", 5000, DroppedFile::Other},
        {"tiny", "GI", 2, DroppedFile::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(droppedFileKind(file(c.name, c.head, c.size)), c.kind) << c.name;
    fs::create_directory(path("folder.png"));
    EXPECT_EQ(droppedFileKind(path("folder.png")), DroppedFile::Other);
    EXPECT_EQ(droppedFileKind(path("missing.png")), DroppedFile::Other);

    // Dropped, a PNG of a tall logo's size goes to the import dialog, not into the logo.
    port.outcomes.push_back(Cancelled);
    wf->fileDropped(path("logo.png"));
    ASSERT_EQ(port.pictures.size(), 1u);
    EXPECT_EQ(port.pictures[0], readBytes(path("logo.png")));
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(viewIsBlank());
    // A BMP of a bitmap's size still loads as a bitmap.
    const std::string drawn = bitmapFile("drawn.bmp");
    wf->fileDropped(drawn);
    EXPECT_EQ(wf->currentBmpName(), drawn);
    EXPECT_EQ(wf->controls().previewFile, drawn);
}

TEST_F(PictureImportTest, TheTextsFollowTheLanguage) {
    wf->languageSelected(Language::German);
    importPicture(std::nullopt, std::nullopt);
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile)[0].request.filter,
              "Bilder (*.png;*.jpg)|*.png;*.jpg|Alle Dateien (*.*)|*.*|");
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile)[0].request.title, "Bild zum Importieren wählen");
    wf->pastePictureClicked();
    EXPECT_EQ(dialogs.of(DialogCall::Message)[0].text, "Die Zwischenablage enthält kein Bild.");
    port.outcomes.push_back(Cancelled);
    importPicture(pictureFile("a.png"), std::nullopt);
    EXPECT_EQ(port.languages, std::vector{Language::German});
}

TEST(PictureRefusedText, GivesTheNumbersAndTheSourceInEitherLanguage) {
    PictureRefusal deep;
    deep.kind = PictureRefusal::Kind::TooLarge;
    deep.width = 4200;
    deep.height = 4200;
    deep.pixelLimit = 12'500'000;
    deep.bitsPerPixel = 64;
    PictureRefusal scans;
    scans.kind = PictureRefusal::Kind::TooManyScans;
    scans.width = 4096;
    scans.height = 4096;
    scans.scans = 1010;
    struct Case {
        Language language;
        std::string path;
        PictureRefusal refusal;
        const char* text;
    };
    const Case cases[] = {
        {Language::English, "/p/deep.png", deep,
         "The picture /p/deep.png is 4200 x 4200 pixels of 64 bits, too large to be imported; "
         "pictures of that depth can be imported up to 12500000 pixels."},
        {Language::German, "/p/deep.png", deep,
         "Das Bild /p/deep.png hat 4200 x 4200 Pixel zu je 64 Bit und ist zu groß für den "
         "Import; Bilder dieser Farbtiefe werden bis 12500000 Pixel importiert."},
        {Language::English, "", scans,
         "The JPEG picture on the clipboard is stored in 1010 scans, too many for its 4096 x "
         "4096 pixels to be read in reasonable time."},
        {Language::German, "/p/spin.jpg", scans,
         "Das JPEG-Bild /p/spin.jpg ist in 1010 Durchgängen gespeichert, zu vielen, um seine "
         "4096 x 4096 Pixel in vertretbarer Zeit zu lesen."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureRefusedText(c.language, c.path, c.refusal), c.text);
}

} // namespace
} // namespace logowerk::testing
