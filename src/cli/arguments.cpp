#include "cli/arguments.h"

#include "awbm/awbm_picture.h"
#include "cli/printable.h"
#include "editor/zoom.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace logowerk::cli {
namespace {

// What parsing has seen so far beyond the options themselves, for the checks between options.
struct Seen {
    bool threshold = false;
    bool gap = false;
    bool size = false;
    bool blackBackground = false;
    const char* awbmOnly = nullptr; // the first option given that only --awbm takes
};

// Sets one option; returns an error text, empty when the value was good.
using Apply = std::string (*)(Options&, Seen&, std::string_view value);

// One option: its name, the command it belongs to, whether a value follows, and its setter.
struct OptionRule {
    std::string_view name;
    Command command;
    bool takesValue;
    Apply apply;
};

// One command: its name and how many operands it takes.
struct CommandRule {
    std::string_view name;
    Command command;
    std::size_t minOperands;
    std::size_t maxOperands;
    std::string_view operandNames; // for the message when operands are missing
};

constexpr CommandRule CommandTable[] = {
    {"bmp2epa", Command::Bmp2Epa, 2, 2, "INPUT and OUTPUT"},
    {"epa2bmp", Command::Epa2Bmp, 2, 2, "INPUT and OUTPUT"},
    {"render", Command::Render, 2, 2, "INPUT and OUTPUT"},
    {"info", Command::Info, 1, 1, "INPUT"},
    {"import", Command::Import, 2, 2, "PICTURE and OUTPUT"},
    {"extract", Command::Extract, 1, 2, "BIOS_IMAGE"},
    {"insert", Command::Insert, 3, 3, "BIOS_IMAGE, LOGO and OUTPUT"},
    {"thumbnail", Command::Thumbnail, 2, 2, "INPUT and OUTPUT"},
};

// A whole number in plain decimal digits within [low, high], or nullopt.
std::optional<int> parseNumber(std::string_view text, int low, int high) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Rgb> parseColour(std::string_view text) {
    if (text.size() != 6)
        return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        unsigned value = 0;
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc{} || end != first + 2)
            return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// The generation whose name is text, in any case ("4.51PG", "6.0", "6.00pg").
std::optional<BoardGeneration> generationNamed(std::string_view text) {
    for (const BoardGeneration generation :
         {BoardGeneration::Award451PG, BoardGeneration::Award60, BoardGeneration::Award600PG}) {
        const std::string_view name = generationName(generation);
        if (std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
                return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
            }))
            return generation;
    }
    return std::nullopt;
}

// A slot by the name the options give it.
std::optional<bios::SlotKind> parseSlot(std::string_view value) {
    if (value == "logo")
        return bios::SlotKind::Logo;
    if (value == "full-screen")
        return bios::SlotKind::FullScreen;
    return std::nullopt;
}

// An option without a value that turns on its member of Options.
template <bool Options::*Flag> std::string setFlag(Options& options, Seen&, std::string_view) {
    options.*Flag = true;
    return {};
}

// The folder of a batch.
std::string setOutputDir(Options& options, Seen&, std::string_view value) {
    if (value.empty())
        return "--output-dir needs a folder; an empty name is none";
    options.outputDir = value;
    return {};
}

constexpr OptionRule OptionRules[] = {
    {"--negative", Command::Bmp2Epa, false, setFlag<&Options::negative>},
    {"--grid", Command::Render, false, setFlag<&Options::grid>},
    {"--scale", Command::Render, true,
     [](Options& o, Seen&, std::string_view value) {
         const auto scale = parseNumber(value, ExportScaleRange.min, ExportScaleRange.max);
         if (!scale)
             return "--scale needs a whole number from " + std::to_string(ExportScaleRange.min) +
                    " to " + std::to_string(ExportScaleRange.max) + ", not " +
                    quotedArgument(value);
         o.scale = *scale;
         return std::string();
     }},
    {"--gap", Command::Render, true,
     [](Options& o, Seen& seen, std::string_view value) {
         const auto colour = parseColour(value);
         if (!colour)
             return "--gap needs a colour of six hexadecimal digits RRGGBB, not " +
                    quotedArgument(value);
         o.gap = *colour;
         seen.gap = true;
         return std::string();
     }},
    {"--post", Command::Render, false, setFlag<&Options::post>},
    {"--bios", Command::Render, true,
     [](Options& o, Seen&, std::string_view value) {
         o.bios = generationNamed(value);
         if (!o.bios)
             return "--bios needs the BIOS of the board, 4.51PG, 6.0 or 6.00PG, not " +
                    quotedArgument(value);
         return std::string();
     }},
    {"--output-dir", Command::Bmp2Epa, true, setOutputDir},
    {"--output-dir", Command::Epa2Bmp, true, setOutputDir},
    {"--output-dir", Command::Render, true, setOutputDir},
    {"--short", Command::Import, false, setFlag<&Options::shortLogo>},
    {"--fit", Command::Import, true,
     [](Options& o, Seen&, std::string_view value) {
         if (value == "contain")
             o.fit = Fit::Contain;
         else if (value == "cover")
             o.fit = Fit::Cover;
         else if (value == "stretch")
             o.fit = Fit::Stretch;
         else
             return "--fit needs contain, cover or stretch, not " + quotedArgument(value);
         return std::string();
     }},
    {"--threshold", Command::Import, true,
     [](Options& o, Seen& seen, std::string_view value) {
         const auto threshold = parseNumber(value, 0, 255);
         if (!threshold)
             return "--threshold needs a whole number from 0 to 255, not " + quotedArgument(value);
         o.threshold = *threshold;
         seen.threshold = true;
         return std::string();
     }},
    {"--dither", Command::Import, false, setFlag<&Options::dither>},
    {"--invert", Command::Import, false, setFlag<&Options::invert>},
    {"--mono", Command::Import, false, setFlag<&Options::mono>},
    {"--black-background", Command::Import, false,
     [](Options& o, Seen& seen, std::string_view) {
         o.blackBackground = true;
         seen.blackBackground = true;
         return std::string();
     }},
    {"--full-screen", Command::Import, false,
     [](Options& o, Seen& seen, std::string_view) {
         o.fullScreen = true;
         seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--full-screen";
         return std::string();
     }},
    {"--awbm", Command::Import, false,
     [](Options& o, Seen&, std::string_view) {
         o.target = ImportTarget::Awbm;
         return std::string();
     }},
    {"--colors", Command::Import, true,
     [](Options& o, Seen& seen, std::string_view value) {
         const auto colors = parseNumber(value, 16, 256);
         if (!colors || (*colors != 16 && *colors != 256))
             return "--colors needs 16 or 256, not " + quotedArgument(value);
         o.awbmColors = *colors;
         seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--colors";
         return std::string();
     }},
    {"--size", Command::Import, true,
     [](Options& o, Seen& seen, std::string_view value) {
         const auto by = value.find('x');
         const auto width = parseNumber(value.substr(0, by), 1, awbm::MaxSide);
         const auto height = by == std::string_view::npos
                                 ? std::nullopt
                                 : parseNumber(value.substr(by + 1), 1, awbm::MaxSide);
         if (!width || !height)
             return "--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(awbm::MaxSide) +
                    ", not " + quotedArgument(value);
         o.awbmWidth = *width;
         o.awbmHeight = *height;
         seen.size = true;
         seen.awbmOnly = seen.awbmOnly ? seen.awbmOnly : "--size";
         return std::string();
     }},
    {"--force", Command::Insert, false, setFlag<&Options::force>},
    {"--size", Command::Thumbnail, true,
     [](Options& o, Seen&, std::string_view value) {
         const auto side = parseNumber(value, 1, MaxThumbnailSide);
         if (!side)
             return "--size needs the thumbnail's longer side in pixels, from 1 to " +
                    std::to_string(MaxThumbnailSide) + ", not " + quotedArgument(value);
         o.thumbnailSide = *side;
         return std::string();
     }},
    {"--slot", Command::Insert, true,
     [](Options& o, Seen&, std::string_view value) {
         const auto slot = parseSlot(value);
         if (!slot)
             return "--slot needs logo or full-screen, not " + quotedArgument(value);
         o.slot = slot;
         return std::string();
     }},
    {"--slot", Command::Extract, true,
     [](Options& o, Seen&, std::string_view value) {
         const auto slot = parseSlot(value);
         if (!slot)
             return "--slot needs logo or full-screen, not " + quotedArgument(value);
         o.extract.slot = slot;
         return std::string();
     }},
    {"--list", Command::Extract, false,
     [](Options& o, Seen&, std::string_view) {
         o.extract.list = true;
         return std::string();
     }},
    {"--index", Command::Extract, true,
     [](Options& o, Seen&, std::string_view value) {
         const auto index = parseNumber(value, 1, 1'000'000);
         if (!index)
             return "--index needs a logo number from 1 on, not " + quotedArgument(value);
         o.extract.index = *index;
         return std::string();
     }},
};

// True for the commands that convert a batch of files into a folder.
bool takesBatches(Command command) {
    return std::any_of(std::begin(OptionRules), std::end(OptionRules), [&](const OptionRule& r) {
        return r.name == "--output-dir" && r.command == command;
    });
}

// Lower-case ASCII copy, for the case-blind extension test.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The checks that need all options and operands; an error text or empty.
std::string finish(Options& options, const Seen& seen, std::vector<std::string>& operands) {
    if (options.command == Command::Render && options.post && (options.grid || seen.gap))
        return "--post draws the screen as the board shows it, which has no grid; leave out " +
               std::string(options.grid ? "--grid" : "--gap");
    if (options.command == Command::Render && options.bios && !options.post)
        return "--bios names the board whose POST screen is drawn; add --post";
    switch (options.command) {
    case Command::Extract:
        options.extract.image = operands[0];
        if (operands.size() == 2) {
            if (options.extract.list)
                return "extract --list writes nothing; leave out OUTPUT";
            options.extract.output = operands[1];
        }
        if (options.extract.list && options.extract.index)
            return "extract --list lists every logo; leave out --index";
        if (options.extract.list && options.extract.slot)
            return "extract --list lists every logo; leave out --slot";
        if (options.extract.index && options.extract.slot)
            return "--slot names one logo already; leave out --index";
        return {};
    case Command::Insert:
        options.input = operands[0];
        options.logo = operands[1];
        options.output = operands[2];
        return {};
    case Command::Import: {
        options.input = operands[0];
        options.output = operands[1];
        if (options.target == ImportTarget::Awbm) { // only --awbm sets it before this
            // The options of the board's text logos make no sense for a picture of colours.
            const char* logoOnly = options.shortLogo ? "--short"
                                   : seen.threshold  ? "--threshold"
                                   : options.invert  ? "--invert"
                                   : options.mono    ? "--mono"
                                                     : nullptr;
            if (logoOnly)
                return std::string(logoOnly) +
                       " applies to EPA logos and bitmaps; an AWBM picture keeps its colours";
            if (seen.blackBackground)
                return "--black-background applies to EPA logos; an AWBM picture keeps its "
                       "colours";
            if (options.fullScreen && seen.size)
                return "--full-screen makes a picture of 640 x 480 for the full-screen slot; "
                       "leave out --size";
            if (options.fullScreen && options.awbmColors != 16)
                return "--full-screen makes a picture of 16 colours for the full-screen slot; "
                       "leave out --colors 256";
            return {};
        }
        if (seen.awbmOnly)
            return std::string(seen.awbmOnly) + " applies to AWBM pictures; add --awbm";
        const auto lower = lowerCase(options.output);
        if (endsWith(lower, ".bmp"))
            options.target = ImportTarget::Bitmap;
        else if (endsWith(lower, ".epa"))
            options.target = ImportTarget::Logo;
        else
            return "import writes a bitmap or a logo: OUTPUT must end in .bmp or .epa (or give "
                   "--awbm), not " +
                   quotedArgument(options.output);
        if (options.dither && seen.threshold)
            return "--dither and --threshold exclude each other; give one of them";
        if (options.mono && options.target == ImportTarget::Bitmap)
            return "--mono sets the colours of a logo; a bitmap OUTPUT has none";
        if (seen.blackBackground && options.target == ImportTarget::Bitmap)
            return "--black-background sets the colours of a logo; a bitmap OUTPUT has none";
        // A threshold or an inversion chooses the pattern by luminance, which is the pattern
        // over black: the logo keeps the look these options have always given it.
        if (options.target == ImportTarget::Logo && (seen.threshold || options.invert))
            options.blackBackground = true;
        return {};
    }
    default:
        if (!options.outputDir.empty()) {
            options.inputs = std::move(operands);
            return {};
        }
        options.input = operands[0];
        if (operands.size() > 1)
            options.output = operands[1];
        return {};
    }
}

} // namespace

ParseResult parseArguments(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    if (arguments.empty())
        return fail("no command given");

    const std::string& first = arguments[0];
    if (first == "--help") {
        options.command = Command::Help;
        return result;
    }
    if (first == "--version") {
        if (arguments.size() > 1)
            return fail("--version takes no further arguments, not " +
                        quotedArgument(arguments[1]));
        options.command = Command::Version;
        return result;
    }
    const auto command = std::find_if(std::begin(CommandTable), std::end(CommandTable),
                                      [&first](const CommandRule& c) { return c.name == first; });
    if (command == std::end(CommandTable)) {
        if (first.starts_with("-"))
            return fail("unknown option " + quotedArgument(first) + "; a command comes first");
        return fail("unknown command " + quotedArgument(first));
    }
    options.command = command->command;

    Seen seen;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-")) {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            options = Options{};
            options.command = Command::Help;
            return result;
        }
        const auto equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const auto rule =
            std::find_if(std::begin(OptionRules), std::end(OptionRules), [&](const OptionRule& r) {
                return r.name == name && r.command == command->command;
            });
        if (rule == std::end(OptionRules))
            return fail("unknown option " + quotedArgument(name) + " for " +
                        std::string(command->name));
        std::string_view value;
        if (equals != std::string::npos) {
            if (!rule->takesValue)
                return fail(std::string(name) + " takes no value");
            value = std::string_view(argument).substr(equals + 1);
        } else if (rule->takesValue) {
            if (i + 1 == arguments.size())
                return fail(std::string(name) + " needs a value");
            value = arguments[++i];
        }
        if (auto error = rule->apply(options, seen, value); !error.empty())
            return fail(std::move(error));
    }

    const std::string commandName(command->name);
    if (!options.outputDir.empty()) {
        if (operands.empty())
            return fail(commandName + " --output-dir needs one INPUT or more");
    } else {
        if (operands.size() < command->minOperands)
            return fail(commandName + " needs " + std::string(command->operandNames));
        if (operands.size() > command->maxOperands) {
            const std::string extra = quotedArgument(operands[command->maxOperands]);
            if (takesBatches(command->command))
                return fail("unexpected argument " + extra + " for " + commandName +
                            ": several INPUTs need --output-dir DIR");
            return fail("unexpected argument " + extra + " for " + commandName);
        }
    }
    if (std::any_of(operands.begin(), operands.end(), [](const auto& o) { return o.empty(); }))
        return fail("an empty file name is not a file");
    if (auto error = finish(options, seen, operands); !error.empty())
        return fail(std::move(error));
    return result;
}

} // namespace logowerk::cli
