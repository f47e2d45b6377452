// Saving the logo as an EPA file (SichEpa_Command, and Yes to the save question).

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {

void MainWorkflow::saveEpaClicked() {
    if (controls_.sichEpaEnabled)
        saveEpa();
}

MainWorkflow::SaveOutcome MainWorkflow::saveEpa() {
    if (currentEpaName_.empty() && !logoModified_)
        return SaveOutcome::NothingToSave;
    const Snapshot before = snapshot();
    if (currentEpaName_.empty())
        currentEpaName_ = defaultEpaName(currentBmpName_);

    const auto chosen = dialogs_.saveFile({epaFileFilter(controls_.language), 1, currentEpaName_});
    if (!chosen) {
        currentEpaName_.clear();
        controls_.epaNameAnzeige.clear();
        controls_.sichEpaEnabled = false;
        return SaveOutcome::NoChoice;
    }
    if (chosen->empty() || *chosen == "*.epa") {
        currentEpaName_.clear();
        return SaveOutcome::NoChoice;
    }
    currentEpaName_ = *chosen;

    // The short row count goes into the image only once the file is on disk, so that a
    // failed save leaves the logo exactly as it was.
    EpaImage written = epaImage_;
    const std::vector<std::uint8_t> bytes = epaFileBytes(written, logoVariant_);
    if (const io::IoError error = io::writeFileAtomically(*chosen, bytes)) {
        restore(before);
        showError(saveFailedText(controls_.language, *chosen, error));
        return SaveOutcome::Failed;
    }
    epaImage_ = written;
    logoModified_ = false;
    controls_.sichEpaEnabled = false;
    return SaveOutcome::Saved;
}

} // namespace logowerk
