// Leaving through Ende_Command: the save question, then the settings stored.

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/settings_values.h"

namespace logowerk {

void MainWorkflow::exitClicked() {
    if (document_.canSave() && controls_.saveChecked) {
        if (document_.hasNameSource() && document_.modified())
            document_.nameEpaFile(document_.defaultEpaName());
        // The exit goes on whatever the save ends with; a failed save has shown its error.
        if (dialogs_.question(MessageTitle, saveQuestionText(controls_.language,
                                                             document_.epaName())) == Answer::Yes)
            saveEpa();
    }
    // Results are not checked: the store keeps its former values when it cannot be written.
    settings_.write(SettingBackup, settingText(controls_.backupChecked));
    settings_.write(SettingLanguage, settingText(controls_.language == Language::German));
    settings_.write(SettingMessages, settingText(controls_.saveChecked));
    settings_.write(SettingNegative, settingText(controls_.inversChecked));
}

} // namespace logowerk
