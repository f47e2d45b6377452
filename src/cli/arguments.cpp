/*
 * Turns the argument strings into one command's options or a single error text. The command word
 * picks a rule and its default options; a loop then applies each option through the option table
 * and collects the operands. SeenOptions records what was given, for checks that the option values
 * alone cannot decide. Only after the loop are operands counted and stored and conflicts between
 * options tested, so the order of options and operands on the command line does not matter to
 * those checks.
 */
#include "cli/arguments.h"

#include "cli/option_table.h"
#include "cli/printable.h"

#include <algorithm>
#include <string_view>

namespace logowerk::cli {
namespace {

// True for the commands that convert a batch of files into a folder.
bool takesBatches(Command command) {
    // The option table decides, so a command that gains --output-dir there gets the batch hint
    // without a change here.
    return optionRule(command, "--output-dir") != nullptr;
}

// Lower-case ASCII copy, for the case-blind extension test.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // Only A to Z change, independent of the locale; bytes of non-ASCII names pass through as they
    // are.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// One INPUT and OUTPUT, or with --output-dir every operand an INPUT.
void takeFiles(FileOperands& files, std::vector<std::string>& operands) {
    if (!files.outputDir.empty()) {
        files.inputs = std::move(operands);
        return;
    }
    // Both indexes rely on the operand count having been checked in parseArguments.
    files.input = operands[0];
    files.output = operands[1];
}

std::string finishRender(RenderOptions& render, const SeenOptions& seen) {
    if (render.post && (render.grid || seen.gap))
        return "--post draws the screen as the board shows it, which has no grid; leave out " +
               std::string(render.grid ? "--grid" : "--gap");
    if (render.bios && !render.post)
        return "--bios names the board whose POST screen is drawn; add --post";
    return {};
}

// OUTPUT is optional: with one operand, output keeps its default. The checks run in order and the
// first conflict is the one reported, so --list with both --index and --slot complains about
// --index.
std::string finishExtract(ExtractOptions& extract, const std::vector<std::string>& operands) {
    extract.image = operands[0];
    if (operands.size() == 2) {
        if (extract.list)
            return "extract --list writes nothing; leave out OUTPUT";
        extract.output = operands[1];
    }
    if (extract.list && extract.index)
        return "extract --list lists every logo; leave out --index";
    if (extract.list && extract.slot)
        return "extract --list lists every logo; leave out --slot";
    if (extract.index && extract.slot)
        return "--slot names one logo already; leave out --index";
    if (extract.json && !extract.list)
        return "--json prints the list as one JSON object; add --list";
    return {};
}

// The first option given of those that make a logo of the board's text cells; nullptr for none.
const char* logoOnlyOption(const ImportChoices& choices, const SeenOptions& seen) {
    // The order of this chain decides, not that of the command line: "--mono --short" yields
    // "--short".
    return choices.shortLogo      ? "--short"
           : seen.threshold       ? "--threshold"
           : choices.invert       ? "--invert"
           : choices.mono         ? "--mono"
           : seen.blackBackground ? "--black-background"
                                  : nullptr;
}

// The options of the board's text logos make no sense for a picture of colours.
std::string logoOptionForAwbm(const char* logoOnly) {
    // The argument must not be null; callers ask logoOnlyOption first and come here only with a
    // name.
    if (std::string_view(logoOnly) == "--black-background")
        return "--black-background applies to EPA logos; an AWBM picture keeps its colours";
    if (std::string_view(logoOnly) == "--short")
        return "--short applies to EPA logos and bitmaps; an AWBM picture's size is given by "
               "--size";
    return std::string(logoOnly) +
           " applies to EPA logos and bitmaps; an AWBM picture keeps its colours";
}

// What a threshold or an inversion means for a logo of coloured cells, as import takes them.
std::string finishLogoPattern(ImportChoices& choices, const SeenOptions& seen) {
    if (choices.dither && seen.threshold)
        return "--dither and --threshold exclude each other; give one of them";
    // A threshold or an inversion chooses the pattern by luminance, which is the pattern
    // over black: the logo keeps the look these options have always given it.
    if (seen.threshold || choices.invert)
        choices.blackBackground = true;
    return {};
}

// Insert's options for a picture: which kind they name (never both), the rest as import takes
// them; the target itself waits for the slot.
std::string finishInsert(InsertOptions& insert, const SeenOptions& seen) {
    PictureOptionsGiven& given = insert.given;
    given.first = seen.conversion;
    given.size = seen.size;
    given.colors = seen.colors;
    // Giving --size or --colors is enough to mean an AWBM picture here, whereas import demands
    // --awbm beside them.
    given.awbm = insert.choices.target == ImportTarget::Awbm || seen.size || seen.colors;
    const char* logoOnly = logoOnlyOption(insert.choices, seen);
    given.epa = logoOnly != nullptr;
    // Must precede finishLogoPattern, which changes the choices as for a text logo.
    if (given.epa && given.awbm)
        return logoOptionForAwbm(logoOnly);
    return finishLogoPattern(insert.choices, seen);
}

std::string finishImport(ImportOptions& import, const SeenOptions& seen) {
    ImportChoices& choices = import.choices;
    // The target is settled by --awbm or else by OUTPUT's ending, so this branch returns before
    // the ending is looked at.
    if (choices.target == ImportTarget::Awbm) { // only --awbm sets it before this
        if (const char* logoOnly = logoOnlyOption(choices, seen))
            return logoOptionForAwbm(logoOnly);
        if (choices.fullScreen && seen.size)
            return "--full-screen makes a picture of 640 x 480 for the full-screen slot; "
                   "leave out --size";
        // The value is tested, not whether the option was given, so --full-screen with --colors 16
        // passes.
        if (choices.fullScreen && choices.awbmColors != 16)
            return "--full-screen makes a picture of 16 colours for the full-screen slot; "
                   "leave out --colors 256";
        return {};
    }
    if (seen.awbmOnly)
        return std::string(seen.awbmOnly) + " applies to AWBM pictures; add --awbm";
    // Only the copy is lowered, for the test; "Boot.BMP" counts as a bitmap and keeps its spelling
    // in import.output.
    const auto lower = lowerCase(import.output);
    if (endsWith(lower, ".bmp"))
        choices.target = ImportTarget::Bitmap;
    else if (endsWith(lower, ".epa"))
        choices.target = ImportTarget::Logo;
    else
        return "import writes a bitmap or a logo: OUTPUT must end in .bmp or .epa (or give "
               "--awbm), not " +
               quotedArgument(import.output);
    // Repeats the test in finishLogoPattern because a bitmap OUTPUT never gets there.
    if (choices.dither && seen.threshold)
        return "--dither and --threshold exclude each other; give one of them";
    if (choices.mono && choices.target == ImportTarget::Bitmap)
        return "--mono sets the colours of a logo; a bitmap OUTPUT has none";
    if (seen.blackBackground && choices.target == ImportTarget::Bitmap)
        return "--black-background sets the colours of a logo; a bitmap OUTPUT has none";
    // Only a logo gets blackBackground from --threshold or --invert; a bitmap leaves it alone.
    if (choices.target == ImportTarget::Logo)
        return finishLogoPattern(choices, seen);
    return {};
}

// The operands into the command's options, and the checks that need all options and
// operands; an error text or empty.
std::string finish(Options& options, const SeenOptions& seen, std::vector<std::string>& operands) {
    // Render is checked here and then falls through, as its files are taken by the fileOperands
    // branch below.
    if (auto* render = std::get_if<RenderOptions>(&options))
        if (auto error = finishRender(*render, seen); !error.empty())
            return error;
    // Each branch indexes operands without a test of its own, so the count checks in
    // parseArguments must have run. Operands may be moved from here and must not be used
    // afterwards.
    if (FileOperands* files = fileOperands(options)) {
        takeFiles(*files, operands);
    } else if (auto* info = std::get_if<InfoOptions>(&options)) {
        info->input = operands[0];
    } else if (auto* import = std::get_if<ImportOptions>(&options)) {
        import->picture = operands[0];
        import->output = operands[1];
        return finishImport(*import, seen);
    } else if (auto* extract = std::get_if<ExtractOptions>(&options)) {
        return finishExtract(*extract, operands);
    } else if (auto* insert = std::get_if<InsertOptions>(&options)) {
        insert->image = operands[0];
        insert->logo = operands[1];
        insert->output = operands[2];
        return finishInsert(*insert, seen);
    } else if (auto* thumbnail = std::get_if<ThumbnailOptions>(&options)) {
        thumbnail->input = operands[0];
        thumbnail->output = operands[1];
    }
    return {};
}

} // namespace

ParseResult parseArguments(const std::vector<std::string>& arguments) {
    ParseResult result;
    // Returns a copy of result with the error set. Its options may be half filled by then, so
    // callers must look at ok() before using them.
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    if (arguments.empty())
        return fail("no command given");

    const std::string& first = arguments[0];
    // Whatever follows a leading --help is ignored, while --version refuses further arguments.
    if (first == "--help") {
        result.options = HelpOptions{};
        return result;
    }
    if (first == "--version") {
        if (arguments.size() > 1)
            return fail("--version takes no further arguments, not " +
                        quotedArgument(arguments[1]));
        result.options = VersionOptions{};
        return result;
    }
    const auto commands = commandRules();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&first](const CommandRule& c) { return c.name == first; });
    if (command == commands.end()) {
        if (first.starts_with("-"))
            return fail("unknown option " + quotedArgument(first) + "; a command comes first");
        return fail("unknown command " + quotedArgument(first));
    }
    Options& options = result.options;
    // The options must hold the command's alternative before the loop, since each rule's apply
    // writes into them.
    options = defaultOptions(command->command);

    SeenOptions seen;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" everything is an operand, which lets a file name begin with a dash.
        if (optionsEnded || !argument.starts_with("-")) {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Replaces the command's options and skips the remaining arguments and all later checks.
        // An error further left still wins, as the loop stops there first.
        if (argument == "--help") {
            options = HelpOptions{};
            return result;
        }
        // Splits at the first '=', so "--name=a=b" gives the value "a=b". Without one, find
        // returns npos and substr keeps the whole argument as the name.
        const auto equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const OptionRule* rule = optionRule(command->command, name);
        if (rule == nullptr)
            return fail("unknown option " + quotedArgument(name) + " for " +
                        std::string(command->name));
        const bool takesValue = !rule->value.empty();
        std::string_view value;
        if (equals != std::string::npos) {
            if (!takesValue)
                return fail(std::string(name) + " takes no value");
            // "--name=" passes an empty value on to apply, which is not the same as a missing
            // value.
            value = std::string_view(argument).substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 == arguments.size())
                return fail(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like, even "--" or "--help", and the
            // increment keeps the loop from seeing it again.
            value = arguments[++i];
        }
        // An option without a value gets an empty one. Errors surface from left to right, the
        // first ending the parse.
        if (auto error = rule->apply(options, seen, value); !error.empty())
            return fail(std::move(error));
        // Insert takes import's options for a picture; which came first is named when the
        // picture turns out to be a file that goes in as it is.
        if (command->command == Command::Insert && seen.conversion.empty() &&
            optionRule(Command::Import, rule->name) != nullptr)
            seen.conversion = rule->name;
    }

    const std::string commandName(command->name);
    // Can be asked only after the loop, because --output-dir may stand behind the operands.
    const FileOperands* files = fileOperands(options);
    if (files != nullptr && !files->outputDir.empty()) {
        if (operands.empty())
            return fail(commandName + " --output-dir needs one INPUT or more");
    } else {
        if (operands.size() < command->minOperands)
            return fail(commandName + " needs " + std::string(command->operandNames));
        if (operands.size() > command->maxOperands) {
            // Index maxOperands is the first operand too many: with a maximum of 2, operands[2] is
            // the third.
            const std::string extra = quotedArgument(operands[command->maxOperands]);
            if (takesBatches(command->command))
                return fail("unexpected argument " + extra + " for " + commandName +
                            ": several INPUTs need --output-dir DIR");
            return fail("unexpected argument " + extra + " for " + commandName);
        }
    }
    // An empty operand counted above as present, so it needs its own refusal before finish stores
    // it.
    if (std::any_of(operands.begin(), operands.end(), [](const auto& o) { return o.empty(); }))
        return fail("an empty file name is not a file");
    // Comes last: it needs all options seen and a checked operand count.
    if (auto error = finish(options, seen, operands); !error.empty())
        return fail(std::move(error));
    return result;
}

} // namespace logowerk::cli
