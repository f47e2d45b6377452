// logowerk-cli insert of a picture: converted for the slot it goes into, as what the slot holds
// unless import's options say otherwise, and simplified until its packed module fits.

#include "bios/chain_insert.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/insert_support.h"
#include "cli/printable.h"
#include "fit/made_to_fit.h"
#include "fit/slot_choices.h"
#include "import/awbm_import.h"
#include "import/picture_reading.h"
#include "workflow/bios_messages.h"
#include "workflow/fit_messages.h"
#include "workflow/language.h"
#include "workflow/picture_import_texts.h"

#include <ostream>

namespace logowerk::cli {
namespace {

// The choices a picture is made with for the slot of kind: what the slot holds, unless the
// options name a kind or a size; nullopt after a message when they name one the slot cannot
// take.
std::optional<ImportChoices> pictureChoices(const InsertOptions& options, bios::SlotKind kind,
                                            const std::optional<bios::BiosModule>& module,
                                            std::ostream& err) {
    const PictureOptionsGiven& given = options.given;
    const ImportChoices& asked = options.choices;
    ImportChoices choices = fit::choicesForSlot(kind, module, asked);
    if (kind == bios::SlotKind::FullScreen) {
        if (given.epa) {
            err << MessagePrefix << given.first
                << " makes an EPA logo, and the full-screen slot shows AWBM pictures only\n";
            return std::nullopt;
        }
        if (given.size || given.colors) {
            err << MessagePrefix << (given.size ? "--size" : "--colors")
                << " does not apply to the full-screen slot, which takes a picture of 640 x "
                << choices.fullScreenHeight << " in 16 colours; leave it out\n";
            return std::nullopt;
        }
        return choices;
    }
    if (given.epa) {
        choices.target = ImportTarget::Logo;
        choices.shortLogo = choices.shortLogo || asked.shortLogo;
    } else if (given.awbm) {
        choices.target = ImportTarget::Awbm;
        if (given.size) {
            choices.awbmWidth = asked.awbmWidth;
            choices.awbmHeight = asked.awbmHeight;
        }
        if (given.colors)
            choices.awbmColors = asked.awbmColors;
    }
    return choices;
}

// The picture's fault as a clause after its name: one that is not read at all is named as no
// logo of either kind either, since PICTURE may be one.
std::string pictureFault(const LoadedPicture& picture) {
    const std::string clause = pictureRefusalClause(*refusalOf(picture));
    if (picture.fault == PictureFault::Unreadable && !picture.incomplete)
        return "it is neither an EPA logo (2367 or 1602 bytes) nor an AWBM picture, and " + clause;
    return clause;
}

} // namespace

int runInsertPicture(const InsertOptions& options, std::ostream& out, std::ostream& err) {
    const auto bytes = readWholeInput(options.logo, MaxPictureFileSize, err);
    if (!bytes)
        return 1;
    const LoadedPicture picture = loadPicture(*bytes);
    for (const std::string& line : picture.libraryMessages)
        err << MessagePrefix << "reading " << printable(options.logo) << ": " << printable(line)
            << '\n';
    if (!picture.ok()) {
        err << MessagePrefix << "cannot use " << printable(options.logo) << ": "
            << printable(pictureFault(picture)) << '\n';
        return 1;
    }
    if (picture.incomplete)
        err << MessagePrefix << "warning: " << printable(options.logo)
            << " is incomplete: its file ends before the picture does; the part that could be "
               "read is used\n";

    // --size as wide as the screen makes a full-screen picture, which, as a given one, never
    // lands in the logo slot unasked; the full-screen slot makes its own size.
    if (!options.slot && options.given.size && options.choices.awbmWidth == ScreenWidth) {
        err << MessagePrefix << "--size " << options.choices.awbmWidth << 'x'
            << options.choices.awbmHeight
            << " makes a picture as wide as the screen, which goes into the logo slot only "
               "when asked for: give --slot logo for it, or --slot full-screen without --size\n";
        return 1;
    }
    const auto image = readInsertImage(options, err);
    if (!image)
        return 1;
    const bios::SlotKind kind = options.slot.value_or(bios::SlotKind::Logo);
    const bios::SlotInfo& slot = image->found.slot(kind);
    const std::string imageName = printable(options.image);
    if (refusedByLayout(*image, kind)) {
        const bios::LayoutProblem& problem =
            image->found.reading.layout ? slot.problem : image->found.reading.problem;
        err << MessagePrefix
            << (problem.fault == bios::LayoutFault::None
                    ? noFullScreenSlotText(Language::English, imageName)
                    : notChangeableText(Language::English, imageName, problem))
            << '\n';
        return 1;
    }
    const auto choices = pictureChoices(options, kind, slot.module, err);
    if (!choices)
        return 1;
    if (choices->target == ImportTarget::Awbm && !awbmMayGoInto(*image, kind, options, err))
        return 1;

    const PictureConversion conversion(picture.working, *choices);
    const fit::FitResult fitted =
        fit::madeToFit(conversion, budgetOf(*choices), slot.room,
                       options.exact ? fit::FitRule::Exact : fit::FitRule::Simplify);
    if (!fitted.fits()) {
        if (options.exact)
            err << MessagePrefix
                << doesNotFitText(Language::English, imageName, kind, fitted.packedAsAsked,
                                  slot.room)
                << " Leave out --exact to have it simplified to fit.\n";
        else
            err << MessagePrefix
                << cannotFitText(Language::English, imageName, kind, fitted.smallest, slot.room)
                << '\n';
        return 1;
    }

    bios::SlotPayload payload{fitted.file, bios::slotType(kind)};
    if (choices->target == ImportTarget::Awbm)
        payload.newName = "AwardBmp.bmp";
    const auto result = bios::insertPackedModule(image->bytes, payload, fitted.stream);
    if (!result.ok()) {
        err << MessagePrefix << insertFailureText(Language::English, imageName, result) << '\n';
        return 1;
    }
    if (!writeInsertOutput(options, InsertedFile::Picture, result.image, err))
        return 1;
    const std::optional<Simplification> simplification =
        fitted.outcome == fit::FitOutcome::Simplified ? std::optional(fitted.simplification)
                                                      : std::nullopt;
    report(out, fittedText(Language::English, printable(options.output), kind, simplification,
                           result.newPacked, result.room));
    if (choices->target == ImportTarget::Awbm)
        if (const std::string notice = awbmNotice(fitted.file); !notice.empty())
            err << MessagePrefix << "note: " << notice << '\n';
    return 0;
}

} // namespace logowerk::cli
