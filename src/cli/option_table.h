#pragma once
// The commands and options of logowerk-cli, each written once: the parser reads its options
// from here, and the usage, the man page's option lists and the shell completion are made
// from the same rows (the latter two at build time, by make_cli_pages).

#include "cli/options.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace logowerk::cli {

// One command: its name, how many operands it takes, and its part of the usage.
struct CommandRule {
    std::string_view name;
    Command command;
    std::size_t minOperands;
    std::size_t maxOperands;
    std::string_view operandNames; // for the message when operands are missing
    std::string_view synopsis;     // the usage's lines of its forms, '\n' between them
    std::string_view description;  // the usage's lines under them, '\n' between them
};

// Commands as a set of bits, for an option that several commands take.
using CommandSet = std::uint32_t;

[[nodiscard]] constexpr CommandSet commandBit(Command command) {
    return CommandSet{1} << static_cast<unsigned>(command);
}

// What parsing has seen beyond the values of the options, for the checks between options.
struct SeenOptions {
    bool threshold = false;
    bool gap = false;
    bool size = false;
    bool blackBackground = false;
    bool colors = false;
    const char* awbmOnly = nullptr; // the first option given that only --awbm takes
    std::string_view conversion;    // insert: the first option given that converts a picture
};

// Sets one option in the options of its command; returns an error text, empty when the value
// was good.
using ApplyOption = std::string (*)(Options&, SeenOptions&, std::string_view value);

// One option of one or more commands.
struct OptionRule {
    CommandSet commands = 0;
    std::string_view name = {}; // "--scale"
    // The value as the usage names it ("N", "contain|cover|stretch"); empty for an option
    // that takes none.
    std::string_view value = {};
    // The usage's help lines, '\n' between them; empty for an option that the command's
    // synopsis and the notes after the commands describe (--output-dir).
    std::string_view help = {};
    // The man page's paragraph (roff); empty where help is.
    std::string_view manual = {};
    // The value in the man page's tag (roff), where it is not value itself: alternatives in
    // bold, a single name in italics and in lower case.
    std::string_view manualValue = {};
    std::string_view completions = {}; // the words the shell offers for the value
    bool completesFolders = false;     // the shell offers folders for the value instead
    ApplyOption apply = nullptr;
};

// An option of the program itself, given in place of a command.
struct ProgramOptionRule {
    std::string_view name;
    Command command;
    std::string_view help = {};
    std::string_view manual;
};

// Every command, in the order of the usage.
[[nodiscard]] std::span<const CommandRule> commandRules();

// Every option, in the order of the usage.
[[nodiscard]] std::span<const OptionRule> optionRules();

// --help and --version.
[[nodiscard]] std::span<const ProgramOptionRule> programOptionRules();

// The rule of command, which every Command but Help and Version has; nullptr for those.
[[nodiscard]] const CommandRule* commandRule(Command command);

// The option name of command, or nullptr when command takes none of that name.
[[nodiscard]] const OptionRule* optionRule(Command command, std::string_view name);

// Whether command takes the option.
[[nodiscard]] constexpr bool takes(const OptionRule& option, Command command) {
    return (option.commands & commandBit(command)) != 0;
}

} // namespace logowerk::cli
