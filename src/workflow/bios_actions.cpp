// The BIOS menu: a logo or picture taken from a BIOS image, the logo or picture the document
// holds put into a copy of one, and any picture made for an image's slot and put into a copy.

#include "awbm/awbm_format.h"
#include "bios/bios_modules.h"
#include "bios/board_generation.h"
#include "bios/chain_insert.h"
#include "import/picture_limits.h"
#include "io/file_io.h"
#include "workflow/bios_messages.h"
#include "workflow/fit_messages.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/picture_import_texts.h"

namespace logowerk {
namespace {

// The width of the board's screen: only a picture this wide goes into the full-screen slot.
constexpr int ScreenWidth = 640;

// The name offered for the new image: "-logo" before the extension of the file's own name.
std::string withLogoSuffix(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= io::fileNameStart(path))
        return path + "-logo";
    return path.substr(0, dot) + "-logo" + path.substr(dot);
}

bool holdsAwbm(const bios::SlotInfo& slot) {
    return slot.module && slot.module->awbm;
}

} // namespace

std::vector<MainWorkflow::FoundLogo> MainWorkflow::logosIn(std::span<const std::uint8_t> image) {
    std::vector<FoundLogo> found;
    if (image.size() > bios::MaxImageSize)
        return found;
    const bios::ImageSlots slots = bios::readSlots(image);
    for (const bios::SlotKind kind : bios::SlotKinds) {
        const auto& module = slots.slot(kind).module;
        if (!module || !(module->logo || module->awbm))
            continue;
        std::vector<std::uint8_t> file = bios::unpackLogo(image, *module);
        if (!file.empty())
            found.push_back({kind, std::move(file), module->logo});
    }
    if (!found.empty())
        return found;
    const auto modules = bios::readModules(image);
    const auto logos = bios::logoModules(modules);
    if (!logos.empty()) {
        std::vector<std::uint8_t> file = bios::unpackLogo(image, *logos.front());
        if (!file.empty())
            found.push_back({bios::slotKindOf(logos.front()->type).value_or(bios::SlotKind::Logo),
                             std::move(file), logos.front()->logo});
    }
    return found;
}

std::optional<MainWorkflow::ChosenImage> MainWorkflow::chooseBiosImage() {
    const Language language = controls_.language;
    const auto path =
        dialogs_.openFile({biosFileFilter(language), 2, std::string(),
                           fileDialogTitle(language, FileDialogPurpose::ChooseBiosImage)});
    if (!namesAFile(path))
        return std::nullopt;
    auto read = io::readFile(*path, bios::MaxImageSize + 1);
    if (read.error) {
        showError(readFailedText(language, *path, read.error));
        return std::nullopt;
    }
    if (read.bytes.size() > bios::MaxImageSize) {
        showError(imageTooLargeText(language, *path));
        return std::nullopt;
    }
    return ChosenImage{*path, std::move(read.bytes)};
}

std::optional<bios::SlotKind> MainWorkflow::chooseSlot(const std::string& image, bool forPicture) {
    const Language language = controls_.language;
    const auto chosen = dialogs_.choose(MessageTitle, whichSlotText(language, image, forPicture),
                                        slotChoiceTexts(language));
    if (!chosen || *chosen >= bios::SlotKinds.size())
        return std::nullopt;
    return bios::SlotKinds[*chosen];
}

void MainWorkflow::takeLogoFromImage(const std::string& path, std::vector<FoundLogo> found,
                                     std::optional<BoardGeneration> board) {
    std::size_t taken = 0;
    if (found.size() > 1) {
        const auto slot = chooseSlot(path, false);
        if (!slot)
            return;
        while (taken + 1 < found.size() && found[taken].slot != *slot)
            ++taken;
    }
    FoundLogo& logo = found[taken];
    if (logo.variant) {
        EpaImage image{};
        refillEpaImage(image, logo.file);
        adoptLogo(image, *logo.variant, path);
        document_.cameFromBoard(board);
        return;
    }
    awbm::ReadResult picture = awbm::readAwbm(logo.file);
    if (!picture.picture) {
        showError(awbmFaultText(controls_.language, picture.fault));
        return;
    }
    // As Load EPA shows an AWBM file, the logo gives way to the picture; it has no file of its
    // own, so it is unsaved work until it is saved as one.
    giveWayToAwbmPicture();
    showMadeAwbmPicture(std::move(*picture.picture));
    document_.cameFromBoard(board);
}

void MainWorkflow::logoFromBiosClicked() {
    // The save question first, as before an import; a save cancelled or failed stops here.
    if (!goesOn(askBeforeReplacing()))
        return;
    const auto image = chooseBiosImage();
    if (!image)
        return;
    auto found = logosIn(image->bytes);
    if (found.empty()) {
        if (!damagedSlotShown(image->path, image->bytes))
            showError(noLogoInImageText(controls_.language, image->path));
        return;
    }
    takeLogoFromImage(image->path, std::move(found), bios::imageGeneration(image->bytes));
}

bool MainWorkflow::damagedSlotShown(const std::string& path, std::span<const std::uint8_t> image) {
    // A slot whose module is damaged is named, rather than said to hold nothing.
    const bios::ImageSlots slots = bios::readSlots(image);
    for (const bios::SlotInfo& slot : slots.slots)
        if (slot.module && bios::isDamaged(slot.module->condition)) {
            showError(damagedLogoText(controls_.language, path, slot.module->header,
                                      slot.module->condition));
            return true;
        }
    return false;
}

bool MainWorkflow::biosImageDropped(const std::string& path) {
    const auto read = io::readFile(path, bios::MaxImageSize + 1);
    if (read.error)
        return false;
    auto found = logosIn(read.bytes);
    if (found.empty())
        return damagedSlotShown(path, read.bytes);
    if (goesOn(askBeforeReplacing()))
        takeLogoFromImage(path, std::move(found), bios::imageGeneration(read.bytes));
    return true;
}

bool MainWorkflow::canPutLogoIntoBios() const {
    // Not EPA to BMP's state: loading a bitmap turns that off and leaves the logo shown.
    return document_.holdsLogo() || document_.holdsPicture();
}

std::optional<std::string> MainWorkflow::writeNewImage(const std::string& image,
                                                       const std::vector<std::uint8_t>& bytes,
                                                       const std::string& logoFile) {
    const Language language = controls_.language;
    const auto output =
        dialogs_.saveFile({biosFileFilter(language), 2, withLogoSuffix(image),
                           fileDialogTitle(language, FileDialogPurpose::SaveNewBiosImage)});
    if (!namesAFile(output))
        return std::nullopt;
    if (io::sameFile(*output, image)) {
        showError(sameImageText(language, *output));
        return std::nullopt;
    }
    // The save dialog replaces without asking: the logo's or picture's own file is never the
    // one replaced.
    if (!logoFile.empty() && io::sameFile(*output, logoFile)) {
        showError(sameLogoFileText(language, *output));
        return std::nullopt;
    }
    if (const io::IoError error = io::writeFileAtomically(*output, bytes)) {
        showError(saveFailedText(language, *output, error));
        return std::nullopt;
    }
    return output;
}

void MainWorkflow::putLogoIntoBiosClicked() {
    if (!canPutLogoIntoBios())
        return;
    const Language language = controls_.language;
    const auto& picture = document_.awbmPicture();
    std::vector<std::uint8_t> logo;
    if (picture) {
        logo = awbm::awbmFileBytes(*picture);
    } else {
        EpaImage written = document_.image();
        logo = epaFileBytes(written, document_.variant());
        if (!bios::layoutMatchesSize(logo)) {
            const std::string& named = document_.epaName();
            showError(logoHeaderText(language, named.empty() ? document_.defaultEpaName() : named,
                                     logo[0], logo[1], logo.size(),
                                     cellGrid(document_.variant()).cellsDown));
            return;
        }
    }

    const auto image = chooseBiosImage();
    if (!image)
        return;
    const std::string& imagePath = image->path;

    // An EPA logo goes into the logo slot; an AWBM picture as wide as the screen into either
    // slot of an image that has both, asked which; the full-screen slot takes nothing else.
    const bios::ImageSlots slots = bios::readSlots(image->bytes);
    bios::SlotKind kind = bios::SlotKind::Logo;
    if (picture && picture->width == ScreenWidth && slots.reading.layout) {
        // As on the command line, such a picture goes into a logo slot only when asked.
        if (!slots.slot(bios::SlotKind::FullScreen).canTake) {
            showError(noFullScreenSlotText(language, imagePath));
            return;
        }
        const auto chosen = chooseSlot(imagePath, true);
        if (!chosen)
            return;
        kind = *chosen;
    }
    const bios::SlotInfo& slot = slots.slot(kind);
    // Not every BIOS shows an AWBM picture in a logo slot that holds none: only when asked.
    if (picture && kind == bios::SlotKind::Logo && slots.reading.layout && slot.canTake &&
        !holdsAwbm(slot) &&
        dialogs_.question(MessageTitle, awbmIntoEpaSlotQuestionText(language, imagePath)) !=
            Answer::Yes)
        return;

    bios::SlotPayload payload{logo, bios::slotType(kind)};
    if (picture)
        payload.newName = "AwardBmp.bmp";
    auto result = bios::insertModule(image->bytes, payload);
    std::optional<Simplification> simplification;
    if (result.failure == bios::InsertFailure::DoesNotFit && pictureForSlot_ != nullptr) {
        // Before anything is written: the numbers, and a simplified copy offered in its place.
        if (dialogs_.question(MessageTitle,
                              simplifyCopyQuestionText(language, imagePath, kind, result.newPacked,
                                                       result.room)) != Answer::Yes)
            return;
        const SlotPictureOutcome fitted = pictureForSlot_->fitLogoCopy(logo, kind, result.room);
        if (!fitted.made) {
            showError(cannotFitText(language, imagePath, kind,
                                    fitted.smallest.value_or(result.newPacked), result.room));
            return;
        }
        // A copy is never the logo itself, whatever it gave up.
        simplification = fitted.made->simplification.value_or(Simplification{});
        payload.bytes = fitted.made->file;
        result = bios::insertModule(image->bytes, payload);
    }
    if (!result.ok()) {
        showError(insertFailureText(language, imagePath, result));
        return;
    }

    const auto output = writeNewImage(imagePath, result.image,
                                      picture ? document_.awbmName() : document_.epaName());
    if (!output)
        return;
    dialogs_.message(MessageTitle,
                     simplification ? fittedText(language, *output, kind, simplification,
                                                 result.newPacked, result.room)
                                    : insertedText(language, *output, result.oldPacked,
                                                   result.newPacked, result.bytesFree, kind),
                     MessageIcon::Information);
}

void MainWorkflow::putPictureIntoBiosClicked() {
    if (pictureImport_ == nullptr || pictureForSlot_ == nullptr)
        return;
    // The picture that goes in becomes the document: the save question first, as an import
    // asks it.
    if (!goesOn(askBeforeReplacing()))
        return;
    const Language language = controls_.language;
    const auto image = chooseBiosImage();
    if (!image)
        return;
    const std::string& imagePath = image->path;
    // Refusals that the image alone decides come before a picture is chosen.
    const bios::ImageSlots slots = bios::readSlots(image->bytes);
    if (!slots.reading.layout) {
        showError(notChangeableText(language, imagePath, slots.reading.problem));
        return;
    }
    bios::SlotKind kind = bios::SlotKind::Logo;
    if (slots.slot(bios::SlotKind::FullScreen).canTake) {
        const auto chosen = chooseSlot(imagePath, true);
        if (!chosen)
            return;
        kind = *chosen;
    }
    const bios::SlotInfo& slot = slots.slot(kind);
    if (!slot.canTake) {
        showError(notChangeableText(language, imagePath, slot.problem));
        return;
    }

    const auto picturePath =
        dialogs_.openFile({pictureFileFilter(language, pictureImport_->picturePatterns()), 1, "",
                           fileDialogTitle(language, FileDialogPurpose::ChoosePicture)});
    if (!namesAFile(picturePath))
        return;
    const io::ReadResult read = io::readFile(*picturePath, MaxPictureFileSize + 1);
    if (read.error) {
        showError(readFailedText(language, *picturePath, read.error));
        return;
    }
    if (read.bytes.size() > MaxPictureFileSize) {
        showError(pictureFileTooLargeText(language, *picturePath, MaxPictureFileSize));
        return;
    }
    const SlotPictureOutcome outcome = pictureForSlot_->importPictureForSlot(
        read.bytes, language, {imagePath, kind, slot.module, slot.room});
    if (outcome.refusal) {
        showError(pictureRefusedText(language, *picturePath, *outcome.refusal));
        return;
    }
    if (outcome.smallest) {
        showError(cannotFitText(language, imagePath, kind, *outcome.smallest, slot.room));
        return;
    }
    if (!outcome.made)
        return; // Cancel
    const std::vector<std::uint8_t>& file = outcome.made->file;
    const auto variant = variantForEpaSize(file.size());
    // The dialog may have made an AWBM picture for a logo slot that holds none.
    if (!variant && kind == bios::SlotKind::Logo && !holdsAwbm(slot) &&
        dialogs_.question(MessageTitle, awbmIntoEpaSlotQuestionText(language, imagePath)) !=
            Answer::Yes)
        return;

    bios::SlotPayload payload{file, bios::slotType(kind)};
    if (!variant)
        payload.newName = "AwardBmp.bmp";
    const bios::InsertResult result = bios::insertModule(image->bytes, payload);
    if (!result.ok()) {
        showError(insertFailureText(language, imagePath, result));
        return;
    }
    const auto output = writeNewImage(imagePath, result.image, *picturePath);
    if (!output)
        return;
    dialogs_.message(MessageTitle,
                     fittedText(language, *output, kind, outcome.made->simplification,
                                result.newPacked, result.room),
                     MessageIcon::Information);
    // What went into the image becomes the document: a logo as an import makes one, one undo
    // step; an AWBM picture shown read-only, as Load EPA shows one.
    takeLogoFromImage(*picturePath, {{kind, file, variant}}, bios::imageGeneration(image->bytes));
}

} // namespace logowerk
