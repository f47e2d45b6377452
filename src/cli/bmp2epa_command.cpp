/*
 * Converts bitmap files to logo files by handing runConversion a function that turns one path into
 * the output bytes, or into nullopt after a message.
 */
#include "bitmap/conversion.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/conversion.h"

namespace logowerk::cli {

int runBmp2Epa(const Bmp2EpaOptions& options, std::ostream&, std::ostream& err) {
    const auto convert =
        [&options](const std::string& path,
                   std::ostream& messages) -> std::optional<std::vector<std::uint8_t>> {
        const auto input = readBmpInput(path, messages);
        if (!input)
            return std::nullopt;
        // The variant found from the bitmap's length also decides the logo's size.
        EpaImage image = bitmapToLogo(input->bytes, input->variant, options.negative);
        return epaFileBytes(image, input->variant);
    };
    return runConversion(options.files, convert, ".EPA", err);
}

} // namespace logowerk::cli
