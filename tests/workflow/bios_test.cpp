// The BIOS menu without a window: a logo taken from an image, and the logo put into a copy.
#include "awbm/awbm_format.h"
#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios_images.h"
#include "workflow/bios_messages.h"
#include "workflow/messages.h"
#include "workflow_fixture.h"

#include <unistd.h>

namespace logowerk::testing {
namespace {

using bios::test::AwardImage;

// A 128 KiB image whose logo module holds the short fixture logo (or none).
std::vector<std::uint8_t> biosImage(bool withLogo = true) {
    AwardImage built;
    built.chainA = {bios::test::systemBiosModule()};
    if (withLogo)
        built.chainA.push_back(bios::test::logoModule(bios::test::short_logo_lzh));
    return built.build();
}

class BiosTest : public WorkflowTest {
  protected:
    std::string imageFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        writeBytes(path(name), bytes);
        return path(name);
    }
    void logoFromBios(const std::optional<std::string>& chosen) {
        dialogs.files.push_back(chosen);
        wf->logoFromBiosClicked();
    }
    // The EPA logo in the image at file, as extract finds it.
    std::vector<std::uint8_t> logoIn(const std::string& file) {
        const auto bytes = readBytes(file);
        const auto modules = bios::readModules(bytes);
        const auto logos = bios::logoModules(modules);
        return logos.empty() ? std::vector<std::uint8_t>{} : bios::unpackLogo(bytes, *logos[0]);
    }
};

TEST_F(BiosTest, TheImagesLogoBecomesTheDocumentAsAConversionDoes) {
    start();
    const std::string epa = epaFile("OLD.EPA");
    openEpa(epa);
    const auto image = imageFile("p2b.v1.bin", biosImage());
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::No); // the save question, as before an import
    logoFromBios(image);
    EXPECT_EQ(imageBytes(1602), bios::test::epaPattern(1602, 6));
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_TRUE(wf->logoModified());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->canPutLogoIntoBios());
    EXPECT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::Question, DialogCall::OpenFile}));
    // One step: undo gives back the file that was open.
    wf->undoClicked();
    EXPECT_EQ(imageBytes(), readBytes(epa));
    wf->redoClicked();

    // Without an open file the save offers the image's name with the extension EPA.
    reset();
    logoFromBios(image);
    saveAs(std::nullopt);
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).at(0).request.initialName, path("p2b.EPA"));
}

TEST_F(BiosTest, TheBoardDrawingShowsTheBoardOfTheImageTheLogoCameFrom) {
    start();
    // A point inside the logo's first cell on the POST screen of a board that draws the logo
    // from text column `column`.
    const auto pressFirstCell = [&](int column) {
        wf->largeView().mousePressed(8.0 * column + 3.5, 14 + 4.5);
        wf->largeView().mouseReleased();
    };
    const auto firstCell = [&] { return wf->epaImage()[cellAttributeOffset(0)]; };
    AwardImage built;
    built.chainA = {bios::test::systemBiosModule(40000, "Award Modular BIOS v6.00PG"),
                    bios::test::logoModule(bios::test::short_logo_lzh)};
    logoFromBios(imageFile("be6.bin", built.build()));
    LargeViewFlow& large = wf->largeView();
    EXPECT_EQ(large.boardGeneration(), BoardGeneration::Award600PG);
    EXPECT_FALSE(large.boardChoosable());
    large.boardChosen(BoardGeneration::Award451PG); // the image's own board stays
    large.opened();
    large.boardDrawingToggled(true);
    (void)large.refresh();
    large.foregroundSelected(14);
    pressFirstCell(60); // where a 4.51PG board has it: a cell of the icon's row, not the logo
    EXPECT_NE(firstCell(), 14);
    pressFirstCell(63);
    EXPECT_EQ(firstCell(), 14);

    // A logo of no image: the board chosen, 4.51PG at first, then 6.00PG.
    const std::string epa = epaFile("OWN.EPA");
    dialogs.answers.push_back(Answer::No);
    openEpa(epa);
    EXPECT_TRUE(large.boardChoosable());
    EXPECT_EQ(large.boardGeneration(), BoardGeneration::Award451PG);
    (void)large.refresh();
    large.foregroundSelected(12);
    pressFirstCell(60);
    EXPECT_EQ(firstCell(), 12);
    large.boardChosen(BoardGeneration::Award600PG);
    (void)large.refresh();
    large.foregroundSelected(10);
    pressFirstCell(63);
    EXPECT_EQ(firstCell(), 10);
}

TEST_F(BiosTest, AsksToSaveUnsavedWorkFirst) {
    const auto image = imageFile("bios.bin", biosImage());
    struct Case {
        const char* label;
        Answer answer;
        std::optional<std::string> saveAs; // the save dialog's answer after Yes
        bool imageTaken;
    };
    const Case cases[] = {
        {"No", Answer::No, std::nullopt, true},
        {"Yes, saved", Answer::Yes, path("SAVED.EPA"), true},
        {"Yes, save cancelled", Answer::Yes, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        convertBitmap(bitmapFile("DRAWING.BMP"));
        const auto before = documentState();
        const auto converted = imageBytes();
        dialogs.calls.clear();
        dialogs.answers.push_back(c.answer);
        if (c.answer == Answer::Yes)
            dialogs.files.push_back(c.saveAs);
        if (c.imageTaken)
            dialogs.files.push_back(image);
        wf->logoFromBiosClicked();
        EXPECT_EQ(dialogs.calls.at(0).kind, DialogCall::Question);
        EXPECT_EQ(dialogs.calls.at(0).text,
                  saveQuestionText(Language::English, path("DRAWING.EPA")));
        if (c.imageTaken) {
            EXPECT_EQ(imageBytes(1602), bios::test::epaPattern(1602, 6));
            wf->undoClicked();
            EXPECT_EQ(imageBytes(), converted);
        } else {
            EXPECT_EQ(documentState(), before);
            EXPECT_EQ(imageBytes(), converted);
        }
        if (c.saveAs && c.imageTaken) {
            EXPECT_EQ(readBytes(*c.saveAs),
                      std::vector<std::uint8_t>(converted.begin(), converted.end()));
        }
    }
}

TEST_F(BiosTest, AnImageWithoutALogoOrUnreadableIsAnErrorAndChangesNothing) {
    start();
    openEpa(epaFile("OLD.EPA"));
    const auto before = documentState();
    // The logo module's packed data overwritten: the slot holds a module, but a damaged one.
    std::vector<std::uint8_t> damaged = biosImage();
    const bios::LhaHeader logo = bios::readModules(damaged).at(1).header;
    std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(logo.dataOffset) + 8, 100, 0x55);
    const bios::ModuleCondition condition = bios::judgeModule(damaged, logo).condition;
    ASSERT_TRUE(bios::isDamaged(condition));
    const std::pair<std::string, std::string> cases[] = {
        {imageFile("nologo.bin", biosImage(false)),
         noLogoInImageText(Language::English, path("nologo.bin"))},
        {imageFile("damaged.bin", damaged),
         "The logo module " + logo.storedName + " at " + offsetText(logo.offset) + " of " +
             path("damaged.bin") + " is damaged (" + bios::conditionText(condition) +
             "): nothing can be opened from it."},
        {path("missing.bin"), readFailedText(Language::English, path("missing.bin"),
                                             {io::IoErrorKind::NotFound, ENOENT})},
    };
    for (const auto& [file, text] : cases) {
        SCOPED_TRACE(file);
        dialogs.calls.clear();
        dialogs.answers.push_back(Answer::No);
        logoFromBios(file);
        ASSERT_EQ(errors().size(), 1U);
        EXPECT_EQ(errors()[0].text, text);
        EXPECT_EQ(documentState(), before);
    }
    // Dropped, the damaged image says the same, without a question, and goes to no import.
    dialogs.calls.clear();
    wf->fileDropped(path("damaged.bin"));
    EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::Message});
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0].text, cases[1].second);
    EXPECT_EQ(documentState(), before);
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::No);
    logoFromBios(std::nullopt);
    EXPECT_EQ(documentState(), before);
    EXPECT_EQ(dialogs.kinds(),
              (std::vector<DialogCall::Kind>{DialogCall::Question, DialogCall::OpenFile}));
}

TEST_F(BiosTest, ADroppedBiosImageGivesItsLogo) {
    start();
    convertBitmap(bitmapFile("DRAWING.BMP"));
    const auto converted = imageBytes();
    dialogs.calls.clear();
    dialogs.answers.push_back(Answer::No);
    wf->fileDropped(imageFile("board.bin", biosImage()));
    EXPECT_EQ(imageBytes(1602), bios::test::epaPattern(1602, 6));
    EXPECT_EQ(dialogs.kinds(), std::vector<DialogCall::Kind>{DialogCall::Question});
    wf->undoClicked();
    EXPECT_EQ(imageBytes(), converted);
}

TEST_F(BiosTest, PutsTheLogoIntoACopyNamedWithLogoAndReportsTheSizes) {
    for (const Language language : {Language::English, Language::German}) {
        SCOPED_TRACE(static_cast<int>(language));
        reset();
        wf->languageSelected(language);
        const std::string epa = imageFile("MINE.EPA", bios::test::epaPattern(2367, 9));
        openEpa(epa);
        const auto image = imageFile("board.v2.bin", biosImage());
        const auto output = path("new.bin");
        const auto before = documentState();
        dialogs.calls.clear();
        dialogs.files = {image, output};
        wf->putLogoIntoBiosClicked();

        const auto dialogsShown = dialogs.calls;
        ASSERT_EQ(dialogsShown.size(), 3U);
        // The dialogs say what they ask for.
        const bool german = language == Language::German;
        EXPECT_EQ(dialogsShown[0].request.title,
                  german ? "BIOS-Datei wählen" : "Choose the BIOS image");
        EXPECT_EQ(dialogsShown[1].request.title,
                  german ? "Neue BIOS-Datei speichern unter" : "Save the new BIOS image as");
        EXPECT_EQ(dialogsShown[1].request.initialName, path("board.v2-logo.bin"));
        EXPECT_EQ(dialogsShown[1].request.filter, biosFileFilter(language));
        EXPECT_EQ(logoIn(output), readBytes(epa));
        EXPECT_EQ(readBytes(image), biosImage());
        const auto layout = bios::readLayout(readBytes(output));
        ASSERT_TRUE(layout);
        const auto& slot = layout->logoChain.modules.at(1);
        EXPECT_EQ(dialogsShown[2].icon, MessageIcon::Information);
        EXPECT_EQ(dialogsShown[2].text,
                  insertedText(language, output, 674, slot.header.packedSize,
                               layout->logoChain.limit - layout->logoChain.end));
        EXPECT_EQ(documentState(), before);
    }
}

TEST_F(BiosTest, PuttingRefusesALogoTheBoardWouldDrawWrong) {
    start();
    // (A short logo gets its row count when it is written out, so only the columns can be off.)
    auto odd = bios::test::epaPattern(2367, 9);
    odd[0] = 16;
    const auto epa = imageFile("ODD.EPA", odd);
    openEpa(epa);
    dialogs.calls.clear();
    wf->putLogoIntoBiosClicked();
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0].text, logoHeaderText(Language::English, epa, 16, 9, 2367, 9));
    EXPECT_EQ(dialogs.calls.size(), 1U); // no file dialog
}

TEST_F(BiosTest, PuttingRefusesBadImagesAndTheImageItselfWithoutWriting) {
    start();
    openEpa(imageFile("MINE.EPA", bios::test::epaPattern(2367, 9)));
    AwardImage full;
    full.chainA = {bios::test::systemBiosModule(),
                   bios::test::logoModule(bios::test::short_logo_lzh)};
    full.roomEnd = bios::readLayout(full.build())->logoChain.end + 1; // no room to grow
    const auto random = bios::test::epaPattern(0x20000, 3);
    const auto fullImage = imageFile("full.bin", full.build());
    const auto randomImage = imageFile("random.bin", random);
    const auto good = imageFile("good.bin", biosImage());
    const auto link = path("link.bin");
    ASSERT_EQ(::symlink(good.c_str(), link.c_str()), 0);
    const auto huge = path("huge.bin");
    ASSERT_EQ(::truncate(imageFile("huge.bin", {}).c_str(), 16 * 1024 * 1024 + 1), 0);

    struct Case {
        std::deque<std::optional<std::string>> files;
        std::string error;
    };
    const Case cases[] = {
        {{randomImage},
         randomImage + " is not a BIOS image that Logowerk can change: in its "
                       "131072 bytes no module starts at offset 0 (the byte "
                       "there is 0x11)."},
        {{fullImage}, ""}, // checked by its start below: the count depends on the packer
        {{good, good}, sameImageText(Language::English, good)},
        {{good, link}, sameImageText(Language::English, link)},
        {{huge}, huge + " is larger than 16 MiB, too large for a BIOS image."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.files.front());
        dialogs.calls.clear();
        dialogs.files = c.files;
        wf->putLogoIntoBiosClicked();
        ASSERT_EQ(errors().size(), 1U);
        if (c.error.empty())
            EXPECT_EQ(errors()[0].text.rfind("The logo does not fit into " + fullImage + ": ", 0),
                      0U)
                << errors()[0].text;
        else
            EXPECT_EQ(errors()[0].text, c.error);
    }
    EXPECT_EQ(readBytes(good), biosImage());
    EXPECT_EQ(readBytes(randomImage), random);
}

TEST_F(BiosTest, PuttingNeverWritesTheNewImageOverTheLogosOwnFile) {
    // The save dialog replaces files without asking, so the open logo's or picture's file is
    // the one name a slip of the hand would lose: a 128 KiB image in place of the logo.
    awbm::Picture picture;
    picture.width = 136;
    picture.height = 84;
    picture.pixels.assign(136 * 84, 3);
    picture.palette.assign(awbm::VgaLevels.begin(), awbm::VgaLevels.end());
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } kinds[] = {{"MINE.EPA", bios::test::epaPattern(2367, 9)},
                 {"mine.awbm", awbm::awbmFileBytes(picture)}};
    const auto image = imageFile("good.bin", biosImage());
    for (const auto& kind : kinds) {
        const auto logo = imageFile(kind.name, kind.bytes);
        const auto link = path(std::string("link-") + kind.name);
        ASSERT_EQ(::symlink(logo.c_str(), link.c_str()), 0);
        for (const Language language : {Language::English, Language::German}) {
            SCOPED_TRACE(logo + (language == Language::German ? " German" : " English"));
            reset();
            wf->languageSelected(language);
            openEpa(logo);
            const bool awbm = wf->document().holdsPicture();
            for (const auto& output : {logo, link}) {
                SCOPED_TRACE(output);
                dialogs.calls.clear();
                dialogs.files = {image, output};
                // A picture goes into a slot that holds an EPA logo only after Yes.
                if (awbm)
                    dialogs.answers.push_back(Answer::Yes);
                wf->putLogoIntoBiosClicked();
                ASSERT_EQ(errors().size(), 1U);
                EXPECT_EQ(errors()[0].text, sameLogoFileText(language, output));
                EXPECT_EQ(readBytes(logo), kind.bytes);
            }
            EXPECT_EQ(readBytes(image), biosImage());
        }
    }
}

TEST_F(BiosTest, PuttingNeedsALogoOrAPictureShown) {
    start();
    EXPECT_FALSE(wf->canPutLogoIntoBios());
    wf->putLogoIntoBiosClicked();
    EXPECT_TRUE(dialogs.calls.empty());
    openEpa(std::nullopt);
    EXPECT_FALSE(wf->canPutLogoIntoBios());
    openEpa(epaFile("MINE.EPA"));
    EXPECT_TRUE(wf->canPutLogoIntoBios());

    // An AWBM picture opened in its place can go in too.
    awbm::Picture picture;
    picture.width = 136;
    picture.height = 84;
    picture.pixels.assign(136 * 84, 3);
    picture.palette.assign(awbm::VgaLevels.begin(), awbm::VgaLevels.end());
    writeBytes(path("logo.awbm"), awbm::awbmFileBytes(picture));
    dialogs.answers.push_back(Answer::No);
    openEpa(path("logo.awbm"));
    ASSERT_TRUE(wf->document().awbmPicture());
    EXPECT_TRUE(wf->canPutLogoIntoBios());

    // A bitmap loaded beside a logo leaves the logo shown, EPA to BMP off: it can still go in.
    openEpa(epaFile("MINE.EPA"));
    dialogs.answers.push_back(Answer::No);
    loadBitmap(bitmapFile("DRAWING.BMP"));
    ASSERT_FALSE(wf->controls().epaToBmpEnabled);
    EXPECT_TRUE(wf->canPutLogoIntoBios());
}

} // namespace
} // namespace logowerk::testing
