#pragma once
// The file named on the command line.

#include <optional>
#include <string>

namespace logowerk {

// Blanks trimmed from both ends; then a double quote that is the first character is removed,
// and then a double quote that is the first quote left and the last character. No other quote
// is touched. nullopt when nothing is left, before or after the unquoting.
std::optional<std::string> parseCommandLine(const std::string& commandLine);

} // namespace logowerk
