#include "bitmap/conversion.h"
#include "cli/command_support.h"
#include "cli/commands.h"

namespace logowerk::cli {

int runEpa2Bmp(const Options& options, std::ostream&, std::ostream& err) {
    const auto input = readEpaInput(options.input, err);
    if (!input)
        return 1;
    EpaImage image{};
    refillEpaImage(image, input->bytes);
    const auto bytes = logoToBitmapFile(image, input->variant);
    return writeOutput(options.output, bytes, options.input, err) ? 0 : 1;
}

} // namespace logowerk::cli
