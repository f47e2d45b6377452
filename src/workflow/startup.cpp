// Start-up: the command line, the file association and the stored settings.

#include "workflow/command_line.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/settings_values.h"

#include <array>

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

namespace {

// Each stored setting and the state of the control that it keeps.
struct SettingControl {
    const StoredSetting& setting;
    bool (*get)(const Controls&);
    void (*set)(Controls&, bool);
};

const std::array<SettingControl, 4> SettingControls{{
    {BackupSetting, [](const Controls& c) { return c.backupChecked; },
     [](Controls& c, bool on) { c.backupChecked = on; }},
    {LanguageSetting, [](const Controls& c) { return c.language == Language::German; },
     [](Controls& c, bool on) { c.language = on ? Language::German : Language::English; }},
    {MessagesSetting, [](const Controls& c) { return c.saveChecked; },
     [](Controls& c, bool on) { c.saveChecked = on; }},
    {NegativeSetting, [](const Controls& c) { return c.inversChecked; },
     [](Controls& c, bool on) { c.inversChecked = on; }},
}};

} // namespace

void MainWorkflow::writeFirstRunSettings() {
    for (const SettingControl& control : SettingControls)
        control.set(controls_, control.setting.firstRun);
    // Failures are not checked: the controls keep these states for this run either way.
    writeSettings();
}

void MainWorkflow::writeSettings() {
    for (const SettingControl& control : SettingControls)
        settings_.write(control.setting.name, settingText(control.get(controls_)));
}

void MainWorkflow::applySettings() {
    // A value that is missing, unreadable or not a number gives its first-run state.
    for (const SettingControl& control : SettingControls)
        control.set(controls_, settingState(control.setting, settings_.read(control.setting.name)));
}

} // namespace logowerk
