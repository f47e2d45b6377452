/*
 * Turns stored setting texts into on or off by comparing characters, never converting them to an
 * integer, so a number of any length cannot overflow.
 */
#include "workflow/settings_values.h"

namespace logowerk {

std::optional<SettingNumber> parseSettingNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // An empty text or a second sign, as in "+-1", ends as no number.
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    const auto significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos)
        return SettingNumber::Zero; // "-0" is zero too
    // "001" leaves "1" and is One; "10" and "-1" are Other.
    if (!negative && text.substr(significant) == "1")
        return SettingNumber::One;
    return SettingNumber::Other;
}

bool settingState(const StoredSetting& setting, const std::optional<std::string>& text) {
    const auto number = text ? parseSettingNumber(*text) : std::nullopt;
    // Missing and malformed texts meet here.
    if (!number)
        return setting.firstRun;
    return *number == SettingNumber::One || (*number == SettingNumber::Other && setting.other);
}

} // namespace logowerk
