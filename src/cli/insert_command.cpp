#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "cli/printable.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"

#include <algorithm>
#include <ostream>

namespace logowerk::cli {

namespace {

// Whether the image's logo slot holds an AWBM picture now.
bool slotHoldsAwbm(std::span<const std::uint8_t> image) {
    const auto modules = bios::readModules(image);
    return std::any_of(modules.begin(), modules.end(), [](const bios::BiosModule& module) {
        return module.type == bios::LogoSlotType && module.awbm;
    });
}

} // namespace

int runInsert(const Options& options, std::ostream& out, std::ostream& err) {
    const auto logo = readLogoInput(options.logo, err);
    if (!logo)
        return 1;
    // An AWBM picture goes in as the file has it; the board reads no more than the picture.
    const std::vector<std::uint8_t>& bytes = logo->awbm ? logo->awbmFile : logo->epa->bytes;
    if (!logo->awbm) {
        if (!bios::layoutMatchesSize(bytes)) {
            err << MessagePrefix
                << logoHeaderText(Language::English, printable(options.logo), bytes[0], bytes[1],
                                  bytes.size(), cellGrid(logo->epa->variant).cellsDown)
                << '\n';
            return 1;
        }
    }
    const auto image = readBiosImage(options.input, err);
    if (!image)
        return 1;
    if (logo->awbm && !options.force && !slotHoldsAwbm(*image)) {
        err << MessagePrefix << awbmSlotText(Language::English, printable(options.input))
            << " Give --force to put it there all the same.\n";
        return 1;
    }

    bios::SlotPayload payload{bytes};
    if (logo->awbm)
        payload.newName = "AwardBmp.bmp";
    const auto result = bios::insertModule(*image, payload);
    if (!result.ok()) {
        err << MessagePrefix
            << insertFailureText(Language::English, printable(options.input), result) << '\n';
        return 1;
    }
    // The logo is an input too: an OUTPUT that names it would lose the user's logo file.
    if (outputIsInput(options.output, options.logo, err, "the logo"))
        return 1;
    if (!writeOutput(options.output, result.image, options.input, err, "the BIOS image"))
        return 1;
    report(out, insertedText(Language::English, printable(options.output), result.oldPacked,
                             result.newPacked, result.bytesFree));
    return 0;
}

} // namespace logowerk::cli
