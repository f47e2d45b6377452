// Leaving through Ende_Command (the save question, then the settings stored) and through
// the close box (the question only where work would be lost).

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/settings_values.h"

namespace logowerk {

std::string MainWorkflow::nameAtExit() const {
    if (document_.holdsPicture())
        return pictureName();
    // A made logo is named by the default EPA name while a path to make it from is known.
    if (document_.hasNameSource() && document_.modified())
        return document_.defaultEpaName();
    return document_.epaName();
}

bool MainWorkflow::exitClicked() {
    const bool pictureUnsaved = document_.holdsPicture() && document_.unsaved();
    if ((document_.canSave() || pictureUnsaved) && controls_.saveChecked) {
        // Cancel, or a save that was cancelled or failed (its error shown), keeps the
        // program and the logo as they were: ending would lose the work.
        if (!goesOn(askToSave(nameAtExit())))
            return false;
    }
    // Results are not checked: the store keeps its former values when it cannot be written.
    writeSettings();
    ending_ = true;
    return true;
}

bool MainWorkflow::closeBoxClicked() {
    // The close box stores no settings; it asks only where work would be lost.
    if (ending_ || !controls_.saveChecked || !document_.unsaved())
        return true;
    return goesOn(askToSave(nameAtExit()));
}

} // namespace logowerk
