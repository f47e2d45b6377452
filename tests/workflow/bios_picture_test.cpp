// The BIOS menu with both slots and with pictures: a logo or picture taken from either slot, an
// AWBM picture put back, a logo too large for its room offered as a simplified copy, and any
// picture made for an image's slot and put into a copy.
#include "awbm/awbm_format.h"
#include "bios/chain_insert.h"
#include "bios/image_slots.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"
#include "editor/awbm_drawing.h"
#include "picture_for_slot_fake.h"
#include "picture_import_fake.h"
#include "workflow/bios_messages.h"
#include "workflow/fit_messages.h"
#include "workflow/messages.h"
#include "workflow/picture_import_texts.h"
#include "workflow_fixture.h"

#include <filesystem>
#include <random>

namespace logowerk::testing {
namespace {

using bios::SlotKind;
namespace made = bios::test;

// Both are the bytes of AWBM files, not parsed pictures; pictureOf parses them for comparison.
// Their sizes matter to the tests: a picture 640 wide can be offered a choice of slots, one 136
// wide is not.
const Bytes OldLogo = made::awbmPicture(136, 84, 1);
const Bytes OldFull = made::awbmPicture(640, 480, 2);
// Belongs to neither picture slot, so that an insert meets a chain that holds more than logos and
// pictures.
const Bytes Pci = made::typedModule(made::storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);

// A 256 KiB image of one chain with an AWBM logo and a full-screen picture.
Bytes twoSlotImage() {
    return made::award600OneChain({made::slotModule(bios::LogoSlotType, "AwardBmp.bmp", OldLogo),
                                   Pci,
                                   made::slotModule(bios::FullScreenType, "LOGO.BMP", OldFull)})
        .build();
}

// A 128 KiB image with the short fixture logo; with room, the chain may grow that much.
Bytes epaImage(std::size_t room = 0) {
    made::AwardImage image = made::award451({made::logoModule(made::short_logo_lzh), Pci});
    // The chain's end is known only once an image is built, so a first build is read back for it
    // and the limit is set room bytes beyond. With 0 the limit stays as award451 made it.
    if (room != 0)
        image.roomEnd = bios::readLayout(image.build())->logoChain.end + room;
    return image.build();
}

Bytes fileOf(EpaImage image, LogoVariant variant) {
    return epaFileBytes(image, variant);
}

// The result is dereferenced unchecked, so the bytes must be a valid AWBM file.
awbm::Picture pictureOf(const Bytes& file) {
    return *awbm::readAwbm(file).picture;
}

// A tall logo whose every byte differs from its neighbours, so that it packs to nearly its size.
Bytes noisyLogo() {
    Bytes logo = bios::test::epaPattern(2367, 9);
    // The fixed seed gives the same bytes on each run, which keeps the packed size steady. The
    // loop replaces bytes 2 to 2296; the first 2 and the last 70 stay as epaPattern made them.
    std::minstd_rand random(7);
    for (std::size_t i = 2; i < 2367 - 70; ++i)
        logo[i] = static_cast<std::uint8_t>(random() >> 8);
    return logo;
}

// Adds the two picture ports to the workflow fixture. A new MainWorkflow does not know them, so
// they are set in SetUp and again in reset, which hides the base's non-virtual reset; a test that
// called the base's directly would run without them.
class BiosPictureTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        wf->setPictureImport(imports);
        wf->setPictureForSlot(slots);
        start();
    }
    // A new program run, with the picture side's ports set again.
    void reset() {
        // Also checks that the previous case used up its file names and question answers, and
        // replaces the scripted dialogs. The ports imports and slots are members of this class and
        // keep what they have recorded.
        WorkflowTest::reset();
        wf->setPictureImport(imports);
        wf->setPictureForSlot(slots);
    }
    std::string file(const std::string& name, const Bytes& bytes) {
        writeBytes(path(name), bytes);
        return path(name);
    }
    // Takes messages of every icon, errors included, in the order shown.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& call : dialogs.of(DialogCall::Message))
            texts.push_back(call.text);
        return texts;
    }
    // Meant for an image that makes the workflow ask for a slot; with an image like the logo-only
    // one below, the entry in chosen would stay queued. A slot of nullopt is the Cancel button.
    void takeFromImage(const std::string& image, std::optional<std::size_t> slot) {
        dialogs.files.push_back(image);
        dialogs.chosen.push_back(slot);
        wf->logoFromBiosClicked();
    }

    ScriptedPictureImport imports;
    ScriptedPictureForSlot slots;
};

TEST_F(BiosPictureTest, AnImageWithBothSlotsOffersBothPicturesAndShowsTheChosenOneReadOnly) {
    const std::string image = file("board.bin", twoSlotImage());
    // The index is the button's place: 0 for the logo slot, 1 for the full-screen slot. The last
    // case cancels the choice, after which no picture and no message may appear.
    const struct {
        std::optional<std::size_t> chosen;
        std::optional<Bytes> shown;
    } cases[] = {{0, OldLogo}, {1, OldFull}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? static_cast<int>(*c.chosen) : -1);
        reset();
        dialogs.calls.clear();
        takeFromImage(image, c.chosen);
        const auto choices = dialogs.of(DialogCall::Choice);
        ASSERT_EQ(choices.size(), 1U);
        EXPECT_EQ(choices[0].text, whichSlotText(Language::English, image, false));
        EXPECT_EQ(choices[0].choices, slotChoiceTexts(Language::English));
        if (!c.shown) {
            EXPECT_FALSE(wf->document().awbmPicture());
            EXPECT_TRUE(dialogs.of(DialogCall::Message).empty());
            continue;
        }
        ASSERT_TRUE(wf->document().awbmPicture());
        EXPECT_EQ(*wf->document().awbmPicture(), pictureOf(*c.shown));
        const awbm::Picture& shown = *wf->document().awbmPicture();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{awbmPictureText(
                                      Language::English, shown.width, shown.height)});
        EXPECT_FALSE(wf->controls().epaToBmpEnabled);
        // A picture cannot be turned into a bitmap like a logo, but it can still be put into a
        // BIOS image.
        EXPECT_TRUE(wf->canPutLogoIntoBios());
        // It has no file of its own: unsaved work, which Save writes where the user says and
        // never over the image it came from.
        EXPECT_TRUE(wf->document().unsaved());
        EXPECT_TRUE(wf->document().awbmName().empty());
        // With no name to save to, Save has to show a file dialog, which takes this entry. If it
        // did not, the entry would be left over and the next reset would report it.
        dialogs.files.push_back(path("taken.awbm"));
        wf->saveClicked();
        // Equality with the slot's own bytes shows that parsing the picture and writing it again
        // loses nothing.
        EXPECT_EQ(readBytes(path("taken.awbm")), *c.shown);
        EXPECT_EQ(readBytes(image), twoSlotImage());
        EXPECT_FALSE(wf->document().unsaved());
    }

    // An image whose logo slot alone holds a picture gives it without a question.
    reset();
    const std::string logoOnly =
        file("logo-only.bin",
             made::award451({made::slotModule(bios::LogoSlotType, "AwardBmp.bmp", OldLogo), Pci})
                 .build());
    dialogs.files.push_back(logoOnly);
    wf->logoFromBiosClicked();
    ASSERT_TRUE(wf->document().awbmPicture());
    EXPECT_EQ(*wf->document().awbmPicture(), pictureOf(OldLogo));
    EXPECT_TRUE(dialogs.of(DialogCall::Choice).empty());
}

// Out of a made image's slot and back into a copy of it: the slot holds the picture's bytes
// again, the other slot and the rest of the chain stay.
TEST_F(BiosPictureTest, AnAwbmPictureGoesBackIntoTheSlotItCameFrom) {
    const Bytes original = twoSlotImage();
    const std::string image = file("board.bin", original);
    for (const SlotKind kind : bios::SlotKinds) {
        SCOPED_TRACE(kind == SlotKind::Logo ? "logo slot" : "full-screen slot");
        reset();
        const std::size_t index = kind == SlotKind::Logo ? 0 : 1;
        takeFromImage(image, index);
        // Drops the choice shown while the picture was taken out, so that the count further down
        // covers the way back alone.
        dialogs.calls.clear();
        // The first name answers the open dialog for the image, the second the save dialog for the
        // changed copy.
        dialogs.files = {image, path("new.bin")};
        // Only the picture as wide as the screen has a choice of slots.
        if (kind == SlotKind::FullScreen)
            dialogs.chosen.push_back(index);
        wf->putLogoIntoBiosClicked();
        // The streamed text is evaluated only when the assertion fails, that is when there is a
        // first error, so the index never reaches into an empty list.
        ASSERT_TRUE(errors().empty()) << errors()[0].text;
        EXPECT_EQ(dialogs.of(DialogCall::Choice).size(), kind == SlotKind::FullScreen ? 1U : 0U);
        // The suggestion is the image's name with "-logo" before the extension, for the
        // full-screen slot as well.
        EXPECT_EQ(dialogs.of(DialogCall::SaveFile).at(0).request.initialName,
                  path("board-logo.bin"));
        const Bytes written = readBytes(path("new.bin"));
        EXPECT_EQ(made::slotContent(written, SlotKind::Logo), OldLogo);
        EXPECT_EQ(made::slotContent(written, SlotKind::FullScreen), OldFull);
        EXPECT_EQ(readBytes(image), original);
        // The same insert done directly on the original gives the expected file byte for byte, and
        // also the sizes that the closing message must name.
        const auto result = bios::insertModule(
            original, {kind == SlotKind::Logo ? OldLogo : OldFull, bios::slotType(kind)});
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(written, result.image);
        EXPECT_EQ(dialogs.of(DialogCall::Message).back().text,
                  insertedText(Language::English, path("new.bin"), result.oldPacked,
                               result.newPacked, result.bytesFree, kind));
    }
}

TEST_F(BiosPictureTest, AnAwbmPictureGoesIntoAnEpaSlotOnlyAfterYesAndAWideOneNeedsAFullScreenSlot) {
    const std::string image = file("epa.bin", epaImage());
    writeBytes(path("logo.awbm"), OldLogo);
    writeBytes(path("wide.awbm"), OldFull);
    // Yes has to come last: the file it writes stays in the folder, and the check that No and
    // Cancel write nothing would find it there.
    for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        reset();
        openEpa(path("logo.awbm"));
        dialogs.calls.clear();
        dialogs.files = {image};
        dialogs.answers.push_back(answer);
        // The name for the new image is queued only after Yes. A save dialog after No or Cancel
        // would find the queue empty and fail the test.
        if (answer == Answer::Yes)
            dialogs.files.push_back(path("with-picture.bin"));
        wf->putLogoIntoBiosClicked();
        EXPECT_EQ(dialogs.of(DialogCall::Question).at(0).text,
                  awbmIntoEpaSlotQuestionText(Language::English, image));
        EXPECT_EQ(std::filesystem::exists(path("with-picture.bin")), answer == Answer::Yes);
    }
    EXPECT_EQ(made::slotContent(readBytes(path("with-picture.bin")), SlotKind::Logo), OldLogo);

    reset();
    openEpa(path("wide.awbm"));
    dialogs.calls.clear();
    // No answer is queued, so a question about the EPA slot would fail the test here: a picture
    // 640 wide gets the error instead of the offer.
    dialogs.files = {image};
    wf->putLogoIntoBiosClicked();
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0].text, noFullScreenSlotText(Language::English, image));
    EXPECT_TRUE(dialogs.of(DialogCall::SaveFile).empty());
}

TEST_F(BiosPictureTest, ALogoTooLargeForTheRoomIsOfferedAsASimplifiedCopyBeforeAnythingIsWritten) {
    const Bytes tight = epaImage(300);
    const std::string image = file("tight.bin", tight);
    const Bytes logo = noisyLogo();
    const std::string epa = file("NOISY.EPA", logo);
    const std::size_t room = bios::readSlots(tight).slot(SlotKind::Logo).room;
    const std::size_t packed = bios::packLh5(logo).size();
    // Guards the premise of the test: if the logo packed into the room, there would be no question
    // to check.
    ASSERT_GT(packed, room);
    // The scripted port hands this new logo back as the simplified copy. It differs from the noisy
    // one, so the slot's content shows which of the two was written.
    const Bytes simple = fileOf(newEpaImage(LogoVariant::Tall), LogoVariant::Tall);
    // These figures are not worked out from the logo. They only have to travel from the port's
    // outcome into the closing message, which is compared with fittedText for the same values.
    Simplification given;
    given.asked.dither = 0;
    given.used.maxGlyphs = 0;
    given.distinctAsked = 140;
    given.distinctUsed = 0;

    struct Case {
        const char* name;
        Answer answer;
        // Without a value the port must not be asked at all, and the number of recorded copies is
        // checked against that.
        std::optional<SlotPictureOutcome> copy;
        std::string error; // empty: written
    };
    const Case cases[] = {
        {"No", Answer::No, std::nullopt, ""},
        {"Yes, made", Answer::Yes, SlotPictureOutcome{MadeForSlot{simple, given}, {}, {}}, ""},
        {"Yes, nothing fits", Answer::Yes, SlotPictureOutcome{{}, {}, std::size_t{320}},
         cannotFitText(Language::English, image, SlotKind::Logo, 320, room)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        openEpa(epa);
        // Taken after the logo is opened and compared after the click: the simplified copy goes
        // into the new image only, and the document keeps the logo as it was.
        const std::string before = documentState();
        dialogs.calls.clear();
        // The port outlives reset, so copies asked for in an earlier case would still be counted.
        slots.copies.clear();
        dialogs.files = {image};
        dialogs.answers.push_back(c.answer);
        if (c.copy)
            slots.outcomes.push_back(*c.copy);
        // True for "Yes, made" alone: No has no outcome, and "nothing fits" has an error. It
        // decides both whether a save name is queued and whether the file must exist.
        const bool written = c.copy && c.error.empty();
        if (written)
            dialogs.files.push_back(path("fitted.bin"));
        wf->putLogoIntoBiosClicked();

        EXPECT_EQ(dialogs.of(DialogCall::Question).at(0).text,
                  simplifyCopyQuestionText(Language::English, image, SlotKind::Logo, packed, room));
        ASSERT_EQ(slots.copies.size(), c.copy ? 1U : 0U);
        if (c.copy) {
            EXPECT_EQ(slots.copies[0].bytes, logo);
            // The port is told the same room that the question named, since the copy it makes has
            // to fit into it.
            EXPECT_EQ(slots.copies[0].target.room, room);
        }
        EXPECT_EQ(std::filesystem::exists(path("fitted.bin")), written);
        EXPECT_EQ(documentState(), before);
        EXPECT_EQ(readBytes(epa), logo);
        if (!c.error.empty()) {
            ASSERT_EQ(errors().size(), 1U);
            EXPECT_EQ(errors()[0].text, c.error);
        }
        if (written) {
            const Bytes out = readBytes(path("fitted.bin"));
            EXPECT_EQ(made::slotContent(out, SlotKind::Logo), simple);
            const auto result = bios::insertModule(tight, {simple});
            EXPECT_EQ(out, result.image);
            EXPECT_EQ(dialogs.of(DialogCall::Message).back().text,
                      fittedText(Language::English, path("fitted.bin"), SlotKind::Logo, given,
                                 result.newPacked, result.room));
            // Otherwise the next case, which must write nothing, would find this file.
            std::filesystem::remove(path("fitted.bin"));
        }
    }
}

TEST_F(BiosPictureTest, APictureIsMadeForTheChosenSlotPutInAndBecomesTheDocument) {
    const Bytes original = twoSlotImage();
    const std::string image = file("board.bin", original);
    // The bytes need not be a readable picture: the outcome is scripted, and the test only checks
    // that they reach the port unchanged.
    const std::string photo = file("photo.png", Bytes(300, 9));
    const Bytes madeFull = made::awbmPicture(640, 480, 5);
    Simplification given;
    given.asked.dither = 1;
    given.used.dither = 0.5;
    given.colours = true;
    given.distinctAsked = given.distinctUsed = 15;

    // Answers three dialogs in turn: the BIOS image, the picture to put in, and the name of the
    // new image.
    dialogs.files = {image, photo, path("new.bin")};
    dialogs.chosen.push_back(1); // the full-screen slot
    slots.outcomes.push_back({MadeForSlot{madeFull, given}, {}, {}});
    wf->putPictureIntoBiosClicked();

    ASSERT_TRUE(errors().empty()) << errors()[0].text;
    EXPECT_EQ(dialogs.of(DialogCall::Choice).at(0).text,
              whichSlotText(Language::English, image, true));
    ASSERT_EQ(slots.dialogs.size(), 1U);
    const SlotTarget& target = slots.dialogs[0].target;
    const auto slotsBefore = bios::readSlots(original);
    EXPECT_EQ(slots.dialogs[0].bytes, readBytes(photo));
    EXPECT_EQ(target.image, image);
    EXPECT_EQ(target.kind, SlotKind::FullScreen);
    EXPECT_EQ(target.room, slotsBefore.slot(SlotKind::FullScreen).room);
    // The port also learns what the slot holds now, here the old picture 640 wide.
    ASSERT_TRUE(target.module);
    ASSERT_TRUE(target.module->picture);
    EXPECT_EQ(target.module->picture->width, 640);
    // Index 1 is the dialog for the picture; the one at index 0 asked for the BIOS image.
    EXPECT_EQ(dialogs.of(DialogCall::OpenFile).at(1).request.filter,
              pictureFileFilter(Language::English, imports.picturePatterns()));

    const Bytes written = readBytes(path("new.bin"));
    EXPECT_EQ(made::slotContent(written, SlotKind::FullScreen), madeFull);
    EXPECT_EQ(made::slotContent(written, SlotKind::Logo), OldLogo);
    const auto result = bios::insertModule(original, {madeFull, bios::FullScreenType});
    EXPECT_EQ(written, result.image);
    EXPECT_EQ(messageTexts().at(0),
              fittedText(Language::English, path("new.bin"), SlotKind::FullScreen, given,
                         result.newPacked, result.room));
    ASSERT_TRUE(wf->document().awbmPicture());
    // The document takes over what was made for the slot, not the photo it was made from.
    EXPECT_EQ(*wf->document().awbmPicture(), pictureOf(madeFull));
}

TEST_F(BiosPictureTest, ALogoMadeForAnEpaSlotIsOneUndoStepNamedAfterThePicture) {
    const std::string image = file("epa.bin", epaImage());
    const std::string photo = file("photo.png", Bytes(300, 9));
    const std::string epa = epaFile("OLD.EPA");
    openEpa(epa);
    const ImportedLogo logo = madeLogo(LogoVariant::Short);
    const Bytes madeEpa = fileOf(logo.image, LogoVariant::Short);
    dialogs.calls.clear();
    // The question comes although OLD.EPA has not been edited. If it were not asked, the answer
    // left over would be reported in TearDown.
    dialogs.answers.push_back(Answer::No); // the save question
    dialogs.files = {image, photo, path("new.bin")};
    slots.outcomes.push_back({MadeForSlot{madeEpa, std::nullopt}, {}, {}});
    wf->putPictureIntoBiosClicked();

    ASSERT_TRUE(errors().empty()) << errors()[0].text;
    EXPECT_TRUE(dialogs.of(DialogCall::Choice).empty()); // no full-screen slot
    EXPECT_EQ(slots.dialogs.at(0).target.kind, SlotKind::Logo);
    // The image's slot holds a short logo, and the port is told so along with the kind of slot.
    EXPECT_EQ(slots.dialogs.at(0).target.module->logo, LogoVariant::Short);
    const Bytes written = readBytes(path("new.bin"));
    EXPECT_EQ(made::slotContent(written, SlotKind::Logo), madeEpa);
    const auto result = bios::insertModule(epaImage(), {madeEpa});
    EXPECT_EQ(messageTexts().back(), fittedText(Language::English, path("new.bin"), SlotKind::Logo,
                                                std::nullopt, result.newPacked, result.room));
    // A short logo's file has 1602 bytes, so only that part of the image is compared.
    EXPECT_EQ(imageBytes(1602), madeEpa);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    // The name offered for saving is the photo's with its extension changed: photo.png gives
    // photo.EPA.
    EXPECT_EQ(wf->document().defaultEpaName(), path("photo.EPA"));
    // A single undo must bring back the tall logo completely, so the change of variant and of
    // bytes is one step.
    wf->undoClicked();
    EXPECT_EQ(imageBytes(), readBytes(epa));
}

TEST_F(BiosPictureTest, APictureThatCannotGoInChangesNothingAndWritesNothing) {
    const std::string image = file("epa.bin", epaImage());
    // 0x20000 bytes are 128 KiB, the size of the usable image above, so it is the content and not
    // the size that leaves the layout unknown.
    const std::string randomImage = file("random.bin", made::epaPattern(0x20000, 3));
    const std::string photo = file("photo.png", Bytes(300, 9));
    const std::size_t room = bios::readSlots(epaImage()).slot(SlotKind::Logo).room;
    PictureRefusal refusal;
    refusal.kind = PictureRefusal::Kind::Drawing;
    struct Case {
        const char* name;
        std::deque<std::optional<std::string>> files;
        std::optional<SlotPictureOutcome> outcome;
        std::string error; // empty: none
    };
    // An outcome has three parts: the bytes made, a refusal, and the size that the message names
    // when nothing fits. A case fills one of them at most, and an outcome with all three empty is
    // a Cancel in the dialog.
    const Case cases[] = {
        {"layout unknown",
         {randomImage},
         std::nullopt,
         notChangeableText(Language::English, randomImage,
                           bios::readSlots(readBytes(randomImage)).reading.problem)},
        {"no picture chosen", {image, std::nullopt}, std::nullopt, ""},
        {"Cancel in the dialog", {image, photo}, SlotPictureOutcome{}, ""},
        {"refused",
         {image, photo},
         SlotPictureOutcome{{}, refusal, {}},
         pictureRefusedText(Language::English, photo, refusal)},
        {"nothing fits",
         {image, photo},
         SlotPictureOutcome{{}, {}, std::size_t{5000}},
         cannotFitText(Language::English, image, SlotKind::Logo, 5000, room)},
        {"new image not named",
         {image, photo, std::nullopt},
         SlotPictureOutcome{MadeForSlot{fileOf(madeLogo().image, LogoVariant::Short), {}}, {}, {}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Listed after the input files are written, so anything the click adds to the folder shows
        // up as a difference.
        const auto files = entries(dir());
        dialogs.files = c.files;
        // The first two cases end before the picture dialog; an outcome queued for them would be
        // left over for a later case.
        if (c.outcome)
            slots.outcomes.push_back(*c.outcome);
        wf->putPictureIntoBiosClicked();
        if (c.error.empty()) {
            EXPECT_TRUE(errors().empty());
        } else {
            ASSERT_EQ(errors().size(), 1U);
            EXPECT_EQ(errors()[0].text, c.error);
        }
        EXPECT_EQ(entries(dir()), files);
        // Each case starts without a logo or picture and must end so, even the last, where a logo
        // was made: it becomes the document only if the new image is written.
        EXPECT_FALSE(wf->document().holdsLogo());
        EXPECT_FALSE(wf->document().awbmPicture());
    }
}

// The sizes are compared first, because std::equal takes its count from a alone and would read
// past the end of a smaller b.
bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size() == b.size() &&
           std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
}

TEST_F(BiosPictureTest, AFullScreenPictureIsDrawnOnTheBoardAsTheFullScreenSlotShowsIt) {
    const std::string image = file("board.bin", twoSlotImage());
    takeFromImage(image, 1);
    ASSERT_TRUE(wf->document().awbmPicture());
    const awbm::Picture picture = *wf->document().awbmPicture();
    ASSERT_EQ(picture.width, 640);
    LargeViewFlow& large = wf->largeView();
    large.opened();
    large.boardDrawingToggled(true);
    // Draws the whole board picture now, so that the rectangle returned by the later refresh comes
    // from the pencil alone.
    large.refresh();
    PixelBuffer expected;
    drawFullScreenPicture(picture, expected);
    EXPECT_TRUE(samePixels(large.picture(), expected));

    // The pencil draws the pixel the board shows under the pointer, from the top left; below
    // the drawn area it shows none of the picture.
    large.toolSelected(Tool::Pencil);
    large.entrySelected(9);
    // The first press falls into column 10 of row 20. The second is in row 470, which the 480-row
    // picture has but the drawn area of 464 rows does not reach, so it must change nothing.
    for (const auto& [x, y] : {std::pair{10.5, 20.5}, std::pair{10.5, 470.5}}) {
        large.mousePressed(x, y);
        large.mouseReleased();
    }
    awbm::Picture drawn = picture;
    // Pixels lie row by row, one entry each: 20 * 640 + 10 = 12810. Comparing the whole picture
    // afterwards also shows that the second press left no mark.
    drawn.pixels[20 * 640 + 10] = 9;
    EXPECT_EQ(*wf->document().awbmPicture(), drawn);
    // One changed pixel has the whole drawn area of 640 x 464 reported, not just its own place.
    EXPECT_EQ(large.refresh(), (Rect{0, 0, 640, 464}));
    drawFullScreenPicture(drawn, expected);
    EXPECT_TRUE(samePixels(large.picture(), expected));
}

} // namespace
} // namespace logowerk::testing
