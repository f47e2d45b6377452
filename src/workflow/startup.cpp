// Start-up: the command line, the file association and the stored settings.

#include "workflow/command_line.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/settings_values.h"

namespace logowerk {

void MainWorkflow::startUp(const std::string& commandLine) {
    if (const auto file = parseCommandLine(commandLine)) {
        commandLineFile_ = *file;
        document_.nameEpaFile(*file);
        commandLinePending_ = true;
    } else {
        commandLinePending_ = false;
    }

    for (AssociationStep step : {AssociationStep::MimeType, AssociationStep::DefaultApplication,
                                 AssociationStep::DesktopEntry})
        if (!association_.write(step))
            dialogs_.message(MessageTitle, registrationErrorText(step), MessageIcon::None);

    if (settings_.exists())
        applySettings();
    else
        writeFirstRunSettings();

    document_.setVariant(LogoVariant::Tall);
    grid_ = Grid::Shown;
}

void MainWorkflow::writeFirstRunSettings() {
    // Failures are not checked: the controls keep these states for this run either way.
    controls_.backupChecked = true;
    settings_.write(SettingBackup, settingText(true));
    controls_.language = Language::English;
    settings_.write(SettingLanguage, settingText(false));
    controls_.saveChecked = true;
    settings_.write(SettingMessages, settingText(true));
    controls_.inversChecked = false;
    settings_.write(SettingNegative, settingText(false));
}

void MainWorkflow::applySettings() {
    // A value that is missing, unreadable or not a number gives its first-run state.
    const auto number = [this](const char* name) -> std::optional<SettingNumber> {
        const auto text = settings_.read(name);
        return text ? parseSettingNumber(*text) : std::nullopt;
    };
    const auto backup = number(SettingBackup);
    controls_.backupChecked = backup != SettingNumber::Zero;
    const auto language = number(SettingLanguage);
    controls_.language = language == SettingNumber::One ? Language::German : Language::English;
    const auto messages = number(SettingMessages);
    controls_.saveChecked = !messages || *messages == SettingNumber::One;
    const auto negative = number(SettingNegative);
    controls_.inversChecked = negative == SettingNumber::One;
}

} // namespace logowerk
