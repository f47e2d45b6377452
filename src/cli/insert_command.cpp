#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/insert_support.h"
#include "cli/printable.h"
#include "cli/qt_commands.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"

#include <ostream>

namespace logowerk::cli {

namespace {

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
    const InsertedFile kind = insertedFileKind(options.logo);
    if (kind == InsertedFile::Picture) {
        const QtCommands* qt = qtCommands("insert of a picture", err);
        return qt != nullptr ? qt->runInsertPicture(options, out, err) : 1;
    }
    // A given logo goes in as it is: nothing converts it.
    if (!options.given.first.empty()) {
        err << MessagePrefix << options.given.first << " converts a picture, and "
            << printable(options.logo)
            << (kind == InsertedFile::Awbm ? " is an AWBM picture" : " is an EPA logo")
            << ", which goes in as it is; leave it out\n";
        return 1;
    }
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
    const auto image = readInsertImage(options, err);
    if (!image)
        return 1;

    // What the image's slot holds decides: an AWBM picture replaces a picture, and goes
    // elsewhere only when asked for.
    if (logo->awbm && !awbmMayGoInto(*image, slot, options, err))
        return 1;

    bios::SlotPayload payload{bytes, bios::slotType(slot)};
    if (logo->awbm)
        payload.newName = "AwardBmp.bmp";
    const auto result = bios::insertModule(image->bytes, payload);
    if (!result.ok()) {
        err << MessagePrefix
            << insertFailureText(Language::English, printable(options.image), result) << '\n';
        return 1;
    }
    if (!writeInsertOutput(options, kind, result.image, err))
        return 1;
    report(out, insertedText(Language::English, printable(options.output), result.oldPacked,
                             result.newPacked, result.bytesFree, slot));
    return 0;
}

} // namespace logowerk::cli
