// Loading a bitmap, converting it into a logo and writing a logo as a bitmap.

#include "bitmap/conversion.h"
#include "workflow/messages.h"
#include "workflow_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::testing {
namespace {

class BitmapTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
};

TEST_F(BitmapTest, AcceptedBitmapIsPreviewedAndCanBeConverted) {
    struct Case {
        LogoVariant variant;
        int height;
    };
    for (const Case& c : {Case{LogoVariant::Tall, 126}, Case{LogoVariant::Short, 84}}) {
        reset();
        wf->backupToggled(false);
        openEpa(epaFile("TALL.EPA")); // a tall logo is shown
        wf->saveCheckToggled(false);
        const Bytes image = imageBytes();
        const std::string bitmap = bitmapFile("PIC.BMP", c.variant);
        dialogs.calls.clear();
        loadBitmap(bitmap);
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].kind, DialogCall::OpenFile);
        EXPECT_EQ(dialogs.calls[0].request.filter, "(*.bmp)|*.bmp|all Files (*.*)|*.*|");
        EXPECT_EQ(dialogs.calls[0].request.initialName, "*.bmp");
        EXPECT_EQ(dialogs.calls[0].request.selectedEntry, 1);
        const Controls& k = wf->controls();
        EXPECT_EQ(wf->bitmapVariant(), c.variant);
        EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall); // the logo shown keeps its own
        EXPECT_EQ(wf->currentBmpName(), bitmap);
        EXPECT_EQ(k.previewFile, bitmap);
        EXPECT_EQ(k.previewSize.width, 136);
        EXPECT_EQ(k.previewSize.height, c.height);
        EXPECT_EQ(k.bmpNameAnzeigeTop, 120 + (c.height + 2) * 15 + 20);
        EXPECT_EQ(k.bmpNameAnzeige, "PIC.BMP");
        EXPECT_TRUE(k.logowerkEnabled);
        EXPECT_TRUE(k.inversEnabled);
        EXPECT_FALSE(k.epaToBmpEnabled);
        // The EPA file was forgotten unasked; the logo itself stays.
        EXPECT_TRUE(wf->currentEpaName().empty());
        EXPECT_FALSE(k.sichEpaEnabled);
        EXPECT_EQ(imageBytes(), image);
        EXPECT_FALSE(viewIsBlank());
        const Bytes file = readBytes(bitmap);
        EXPECT_EQ(Bytes(wf->bmpImage().begin(), wf->bmpImage().begin() + file.size()), file);
    }
}

TEST_F(BitmapTest, WrongSizesGetTheFiveLineMessage) {
    writeBytes(path("big.bmp"), patternBytes(2583));
    fs::create_directory(path("folder.bmp"));
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    struct Case {
        const char* name;
        Language language;
        const char* title;
    };
    const Case cases[] = {
        {"big.bmp", Language::English, "Wrong Filesize - 2583 bytes"},
        {"missing.bmp", Language::German, "Falsche Dateigroesse - 0 bytes"},
        {"folder.bmp", Language::English, "Wrong Filesize - 0 bytes"},
        {"pipe.bmp", Language::English, "Wrong Filesize - 0 bytes"},
    };
    const std::string good = bitmapFile("GOOD.BMP");
    for (const Case& c : cases) {
        reset();
        loadBitmap(good);
        wf->languageSelected(c.language);
        dialogs.calls.clear();
        loadBitmap(path(c.name));
        const auto messages = dialogs.of(DialogCall::Message);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].title, c.title);
        EXPECT_EQ(messages[0].text, bmpSizeText(c.language));
        EXPECT_EQ(messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(wf->currentBmpName(), path(c.name)); // the rejected path is kept
        EXPECT_EQ(wf->controls().bmpNameAnzeige, "GOOD.BMP");
        EXPECT_TRUE(wf->controls().inversEnabled);
        EXPECT_FALSE(wf->controls().logowerkEnabled);
        EXPECT_TRUE(wf->controls().previewFile.empty());
    }
    EXPECT_FALSE(fs::exists(path("missing.bmp")));
}

TEST_F(BitmapTest, PictureThatCannotBeDecodedIsAnError) {
    const std::string bitmap = bitmapFile("BAD.BMP", LogoVariant::Short);
    pictures.undecodable.insert(bitmap);
    loadBitmap(bitmap);
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages[0].text, pictureFailedText(Language::English, bitmap));
    EXPECT_TRUE(wf->currentBmpName().empty());
    EXPECT_TRUE(wf->controls().bmpNameAnzeige.empty());
    EXPECT_TRUE(wf->controls().previewFile.empty());
    EXPECT_FALSE(wf->controls().logowerkEnabled);
    EXPECT_FALSE(wf->controls().inversEnabled);
    EXPECT_EQ(wf->bitmapVariant(), LogoVariant::Short); // the size was valid
}

TEST_F(BitmapTest, UnreadableBitmapIsAnError) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const std::string bitmap = bitmapFile("LOCKED.BMP");
    ASSERT_EQ(::chmod(bitmap.c_str(), 0), 0);
    loadBitmap(bitmap);
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_NE(messages[0].text.find(bitmap), std::string::npos);
    EXPECT_TRUE(wf->currentBmpName().empty());
    EXPECT_FALSE(wf->controls().logowerkEnabled);
}

TEST_F(BitmapTest, CancelAndPatternNameForgetTheBitmap) {
    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>(), std::optional<std::string>("*.bmp"),
          std::optional<std::string>("")}) {
        reset();
        loadBitmap(bitmapFile("GOOD.BMP"));
        loadBitmap(chosen);
        EXPECT_TRUE(wf->currentBmpName().empty());
        EXPECT_TRUE(wf->controls().bmpNameAnzeige.empty());
        EXPECT_TRUE(wf->controls().previewFile.empty());
        EXPECT_FALSE(wf->controls().logowerkEnabled);
        EXPECT_TRUE(dialogs.of(DialogCall::Message).empty());
    }
}

TEST_F(BitmapTest, SaveQuestionBeforeLoading) {
    const std::string epa = epaFile("AWARD.EPA");
    const std::string bitmap = bitmapFile("PIC.BMP");
    // Answer No, then choose a bitmap: the unchanged EPA file is forgotten, EPA to BMP is
    // disabled. (Answer No, then cancel: everything stays as it was, which the unsaved work
    // tests show; before, the EPA file was forgotten then too.)
    openEpa(epa);
    dialogs.answers.push_back(Answer::No);
    loadBitmap(bitmap);
    EXPECT_EQ(dialogs.of(DialogCall::Question).at(0).text, "Save Changes to " + epa + " ?");
    EXPECT_TRUE(wf->currentEpaName().empty());
    EXPECT_TRUE(wf->controls().epaNameAnzeige.empty());
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    EXPECT_FALSE(wf->controls().epaToBmpEnabled);
    EXPECT_TRUE(wf->controls().logowerkEnabled);

    // Answer Yes: the save runs with its dialog, then the bitmap loads.
    reset();
    wf->backupToggled(false);
    openEpa(epa);
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(path("SAVED.EPA"));
    loadBitmap(bitmap);
    EXPECT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::Question, DialogCall::SaveFile,
                                             DialogCall::OpenFile}));
    EXPECT_EQ(readBytes(path("SAVED.EPA")), readBytes(epa));
    EXPECT_EQ(wf->currentEpaName(), path("SAVED.EPA"));
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_TRUE(wf->controls().logowerkEnabled);

    // A converted logo never saved names no file: nothing is asked, the save button stays.
    // (A cancelled save no longer takes the name of the file named before the conversion:
    // the unsaved logo stays as it was, so this logo is converted with no file named.)
    reset();
    convertBitmap(bitmap);
    ASSERT_TRUE(wf->controls().sichEpaEnabled);
    saveAs(std::nullopt);
    loadBitmap(bitmap);
    wf->convertClicked();
    dialogs.calls.clear();
    loadBitmap(bitmap);
    EXPECT_TRUE(dialogs.of(DialogCall::Question).empty());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->logoModified());
}

// The logo shown and the bitmap loaded each keep their own height: a tall logo is never
// saved in the short layout because a short bitmap was loaded, and the other way round.
TEST_F(BitmapTest, LogoAndBitmapKeepTheirOwnVariants) {
    // A converted tall logo, unsaved; then a short bitmap loads unasked.
    convertBitmap(bitmapFile("TALL.BMP", LogoVariant::Tall));
    const Bytes converted = imageBytes();
    loadBitmap(bitmapFile("SHORT.BMP", LogoVariant::Short));
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    wf->mousePressed(3, 130); // row 8 exists only in a tall logo
    EXPECT_EQ(wf->pointerCell(), (CellPos{8, 0}));
    saveAs(path("KEPT.EPA"));
    Bytes expected = converted;
    expected[cellAttributeOffset(8 * CellsAcross)] = 0;
    EXPECT_EQ(readBytes(path("KEPT.EPA")), expected);

    // The short bitmap, loaded before a tall file was opened, converts into a short logo.
    wf->saveCheckToggled(false);
    openEpa(epaFile("TALL.EPA"));
    wf->convertClicked();
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Short, Grid::Shown}));
}

TEST_F(BitmapTest, ConvertingWithAndWithoutNegative) {
    const std::string bitmap = bitmapFile("ONES.BMP", LogoVariant::Short, 0xFF);
    Bytes plain;
    for (bool negative : {false, true}) {
        reset();
        loadBitmap(bitmap);
        wf->inversToggled(negative);
        wf->convertClicked();
        const Bytes image = imageBytes();
        const std::uint8_t glyph = negative ? 0x00 : 0xFF;
        EXPECT_TRUE(std::all_of(image.begin() + 104, image.begin() + 1532, [&](std::uint8_t b) {
            return b == glyph;
        })) << negative;
        EXPECT_EQ(image[1], 9);
        EXPECT_TRUE(
            std::all_of(image.begin() + 1602, image.end(), [](std::uint8_t b) { return b == 0; }));
        if (negative) {
            EXPECT_EQ(Bytes(image.begin(), image.begin() + 104),
                      Bytes(plain.begin(), plain.begin() + 104));
            EXPECT_EQ(Bytes(image.begin() + 1532, image.end()),
                      Bytes(plain.begin() + 1532, plain.end()));
        }
        plain = image;
        const Controls& c = wf->controls();
        EXPECT_TRUE(wf->logoModified());
        EXPECT_FALSE(c.inversEnabled);
        EXPECT_FALSE(c.logowerkEnabled);
        EXPECT_TRUE(c.epaToBmpEnabled);
        EXPECT_TRUE(c.sichEpaEnabled);
        EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Short, Grid::Shown}));
        // White cells (attribute 15): the first pixel of cell (0, 0) is white or black.
        EXPECT_EQ(wf->view().rgb(1, 1), negative ? LogoPalette[0] : LogoPalette[15]);
        EXPECT_EQ(wf->view().rgb(0, 0), wf->viewBackground());
    }
}

TEST_F(BitmapTest, WrittenBitmapAfterAConversionHasTheLoadedPixels) {
    const std::string bitmap = bitmapFile("LOGO.BMP");
    convertBitmap(bitmap);
    dialogs.calls.clear();
    dialogs.files.push_back(path("BACK.BMP"));
    wf->writeBitmapClicked();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].request.filter, "(*.bmp)|*.bmp|all Files (*.*)|*.*|");
    EXPECT_EQ(dialogs.calls[0].request.initialName, bitmap);
    EXPECT_EQ(readBytes(path("BACK.BMP")), readBytes(bitmap)); // fixed header, zero padding
    EXPECT_EQ(wf->currentBmpName(), path("BACK.BMP"));
    EXPECT_TRUE(wf->logoModified());
    EXPECT_EQ(wf->controls().bmpNameAnzeige, "LOGO.BMP");
}

TEST_F(BitmapTest, WrittenBitmapAfterAnOpeningReplacesATallBitmap) {
    const std::string epa = epaFile("SHORT.EPA", LogoVariant::Short);
    const std::string target = bitmapFile("OLD.BMP", LogoVariant::Tall);
    openEpa(epa);
    dialogs.calls.clear();
    dialogs.files.push_back(target);
    wf->writeBitmapClicked();
    EXPECT_EQ(dialogs.calls[0].request.initialName, ""); // no bitmap named
    EXPECT_EQ(readBytes(target), logoToBitmapFile(wf->epaImage(), LogoVariant::Short));
    EXPECT_EQ(fs::file_size(target), 1742u);
    EXPECT_TRUE(dialogs.of(DialogCall::Message).empty());
    // The bitmap image keeps the written rows for a later conversion; its header stays clear.
    const Bytes written = readBytes(target);
    Bytes expectedImage(BmpImageSize, 0);
    std::copy(written.begin() + BmpHeaderSize, written.end(),
              expectedImage.begin() + BmpHeaderSize);
    EXPECT_EQ(Bytes(wf->bmpImage().begin(), wf->bmpImage().end()), expectedImage);
}

TEST_F(BitmapTest, WriteCancelAndFailure) {
    fs::create_directory(path("folder.bmp"));
    const std::string bitmap = bitmapFile("LOGO.BMP");
    struct Case {
        std::optional<std::string> chosen;
        std::optional<io::IoErrorKind> failure;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"*.bmp", std::nullopt},
        {path("folder.bmp"), io::IoErrorKind::NotRegularFile},
        {path("LOGO.BMP/x.bmp"), io::IoErrorKind::NotFound},
    };
    for (const Case& c : cases) {
        reset();
        convertBitmap(bitmap);
        const auto files = entries(dir());
        dialogs.calls.clear();
        dialogs.files.push_back(c.chosen);
        wf->writeBitmapClicked();
        EXPECT_TRUE(wf->currentBmpName().empty());
        EXPECT_EQ(entries(dir()), files);
        if (!c.failure) { // cleared before the dialog
            EXPECT_TRUE(std::all_of(wf->bmpImage().begin(), wf->bmpImage().end(),
                                    [](std::uint8_t b) { return b == 0; }));
        }
        const auto messages = dialogs.of(DialogCall::Message);
        ASSERT_EQ(messages.size(), c.failure ? 1u : 0u);
        if (c.failure) {
            EXPECT_EQ(messages[0].icon, MessageIcon::Error);
            EXPECT_EQ(messages[0].text,
                      bitmapWriteFailedText(Language::English, *c.chosen, {*c.failure, 0}));
        }
        EXPECT_TRUE(wf->controls().epaToBmpEnabled);
    }
}

} // namespace
} // namespace logowerk::testing
