// Saving the logo as an EPA file (SichEpa_Command, and Yes to the save question), and Save and
// Save as by the document's kind.

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {

void MainWorkflow::saveEpaClicked() {
    if (document_.canSave())
        saveEpa();
}

void MainWorkflow::saveClicked() {
    if (document_.holdsPicture())
        savePicture(false);
    else
        saveEpaClicked();
}

void MainWorkflow::saveAsClicked() {
    if (document_.holdsPicture())
        savePicture(true);
    else if (document_.hasLogo())
        saveEpa();
}

MainWorkflow::SaveOutcome MainWorkflow::saveEpa() {
    if (document_.epaName().empty() && !document_.modified())
        return SaveOutcome::NothingToSave;
    const Snapshot before = snapshot();
    if (document_.epaName().empty())
        document_.nameEpaFile(document_.defaultEpaName());

    const auto chosen =
        dialogs_.saveFile({epaFileFilter(controls_.language), 1, document_.epaName()});
    if (!namesAFile(chosen, "*.epa")) {
        // No file chosen for work that differs from its file: it stays as it was, with its
        // name and saveable. A logo equal to its file gives up the name, as nothing is lost.
        if (document_.unsaved()) {
            restore(before);
        } else {
            document_.nameEpaFile({});
            if (!chosen)
                controls_.epaNameAnzeige.clear();
        }
        return SaveOutcome::NoChoice;
    }

    // The short row count goes into the image only once the file is on disk, so that a
    // failed save leaves the logo exactly as it was.
    EpaImage written = document_.image();
    const std::vector<std::uint8_t> bytes = epaFileBytes(written, document_.variant());
    if (const io::IoError error = io::writeFileAtomically(*chosen, bytes)) {
        restore(before);
        showError(saveFailedText(controls_.language, *chosen, error));
        return SaveOutcome::Failed;
    }
    document_.saved(*chosen, written);
    return SaveOutcome::Saved;
}

} // namespace logowerk
