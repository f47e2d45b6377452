#pragma once
// The four stored settings: their names, their states on the first run, and how their texts
// read as states.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace logowerk {

// One stored setting: the state of its control is stored as "1" (on) or "0" (off).
struct StoredSetting {
    const char* name;
    bool firstRun; // the state on the first run, and for a stored text that is no number
    bool other;    // the state for a number other than 0 and 1
};

inline constexpr StoredSetting BackupSetting{"sichern", true, true};
inline constexpr StoredSetting LanguageSetting{"sprache", false, false}; // on: German
inline constexpr StoredSetting MessagesSetting{"meldung", true, false};
inline constexpr StoredSetting NegativeSetting{"negativ", false, false};

// The order in which they are written and read.
inline constexpr std::array<const StoredSetting*, 4> StoredSettings{
    &BackupSetting, &LanguageSetting, &MessagesSetting, &NegativeSetting};

enum class SettingNumber { Zero, One, Other };

// A stored text read as a decimal number: an optional sign and at least one digit, nothing
// else (no blanks). Leading zeros do not count ("01" is One); any other value, however
// large, is Other. nullopt when the text is not a number.
std::optional<SettingNumber> parseSettingNumber(std::string_view text);

// The state a stored text gives setting: 0 off, 1 on, another number setting.other, and a
// missing text or one that is no number setting.firstRun.
[[nodiscard]] bool settingState(const StoredSetting& setting,
                                const std::optional<std::string>& text);

// "1" or "0", the text a check box or the language is stored as.
constexpr const char* settingText(bool on) {
    return on ? "1" : "0";
}

} // namespace logowerk
