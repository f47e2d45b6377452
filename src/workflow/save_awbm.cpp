// Saving an AWBM picture with its palette: to its own file, or where the user chooses.

#include "awbm/awbm_format.h"
#include "io/file_io.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {

std::string MainWorkflow::pictureName() const {
    return document_.awbmName().empty() ? std::string("logo.awbm") : document_.awbmName();
}

MainWorkflow::SaveOutcome MainWorkflow::savePicture(bool chooseName) {
    const auto& picture = document_.awbmPicture();
    if (!picture)
        return SaveOutcome::NothingToSave;
    std::string path = document_.awbmName();
    if (chooseName || path.empty()) {
        const auto chosen = dialogs_.saveFile(
            {awbmFileFilter(controls_.language), 1, pictureName(),
             fileDialogTitle(controls_.language, FileDialogPurpose::SaveAwbmPicture)});
        if (!namesAFile(chosen))
            return SaveOutcome::NoChoice;
        path = *chosen;
    }
    // The document's pictures are always writable: they were read from a file, and a drawing
    // tool or the palette gives them only values and entries their depth has.
    const std::vector<std::uint8_t> bytes = awbm::awbmFileBytes(*picture);
    if (const io::IoError error = io::writeFileAtomically(path, bytes)) {
        showError(saveFailedText(controls_.language, path, error));
        return SaveOutcome::Failed;
    }
    document_.savedAwbm(path);
    return SaveOutcome::Saved;
}

} // namespace logowerk
