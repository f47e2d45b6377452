#include "bitmap/conversion.h"
#include "cli/command_support.h"
#include "cli/commands.h"

namespace logowerk::cli {

int runBmp2Epa(const Options& options, std::ostream&, std::ostream& err) {
    const auto input = readBmpInput(options.input, err);
    if (!input)
        return 1;
    EpaImage image = bitmapToLogo(input->bytes, input->variant, options.negative);
    const auto bytes = epaFileBytes(image, input->variant);
    return writeOutput(options.output, bytes, options.input, err) ? 0 : 1;
}

} // namespace logowerk::cli
