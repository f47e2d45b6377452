// Pictures from outside the window: "Import picture...", paste, and files dropped on it.

#include "workflow/picture_import.h"

#include "import/picture_limits.h"
#include "workflow/dropped_file.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/picture_import_texts.h"

namespace logowerk {

void MainWorkflow::importPictureClicked() {
    // No to the save question: the logo stays as it is until the import's OK replaces it.
    if (pictureImport_ == nullptr || !goesOn(askBeforeReplacing()))
        return;
    const auto chosen = dialogs_.openFile(
        {pictureFileFilter(controls_.language, pictureImport_->picturePatterns()), 1, "",
         fileDialogTitle(controls_.language, FileDialogPurpose::ChoosePicture)});
    if (namesAFile(chosen))
        importPictureFile(*chosen);
}

void MainWorkflow::pastePictureClicked() {
    if (pictureImport_ == nullptr)
        return;
    if (!pictureImport_->clipboardHasPicture()) {
        dialogs_.message(MessageTitle, pictureImportTexts(controls_.language).noClipboardPicture,
                         MessageIcon::Information);
        return;
    }
    if (goesOn(askBeforeReplacing()))
        finishImport(pictureImport_->importClipboardPicture(controls_.language), "");
}

void MainWorkflow::fileDropped(const std::string& path) {
    switch (droppedFileKind(path)) {
    case DroppedFile::Awbm:
    case DroppedFile::Epa:
        openEpaPath(path);
        return;
    case DroppedFile::Bitmap:
        if (leaveLogoForBitmap() != Leave::Cancelled)
            loadChosenBitmap(path);
        return;
    case DroppedFile::Other:
        if (biosImageDropped(path))
            return;
        break;
    case DroppedFile::Picture:
        break;
    }
    // Anything but a regular file goes on to the import too, which names what is wrong with it.
    if (pictureImport_ != nullptr && goesOn(askBeforeReplacing()))
        importPictureFile(path);
}

void MainWorkflow::importPictureFile(const std::string& path) {
    const io::ReadResult read = io::readFile(path, MaxPictureFileSize + 1);
    if (read.error) {
        showError(readFailedText(controls_.language, path, read.error));
        return;
    }
    if (read.bytes.size() > MaxPictureFileSize) {
        showError(pictureFileTooLargeText(controls_.language, path, MaxPictureFileSize));
        return;
    }
    finishImport(pictureImport_->importPicture(read.bytes, controls_.language), path);
}

void MainWorkflow::finishImport(const PictureImportOutcome& outcome, const std::string& path) {
    if (outcome.refusal) {
        showError(pictureRefusedText(controls_.language, path, *outcome.refusal));
        return;
    }
    if (outcome.logo)
        adoptLogo(outcome.logo->image, outcome.logo->variant, path.empty() ? "logo" : path);
    if (outcome.awbmFile)
        saveMadeAwbm(*outcome.awbmFile, path);
}

void MainWorkflow::saveMadeAwbm(const std::vector<std::uint8_t>& file, const std::string& source) {
    const std::string offered = io::withExtension(source.empty() ? "logo" : source, ".awbm");
    const auto chosen = dialogs_.saveFile(
        {awbmFileFilter(controls_.language), 1, offered,
         fileDialogTitle(controls_.language, FileDialogPurpose::SaveAwbmPicture)});
    if (!namesAFile(chosen))
        return;
    // The dialog replaces without asking: the picture it was made from is never replaced.
    if (!source.empty() && io::sameFile(*chosen, source)) {
        showError(madeAwbmOverPictureText(controls_.language, *chosen));
        return;
    }
    if (const io::IoError error = io::writeFileAtomically(*chosen, file)) {
        showError(saveFailedText(controls_.language, *chosen, error));
        return;
    }
    // The save question came before the import: the logo gives way to the picture, as when the
    // picture is opened with Load EPA.
    giveWayToAwbmPicture();
    showAwbmFile(*chosen, io::fileInfo(*chosen));
}

} // namespace logowerk
