// make_cli_pages: fills logowerk-cli's man page and bash completion in from its option table
// at build time, so that an option is written once, in cli/option_table.cpp.
//   make_cli_pages man TEMPLATE OUTPUT         @OPTIONS command@ lines and @PROGRAM OPTIONS@
//   make_cli_pages completion TEMPLATE OUTPUT  @COMMANDS@, @PROGRAM_OPTIONS@, and the lines
//                                              @COMMAND_OPTIONS@ and @OPTION_VALUES@
// Both also put in @LOGOWERK_VERSION_TEXT@. A marker left over, or a command whose option list
// has no place in the page, is an error: the build stops rather than ship a page without it.
#include "cli/option_table.h"
#include "version.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace logowerk::cli {
namespace {

// text with each "-" written as roff's minus sign, as option names must be.
std::string roffMinus(std::string_view text) {
    std::string roff;
    for (const char c : text) {
        if (c == '-')
            roff += '\\';
        roff += c;
    }
    return roff;
}

// The value of an option in its man page tag: alternatives in bold, a name in italics.
std::string manualValue(const OptionRule& option) {
    if (!option.manualValue.empty())
        return std::string(option.manualValue);
    std::string value;
    if (option.value.find('|') == std::string_view::npos) {
        for (const char c : option.value)
            value += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        return "\\fI" + roffMinus(value) + "\\fR";
    }
    std::string_view rest = option.value;
    while (true) {
        const auto bar = rest.find('|');
        value += "\\fB" + roffMinus(rest.substr(0, bar)) + "\\fR";
        if (bar == std::string_view::npos)
            return value;
        value += " | ";
        rest = rest.substr(bar + 1);
    }
}

// One entry of a man page's list: the tag, then the paragraph.
std::string manualEntry(std::string_view name, const OptionRule* option, std::string_view text) {
    std::string entry = ".TP\n";
    if (option == nullptr || option->value.empty())
        entry += ".B " + roffMinus(name) + "\n";
    else
        entry += ".BR " + roffMinus(name) + " \" " + manualValue(*option) + "\"\n";
    return entry.append(text).append("\n");
}

// The list of command's options, indented under the command; empty when it has none.
std::string manualOptions(Command command) {
    std::string list;
    for (const OptionRule& option : optionRules())
        if (takes(option, command) && !option.manual.empty())
            list += manualEntry(option.name, &option, option.manual);
    return list.empty() ? list : ".RS\n" + list + ".RE\n";
}

std::string programManualOptions() {
    std::string list;
    for (const ProgramOptionRule& option : programOptionRules())
        list += manualEntry(option.name, nullptr, option.manual);
    return list;
}

// Each line of text that is one of lines' keys, replaced by its value (which ends its own
// lines). Throws when a key is not found exactly once.
std::string replaceLines(const std::string& text, const std::map<std::string, std::string>& lines) {
    std::map<std::string, int> found;
    std::string result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto replacement = lines.find(line);
        if (replacement == lines.end()) {
            result += line + '\n';
            continue;
        }
        ++found[line];
        result += replacement->second;
    }
    for (const auto& [marker, replacement] : lines)
        if (found[marker] != 1)
            throw std::runtime_error("the template has " + std::to_string(found[marker]) +
                                     " lines " + marker + ", not one");
    return result;
}

// text with every marker replaced by its value; throws when one is missing.
std::string replaceWords(std::string text, const std::map<std::string, std::string>& words) {
    for (const auto& [marker, value] : words) {
        const auto at = text.find(marker);
        if (at == std::string::npos)
            throw std::runtime_error("the template has no " + marker);
        for (auto next = at; next != std::string::npos; next = text.find(marker, next + 1))
            text.replace(next, marker.size(), value);
    }
    return text;
}

std::string manPage(const std::string& page) {
    std::map<std::string, std::string> lines{{"@PROGRAM OPTIONS@", programManualOptions()}};
    for (const CommandRule& command : commandRules())
        lines["@OPTIONS " + std::string(command.name) + "@"] = manualOptions(command.command);
    return replaceWords(replaceLines(page, lines), {{"@LOGOWERK_VERSION_TEXT@", VersionText}});
}

// The names of the options of command that satisfy which, a blank between them.
template <typename Which> std::string optionNames(Command command, Which which) {
    std::string names;
    for (const OptionRule& option : optionRules())
        if (takes(option, command) && which(option))
            names += (names.empty() ? "" : " ") + std::string(option.name);
    return names;
}

// The case arms that set the options of each command and those that take a value.
std::string commandOptionArms() {
    std::string arms;
    for (const CommandRule& command : commandRules()) {
        const std::string all =
            optionNames(command.command, [](const OptionRule&) { return true; });
        if (all.empty())
            continue;
        const std::string valued = optionNames(
            command.command, [](const OptionRule& option) { return !option.value.empty(); });
        arms += "        " + std::string(command.name) + ") options=\"" + all +
                "\" value_options=\"" + valued + "\" ;;\n";
    }
    return arms;
}

// The case arms, by "command:option", that offer the words or folders an option takes.
std::string optionValueArms() {
    std::string arms;
    for (const OptionRule& option : optionRules()) {
        if (option.completions.empty() && !option.completesFolders)
            continue;
        std::string pattern;
        for (const CommandRule& command : commandRules())
            if (takes(option, command.command))
                pattern += (pattern.empty() ? "" : " | ") + std::string(command.name) + ":" +
                           std::string(option.name);
        if (option.completesFolders)
            arms += "            " + pattern +
                    ")\n"
                    "                compopt -o filenames 2>/dev/null\n"
                    "                mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
                    "                ;;\n";
        else
            arms += "            " + pattern + ") COMPREPLY=($(compgen -W \"" +
                    std::string(option.completions) + "\" -- \"$cur\")) ;;\n";
    }
    return arms;
}

std::string completionScript(const std::string& script) {
    std::string commands;
    for (const CommandRule& command : commandRules())
        commands += (commands.empty() ? "" : " ") + std::string(command.name);
    std::string programOptions;
    for (const ProgramOptionRule& option : programOptionRules())
        programOptions += (programOptions.empty() ? "" : " ") + std::string(option.name);
    const std::string filled = replaceLines(script, {{"@COMMAND_OPTIONS@", commandOptionArms()},
                                                     {"@OPTION_VALUES@", optionValueArms()}});
    return replaceWords(filled, {{"@COMMANDS@", commands}, {"@PROGRAM_OPTIONS@", programOptions}});
}

} // namespace
} // namespace logowerk::cli

namespace {

// The first marker left in page: "@", a capital letter, capitals, "_" or blanks, "@"; empty
// when there is none. Written out rather than as a regular expression, which GCC's warnings
// trip over in the sanitizer build.
std::string leftoverMarker(const std::string& page) {
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t at = page.find('@'); at != std::string::npos; at = page.find('@', at + 1)) {
        std::size_t end = at + 1;
        if (end >= page.size() || !capital(page[end]))
            continue;
        while (end < page.size() && (capital(page[end]) || page[end] == '_' || page[end] == ' '))
            ++end;
        if (end < page.size() && page[end] == '@')
            return page.substr(at, end + 1 - at);
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "man" && kind != "completion") {
        std::cerr << "usage: make_cli_pages man|completion TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in) {
        std::cerr << "make_cli_pages: cannot read " << argv[2] << '\n';
        return 1;
    }
    try {
        const std::string filled =
            kind == "man" ? logowerk::cli::manPage(page) : logowerk::cli::completionScript(page);
        if (const std::string marker = leftoverMarker(filled); !marker.empty())
            throw std::runtime_error("the marker " + marker + " is left over");
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << filled;
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "make_cli_pages: " << argv[2] << ": " << e.what() << '\n';
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
