#pragma once
// An independent reading of the Exec key of desktop and thumbnailer entries, as the Desktop
// Entry specification gives it and a launcher or file manager reads it: the value's string
// escapes, the splitting into arguments with its quoting rules, then the field codes.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk::testing {

// The value of key in the [group] of a desktop-entry file's text, as written (escapes kept);
// nullopt when the group or the key is missing.
std::optional<std::string> desktopFileValue(std::string_view text, std::string_view group,
                                            std::string_view key);

// The string escapes of a value: \s \n \t \r \\ (others are left alone).
std::string unescapeDesktopValue(std::string_view value);

// Splits an unescaped command line into arguments. Inside double quotes a backslash may only
// escape a double quote, a backquote, a dollar sign or a backslash; outside them a reserved
// character is an error. nullopt when the line breaks a rule.
std::optional<std::vector<std::string>> splitExec(std::string_view line);

// One argument with its field codes expanded: "%%" is a literal "%", a code in codes stands
// for its value, and any other code stands for nothing.
std::string expandFieldCodes(std::string_view argument, const std::map<char, std::string>& codes);

} // namespace logowerk::testing
