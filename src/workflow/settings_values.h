#pragma once
// The four stored settings: their names, and how their texts read as numbers.

#include <array>
#include <optional>
#include <string_view>

namespace logowerk {

inline constexpr const char* SettingBackup = "sichern";
inline constexpr const char* SettingLanguage = "sprache";
inline constexpr const char* SettingMessages = "meldung";
inline constexpr const char* SettingNegative = "negativ";
// The order in which they are written and read.
inline constexpr std::array<const char*, 4> SettingNames{SettingBackup, SettingLanguage,
                                                         SettingMessages, SettingNegative};

enum class SettingNumber { Zero, One, Other };

// A stored text read as a decimal number: an optional sign and at least one digit, nothing
// else (no blanks). Leading zeros do not count ("01" is One); any other value, however
// large, is Other. nullopt when the text is not a number.
std::optional<SettingNumber> parseSettingNumber(std::string_view text);

// "1" or "0", the text a check box or the language is stored as.
constexpr const char* settingText(bool on) {
    return on ? "1" : "0";
}

} // namespace logowerk
