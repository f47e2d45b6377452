/*
 * Takes the text of a desktop entry to the arguments of a command in four separate steps: find the
 * raw value, resolve its string escapes, split it into arguments, expand the field codes of each.
 * The order matters, because backslashes are read twice. A value written as "a\\$b" with its
 * quotes becomes "a\$b" after unescaping, and the splitter then yields a$b. Field codes come last,
 * so a substituted path with spaces stays one argument. The functions share no state and do not
 * call one another.
 */
#include "desktop_exec.h"

namespace logowerk::testing {

std::optional<std::string> desktopFileValue(std::string_view text, std::string_view group,
                                            std::string_view key) {
    const std::string header = "[" + std::string(group) + "]";
    bool inGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves text empty, which ends the loop after that line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[')) {
            // The whole line must match, so a header with trailing blanks does not open the group.
            // Any other header closes it.
            inGroup = line == header;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        std::string_view name = line.substr(0, equals);
        while (name.ends_with(' '))
            name.remove_suffix(1);
        if (name != key)
            continue;
        std::string_view value = line.substr(equals + 1);
        while (value.starts_with(' '))
            value.remove_prefix(1);
        return std::string(value);
    }
    return std::nullopt;
}

std::string unescapeDesktopValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        if (next == 's')
            out += ' ';
        else if (next == 'n')
            out += '\n';
        else if (next == 't')
            out += '\t';
        else if (next == 'r')
            out += '\r';
        else if (next == '\\')
            out += '\\';
        else
            out += std::string("\\") + next;
    }
    return out;
}

std::optional<std::vector<std::string>> splitExec(std::string_view line) {
    // The percent sign is not in this list, so field codes pass through unquoted.
    const std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    const std::string_view escapable = "\"`$\\";
    std::vector<std::string> args;
    std::string current;
    // Tells an empty argument from no argument: an opening quote sets it, so "" yields one empty
    // string, while a run of spaces yields nothing.
    bool inArg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\') {
                if (i + 1 == line.size() || escapable.find(line[i + 1]) == std::string_view::npos)
                    return std::nullopt;
                current += line[++i];
            } else {
                current += c;
            }
        } else if (c == ' ') {
            if (inArg)
                args.push_back(current);
            current.clear();
            inArg = false;
        } else if (c == '"') {
            quoted = true;
            inArg = true;
        } else if (reserved.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArg)
        args.push_back(current);
    return args;
}

std::string expandFieldCodes(std::string_view argument, const std::map<char, std::string>& codes) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A lone percent sign at the end is kept as it stands.
        if (argument[i] == '%' && i + 1 < argument.size()) {
            const char code = argument[++i];
            if (code == '%') {
                out += '%';
            } else if (const auto found = codes.find(code); found != codes.end()) {
                // The inserted text is not scanned again, so a percent sign inside a file name
                // survives.
                out += found->second;
            }
            continue;
        }
        out += argument[i];
    }
    return out;
}

} // namespace logowerk::testing
