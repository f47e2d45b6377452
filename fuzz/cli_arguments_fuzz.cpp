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

// One INPUT and OUTPUT, or a batch of INPUTs written into --output-dir.
void checkFiles(const FileOperands& files) {
    if (files.outputDir.empty()) {
        FUZZ_CHECK(!files.input.empty() && !files.output.empty() && files.inputs.empty());
    } else {
        FUZZ_CHECK(files.input.empty() && files.output.empty() && !files.inputs.empty());
        for (const auto& input : files.inputs)
            FUZZ_CHECK(!input.empty());
    }
}

void checkGood(const HelpOptions&) {}
void checkGood(const VersionOptions&) {}
void checkGood(const Bmp2EpaOptions& o) {
    checkFiles(o.files);
}
void checkGood(const Epa2BmpOptions& o) {
    checkFiles(o.files);
}

void checkGood(const RenderOptions& o) {
    checkFiles(o.files);
    FUZZ_CHECK(o.scale >= 1 && o.scale <= 16);
    // The board's screen has no grid, and only it has a board to name.
    FUZZ_CHECK(!(o.post && o.grid));
    FUZZ_CHECK(!o.bios || o.post);
}

void checkGood(const InfoOptions& o) {
    FUZZ_CHECK(!o.input.empty());
}

void checkGood(const ExtractOptions& o) {
    FUZZ_CHECK(!o.image.empty());
    FUZZ_CHECK(!(o.list && !o.output.empty()));
    // --list lists everything, --slot and --index each name one logo; only a list is JSON.
    FUZZ_CHECK(!(o.slot && (o.list || o.index)));
    FUZZ_CHECK(!o.json || o.list);
}

void checkGood(const InsertOptions& o) {
    FUZZ_CHECK(!o.image.empty() && !o.logo.empty() && !o.output.empty());
    // A picture's options name one kind at most, and a kind only with an option named; the
    // slot, not an option, makes a full-screen picture.
    FUZZ_CHECK(!(o.given.epa && o.given.awbm));
    FUZZ_CHECK(!(o.given.epa || o.given.awbm) || !o.given.first.empty());
    FUZZ_CHECK(o.choices.threshold >= 0 && o.choices.threshold <= 255);
    FUZZ_CHECK(!o.choices.fullScreen);
}

void checkGood(const ThumbnailOptions& o) {
    FUZZ_CHECK(!o.input.empty() && !o.output.empty());
    FUZZ_CHECK(o.side >= 1 && o.side <= MaxThumbnailSide);
}

void checkGood(const ImportOptions& o) {
    const ImportChoices& c = o.choices;
    FUZZ_CHECK(!o.picture.empty() && !o.output.empty());
    FUZZ_CHECK(c.threshold >= 0 && c.threshold <= 255);
    // An AWBM picture takes any name; a bitmap or a logo is told by its extension.
    if (c.target == ImportTarget::Bitmap)
        FUZZ_CHECK(endsWithNoCase(o.output, ".bmp"));
    else if (c.target == ImportTarget::Logo)
        FUZZ_CHECK(endsWithNoCase(o.output, ".epa"));
    else
        FUZZ_CHECK(c.awbmWidth >= 1 && c.awbmWidth <= 1024 && c.awbmHeight >= 1 &&
                   c.awbmHeight <= 1024 && (c.awbmColors == 16 || c.awbmColors == 256));
    FUZZ_CHECK(!(c.mono && c.target == ImportTarget::Bitmap));
    FUZZ_CHECK(!(c.blackBackground && c.target != ImportTarget::Logo));
    FUZZ_CHECK(!(c.fullScreen && (c.target != ImportTarget::Awbm || c.awbmColors != 16)));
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
        std::visit([](const auto& options) { checkGood(options); }, result.options);
    else // one line of its own, whatever the arguments hold
        FUZZ_CHECK(result.error.find_first_of("\n\r\x1B") == std::string::npos);

    // The same arguments give the same answer.
    const ParseResult again = parseArguments(arguments);
    FUZZ_CHECK(again.error == result.error);
    FUZZ_CHECK(again.options == result.options);
    return 0;
}
