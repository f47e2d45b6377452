/*
 * Turns EPA logos into BMP files by handing runConversion a function that makes one file's bytes.
 */
#include "bitmap/conversion.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/conversion.h"

namespace logowerk::cli {

int runEpa2Bmp(const Epa2BmpOptions& options, std::ostream&, std::ostream& err) {
    const auto convert = [](const std::string& path,
                            std::ostream& messages) -> std::optional<std::vector<std::uint8_t>> {
        // The reason is already on messages; nullopt marks this input as failed, and a batch goes
        // on.
        const auto input = readEpaInput(path, messages);
        if (!input)
            return std::nullopt;
        EpaImage image{};
        refillEpaImage(image, input->bytes);
        return logoToBitmapFile(image, input->variant);
    };
    return runConversion(options.files, convert, ".bmp", err);
}

} // namespace logowerk::cli
