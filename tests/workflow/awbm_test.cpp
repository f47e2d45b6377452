// AWBM pictures in the window: opened where an EPA file is opened (Load EPA, a drop, the
// command line) by their signature, told in a box, shown in the large view.

#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "workflow/messages.h"
#include "workflow/picture_import.h"
#include "workflow/picture_import_texts.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

constexpr std::uint32_t Black = 0xFF000000, Blue = 0xFF0000AA, Red = 0xFFFF0000, White = 0xFFFFFFFF;

class AwbmTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
    }
    std::string awbmFile(const std::string& name, const awbm::Picture& picture) {
        writeBytes(path(name), awbm::awbmFileBytes(picture));
        return path(name);
    }
    LargeViewFlow& large() { return wf->largeView(); }
};

TEST_F(AwbmTest, LoadEpaOpensAPictureByItsSignatureAndSaysWhereItShows) {
    // 137 x 6 in 256 colours is 1602 bytes, the size of a short logo: the signature decides.
    awbm::Picture deep = diagonal(137, 6);
    deep.depth = awbm::Depth::Colors256;
    deep.palette.resize(256);
    ASSERT_EQ(awbm::awbmFileBytes(deep).size(), 1602u);
    struct Case {
        const char* name;
        awbm::Picture picture;
        Language language;
        std::string text;
    };
    const Case cases[] = {
        {"logo.awbm", diagonal(136, 84), Language::English,
         "This is an AWBM picture of 136 x 84: see the large view"},
        {"AWARD.EPA", diagonal(640, 480), Language::German,
         "Dies ist ein AWBM-Bild von 640 x 480: siehe Große Ansicht"},
        {"SHORT.EPA", deep, Language::English,
         "This is an AWBM picture of 137 x 6: see the large view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        wf->languageSelected(c.language);
        dialogs.calls.clear();
        openEpa(awbmFile(c.name, c.picture));
        ASSERT_EQ(dialogs.kinds(),
                  (std::vector<DialogCall::Kind>{DialogCall::OpenFile, DialogCall::Message}));
        EXPECT_EQ(dialogs.calls[1].title, "Logowerk");
        EXPECT_EQ(dialogs.calls[1].text, c.text);
        EXPECT_EQ(dialogs.calls[1].icon, MessageIcon::Information);
        ASSERT_TRUE(wf->document().awbmPicture());
        EXPECT_EQ(*wf->document().awbmPicture(), c.picture);
        // No logo: nothing to save or convert, as after a file of the wrong size.
        EXPECT_EQ(wf->currentEpaName(), "");
        EXPECT_FALSE(wf->controls().sichEpaEnabled);
        EXPECT_FALSE(wf->controls().epaToBmpEnabled);
        EXPECT_TRUE(viewIsBlank());
    }
}

TEST_F(AwbmTest, AMalformedPictureGetsItsFaultAndNoOtherFileChanges) {
    Bytes cut = awbm::awbmFileBytes(diagonal(136, 84));
    cut.erase(cut.end() - 10, cut.end()); // into the palette
    writeBytes(path("cut.awbm"), cut);
    openEpa(path("cut.awbm"));
    ASSERT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::OpenFile, DialogCall::Message}));
    EXPECT_EQ(dialogs.calls[1].text,
              "The AWBM file's palette is cut short: 136 x 84 in 16 colours with a palette "
              "needs 5772 bytes, the file has 5762.");
    EXPECT_FALSE(wf->document().awbmPicture());
    // A file of another size without the signature keeps the size message.
    dialogs.calls.clear();
    writeBytes(path("other"), Bytes(5762, 'A'));
    openEpa(path("other"));
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].title, wrongSizeTitle(Language::English, 5762));
}

TEST_F(AwbmTest, DropAndCommandLineOpenAPictureTooAndALogoTakesItsPlace) {
    const std::string file = awbmFile("drop.awbm", diagonal(136, 84));
    wf->fileDropped(file);
    EXPECT_TRUE(wf->document().awbmPicture());
    ASSERT_FALSE(dialogs.calls.empty());
    EXPECT_EQ(dialogs.calls.back().text, "This is an AWBM picture of 136 x 84: see the large view");

    openEpa(epaFile("AWARD.EPA"));
    EXPECT_FALSE(wf->document().awbmPicture());
    EXPECT_EQ(imageBytes(), readBytes(path("AWARD.EPA")));

    reset();
    wf->startUp(file);
    wf->activated();
    EXPECT_TRUE(wf->document().awbmPicture());
    EXPECT_EQ(wf->currentEpaName(), "");
    convertBitmap(bitmapFile("logo.bmp"));
    EXPECT_FALSE(wf->document().awbmPicture());
}

TEST_F(AwbmTest, TheLargeViewShowsThePictureInItsColoursAndAsTheBoardShowsIt) {
    openEpa(awbmFile("logo.awbm", diagonal(136, 84)));
    large().opened();
    EXPECT_EQ(large().refresh(), (Rect{0, 0, 136, 84}));
    const PixelBuffer& own = large().picture();
    ASSERT_EQ(own.size(), (Size{136, 84}));
    EXPECT_EQ(own.pixel(0, 0), Black);
    EXPECT_EQ(own.pixel(1, 0), Blue);
    EXPECT_EQ(own.pixel(15, 0), Red);       // the file's own entry 15
    EXPECT_EQ(large().refresh(), (Rect{})); // nothing changed since

    // The cell colour has no cells to paint here: a press draws with the pencil, and only the
    // pixel drawn is drawn again.
    large().mousePressed(20.5, 20.5);
    large().mouseReleased();
    EXPECT_EQ(large().tool(), Tool::Pencil);
    EXPECT_EQ(large().refresh(), (Rect{20, 20, 1, 1}));
    EXPECT_EQ(large().picture().pixel(20, 20), Red);         // entry 15 as the file stores it
    EXPECT_EQ(large().picture().pixel(21, 20), 0xFF5555FFu); // (21 + 20) % 16 = 9, as it was
    ASSERT_TRUE(wf->canUndo());
    wf->undoClicked();

    // No blinking goes on.
    large().boardDrawingToggled(true);
    EXPECT_FALSE(large().blinkTimerWanted());
    EXPECT_EQ(large().refresh(), (Rect{0, 0, 640, 480}));
    const PixelBuffer& screen = large().picture();
    ASSERT_EQ(screen.size(), (Size{640, 480}));
    EXPECT_EQ(screen.pixel(479, 16), Black);
    EXPECT_EQ(screen.pixel(481, 16), Blue);
    EXPECT_EQ(screen.pixel(495, 16), White);       // entry 15 as the board shows it
    EXPECT_EQ(screen.pixel(615, 99), 0xFF55FF55u); // the last pixel: (135 + 83) % 16 = 10
    EXPECT_EQ(screen.pixel(616, 99), Black);

    // A logo opened afterwards is drawn again in its place.
    openEpa(epaFile("AWARD.EPA"));
    EXPECT_EQ(large().refresh(), (Rect{0, 0, 640, 350}));
    EXPECT_TRUE(large().blinkTimerWanted());
}

// The import dialog's side, answering every import with an AWBM picture.
class AwbmImport : public PictureImportPort {
  public:
    Bytes file;
    std::string picturePatterns() override { return "*.png"; }
    PictureImportOutcome importPicture(std::span<const std::uint8_t>, Language) override {
        return {std::nullopt, std::nullopt, file};
    }
    bool clipboardHasPicture() override { return false; }
    PictureImportOutcome importClipboardPicture(Language) override { return {}; }
};

TEST_F(AwbmTest, AnImportedPictureIsSavedWhereChosenThenShownAndACancelKeepsTheLogo) {
    AwbmImport port;
    port.file = awbm::awbmFileBytes(diagonal(20, 10));
    wf->setPictureImport(port);
    wf->saveCheckToggled(false);
    openEpa(epaFile("AWARD.EPA"));
    const Bytes logo = imageBytes();
    writeBytes(path("photo.png"), Bytes(100, 1));

    // Cancel in the save dialog: nothing written, the logo as it was.
    dialogs.calls.clear();
    dialogs.files.push_back(path("photo.png"));
    dialogs.files.push_back(std::nullopt);
    wf->importPictureClicked();
    ASSERT_EQ(dialogs.of(DialogCall::SaveFile).size(), 1u);
    const FileDialogRequest request = dialogs.of(DialogCall::SaveFile)[0].request;
    EXPECT_EQ(request.filter, "(*.awbm)|*.awbm|all Files (*.*)|*.*|");
    EXPECT_EQ(request.initialName, path("photo.awbm"));
    EXPECT_EQ(imageBytes(), logo);
    EXPECT_FALSE(wf->document().awbmPicture());

    // A place that cannot be written: the error, the logo as it was.
    dialogs.files.push_back(path("photo.png"));
    dialogs.files.push_back(path("no-such-folder/made.awbm"));
    wf->importPictureClicked();
    EXPECT_EQ(dialogs.calls.back().icon, MessageIcon::Error);
    EXPECT_EQ(imageBytes(), logo);

    // The picture itself as the name: the save dialog replaces without asking, so it is
    // refused, and the picture and the logo stay as they were.
    dialogs.files.push_back(path("photo.png"));
    dialogs.files.push_back(path("photo.png"));
    wf->importPictureClicked();
    EXPECT_EQ(dialogs.calls.back().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.calls.back().text,
              madeAwbmOverPictureText(Language::English, path("photo.png")));
    EXPECT_EQ(readBytes(path("photo.png")), Bytes(100, 1));
    EXPECT_EQ(imageBytes(), logo);

    dialogs.files.push_back(path("photo.png"));
    dialogs.files.push_back(path("made.awbm"));
    wf->importPictureClicked();
    EXPECT_EQ(readBytes(path("made.awbm")), port.file);
    ASSERT_TRUE(wf->document().awbmPicture());
    EXPECT_EQ(wf->document().awbmPicture()->width, 20);
    EXPECT_EQ(dialogs.calls.back().text, "This is an AWBM picture of 20 x 10: see the large view");
    EXPECT_EQ(wf->currentEpaName(), "");
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(viewIsBlank());
}

} // namespace
} // namespace logowerk::testing
