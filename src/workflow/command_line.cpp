#include "workflow/command_line.h"

namespace logowerk {

std::optional<std::string> parseCommandLine(const std::string& commandLine) {
    const auto first = commandLine.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = commandLine.find_last_not_of(' ');
    std::string text = commandLine.substr(first, last - first + 1);
    if (text.find('"') == 0)
        text.erase(0, 1);
    const auto quote = text.find('"');
    if (quote != std::string::npos && quote + 1 == text.size())
        text.pop_back();
    // Two quotes and nothing else name no file; opening "" must never be tried.
    if (text.empty())
        return std::nullopt;
    return text;
}

} // namespace logowerk
