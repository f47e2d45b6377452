// logowerk-cli's argument parsing on any arguments: NUL bytes separate them. A good command
// line gives options in range and the operands its command needs; a bad one a one-line error.

#include "cli/arguments.h"
#include "fuzz_check.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace logowerk;
using namespace logowerk::cli;

namespace {

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}

void checkGood(const Options& o) {
    FUZZ_CHECK(o.scale >= 1 && o.scale <= 16);
    FUZZ_CHECK(o.threshold >= 0 && o.threshold <= 255);
    switch (o.command) {
    case Command::Help:
    case Command::Version:
        break;
    case Command::Info:
        FUZZ_CHECK(!o.input.empty());
        break;
    case Command::Extract:
        FUZZ_CHECK(!o.extract.image.empty());
        FUZZ_CHECK(!(o.extract.list && !o.extract.output.empty()));
        // --list lists everything, --slot and --index each name one logo.
        FUZZ_CHECK(!(o.extract.slot && (o.extract.list || o.extract.index)));
        break;
    case Command::Insert:
        FUZZ_CHECK(!o.input.empty() && !o.logo.empty() && !o.output.empty());
        break;
    case Command::Thumbnail:
        FUZZ_CHECK(!o.input.empty() && !o.output.empty());
        FUZZ_CHECK(o.thumbnailSide >= 1 && o.thumbnailSide <= MaxThumbnailSide);
        break;
    case Command::Import:
        FUZZ_CHECK(!o.input.empty() && !o.output.empty());
        // An AWBM picture takes any name; a bitmap or a logo is told by its extension.
        if (o.target == ImportTarget::Bitmap)
            FUZZ_CHECK(endsWithNoCase(o.output, ".bmp"));
        else if (o.target == ImportTarget::Logo)
            FUZZ_CHECK(endsWithNoCase(o.output, ".epa"));
        else
            FUZZ_CHECK(o.awbmWidth >= 1 && o.awbmWidth <= 1024 && o.awbmHeight >= 1 &&
                       o.awbmHeight <= 1024 && (o.awbmColors == 16 || o.awbmColors == 256));
        FUZZ_CHECK(!(o.mono && o.target == ImportTarget::Bitmap));
        FUZZ_CHECK(!(o.blackBackground && o.target != ImportTarget::Logo));
        FUZZ_CHECK(!(o.fullScreen && (o.target != ImportTarget::Awbm || o.awbmColors != 16)));
        break;
    case Command::Bmp2Epa:
    case Command::Epa2Bmp:
    case Command::Render:
        // One INPUT and OUTPUT, or a batch of INPUTs written into --output-dir.
        if (o.outputDir.empty()) {
            FUZZ_CHECK(!o.input.empty() && !o.output.empty() && o.inputs.empty());
        } else {
            FUZZ_CHECK(o.input.empty() && o.output.empty() && !o.inputs.empty());
            for (const auto& input : o.inputs)
                FUZZ_CHECK(!input.empty());
        }
        // The board's screen has no grid, and only it has a board to name.
        FUZZ_CHECK(!(o.post && o.grid));
        FUZZ_CHECK(!o.bios || (o.command == Command::Render && o.post));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size > 0) {
        arguments.emplace_back();
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == 0)
                arguments.emplace_back();
            else
                arguments.back().push_back(static_cast<char>(data[i]));
        }
    }
    const ParseResult result = parseArguments(arguments);
    if (result.ok())
        checkGood(result.options);
    else // one line of its own, whatever the arguments hold
        FUZZ_CHECK(result.error.find_first_of("\n\r\x1B") == std::string::npos);

    // The same arguments give the same answer.
    const ParseResult again = parseArguments(arguments);
    FUZZ_CHECK(again.error == result.error);
    FUZZ_CHECK(again.options.command == result.options.command);
    FUZZ_CHECK(again.options.input == result.options.input);
    FUZZ_CHECK(again.options.output == result.options.output);
    return 0;
}
