#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "cli/printable.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"

#include <ostream>

namespace logowerk::cli {

int runInsert(const Options& options, std::ostream& out, std::ostream& err) {
    const auto logo = readEpaInput(options.logo, err);
    if (!logo)
        return 1;
    const auto& bytes = logo->bytes;
    if (!bios::layoutMatchesSize(bytes)) {
        err << MessagePrefix
            << logoHeaderText(Language::English, printable(options.logo), bytes[0], bytes[1],
                              bytes.size(), cellGrid(logo->variant).cellsDown)
            << '\n';
        return 1;
    }
    const auto image = readBiosImage(options.input, err);
    if (!image)
        return 1;

    const auto result = bios::insertModule(*image, {bytes});
    const std::string imageName = printable(options.input);
    switch (result.failure) {
    case bios::InsertFailure::None:
        break;
    case bios::InsertFailure::NotChangeable:
        err << MessagePrefix << notChangeableText(Language::English, imageName) << '\n';
        return 1;
    case bios::InsertFailure::DoesNotFit:
        err << MessagePrefix << doesNotFitText(Language::English, imageName, result.bytesMissing)
            << '\n';
        return 1;
    case bios::InsertFailure::PackerFault:
        err << MessagePrefix << packerFaultText(Language::English) << '\n';
        return 1;
    }
    if (!writeOutput(options.output, result.image, options.input, err, "the BIOS image"))
        return 1;
    report(out, insertedText(Language::English, printable(options.output), result.oldPacked,
                             result.newPacked, result.bytesFree));
    return 0;
}

} // namespace logowerk::cli
