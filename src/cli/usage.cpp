/*
 * Composes the help text from the command and option tables, so a rule with a help text added
 * there shows up without an edit here. The fixed introduction comes first, then each command with
 * the options it takes, then the program-wide options and the notes.
 */
#include "cli/usage.h"

#include "cli/option_table.h"

namespace logowerk::cli {
namespace {

constexpr std::string_view Introduction =
    R"(Usage: logowerk-cli COMMAND [OPTIONS] OPERANDS...
Converts, renders and inspects the boot logos of Award BIOS PCs of the 4.51PG, 6.0
and 6.00PG generations (EPA logos and AWBM pictures), and puts them, or any
picture, into BIOS images. Tall EPA logos are 136 x 126 pixels (EPA 2367 bytes,
bitmap 2582 bytes), short ones 136 x 84 (EPA 1602 bytes, bitmap 1742 bytes);
they are recognised by their size.

Commands:
)";

// Starts with a line break, which puts a blank line between the last option and these notes.
constexpr std::string_view Notes =
    R"(
With --output-dir, each INPUT is written into DIR under its own name with the
extension .EPA, .bmp or .png; a file that fails is reported and the others are
still converted. No output is written over an input of the batch, nor twice
over one file, also through links: such an input is reported instead.
Options may stand before, between or after the operands, as --name VALUE or
--name=VALUE; -- ends the options. Outputs are written whole or not at all.
Exit status: 0 success, 1 rejected input or failed reading or writing, 2 usage error.
)";

constexpr std::size_t CommandIndent = 2;
constexpr std::size_t DetailIndent = 6; // a command's description and options
constexpr std::size_t HelpColumn = 28;  // where an option's help begins

// Each line of lines, '\n' between them, indented by indent.
void appendLines(std::string& text, std::size_t indent, std::string_view lines) {
    // Empty input adds nothing, and a final '\n' adds no extra line: "a\nb\n" and "a\nb" both give
    // two lines.
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        text.append(indent, ' ').append(lines.substr(0, end)).append("\n");
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
}

// An option's name and value, its help in the help column: beside them where they leave two
// blanks before it, else on the lines below.
void appendOption(std::string& text, std::size_t indent, std::string_view name,
                  std::string_view value, std::string_view help) {
    std::string tag(indent, ' ');
    tag.append(name);
    if (!value.empty())
        tag.append(" ").append(value);
    text.append(tag);
    // A tag of 26 characters still leaves two blanks before column 28 and shares its line; one of
    // 27 sends the help below. Past this check the padding subtraction cannot wrap below zero.
    if (tag.size() + 2 > HelpColumn) {
        text.append("\n");
        appendLines(text, HelpColumn, help);
        return;
    }
    text.append(HelpColumn - tag.size(), ' ');
    const auto end = help.find('\n');
    text.append(help.substr(0, end)).append("\n");
    if (end != std::string_view::npos)
        appendLines(text, HelpColumn, help.substr(end + 1));
}

std::string composedUsage() {
    std::string text(Introduction);
    for (const CommandRule& command : commandRules()) {
        appendLines(text, CommandIndent, command.synopsis);
        appendLines(text, DetailIndent, command.description);
        // An empty help text keeps an option out of the listing even though the command takes it.
        for (const OptionRule& option : optionRules())
            if (takes(option, command.command) && !option.help.empty())
                appendOption(text, DetailIndent, option.name, option.value, option.help);
    }
    for (const ProgramOptionRule& option : programOptionRules())
        appendOption(text, CommandIndent, option.name, {}, option.help);
    text.append(Notes);
    return text;
}

} // namespace

const std::string& usageText() {
    // Initialised once, even with concurrent first calls, and the returned reference stays valid
    // until the program exits.
    static const std::string text = composedUsage();
    return text;
}

} // namespace logowerk::cli
