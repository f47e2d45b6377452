#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios/image_slots.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "cli/printable.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"

#include <ostream>

namespace logowerk::cli {

namespace {

// The width of the board's screen: a picture this wide is a full-screen picture.
constexpr int ScreenWidth = 640;

// The slot a logo goes into: the one asked for, or a full-screen one for a picture as wide as
// the screen, so that such a picture never lands in the logo slot unasked.
bios::SlotKind chosenSlot(const InsertOptions& options, const LogoInput& logo) {
    if (options.slot)
        return *options.slot;
    return logo.awbm && logo.awbm->width == ScreenWidth ? bios::SlotKind::FullScreen
                                                        : bios::SlotKind::Logo;
}

} // namespace

int runInsert(const InsertOptions& options, std::ostream& out, std::ostream& err) {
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
    const bios::SlotKind slot = chosenSlot(options, *logo);
    if (slot == bios::SlotKind::FullScreen && !logo->awbm) {
        err << MessagePrefix << epaForFullScreenText(Language::English, printable(options.logo))
            << '\n';
        return 1;
    }
    const auto image = readBiosImage(options.image, err);
    if (!image)
        return 1;

    // What the image's slot holds decides: an AWBM picture replaces a picture, and goes
    // elsewhere only when asked for.
    const bios::ImageSlots slots = bios::readSlots(*image);
    const bios::SlotInfo& target = slots.slot(slot);
    const bool refusedByLayout =
        !slots.reading.layout || target.problem.fault != bios::LayoutFault::None || !target.canTake;
    if (!refusedByLayout && logo->awbm && !options.force &&
        !(target.module && target.module->awbm)) {
        err << MessagePrefix << awbmSlotText(Language::English, printable(options.image), slot)
            << " Give --force to put it there all the same.\n";
        return 1;
    }

    bios::SlotPayload payload{bytes, bios::slotType(slot)};
    if (logo->awbm)
        payload.newName = "AwardBmp.bmp";
    const auto result = bios::insertModule(*image, payload);
    if (!result.ok()) {
        err << MessagePrefix
            << insertFailureText(Language::English, printable(options.image), result) << '\n';
        return 1;
    }
    // The logo is an input too: an OUTPUT that names it would lose the user's logo file.
    if (outputIsInput(options.output, options.logo, err, "the logo"))
        return 1;
    if (!writeOutput(options.output, result.image, options.image, err, "the BIOS image"))
        return 1;
    report(out, insertedText(Language::English, printable(options.output), result.oldPacked,
                             result.newPacked, result.bytesFree, slot));
    return 0;
}

} // namespace logowerk::cli
