/*
 * Holds the steps both insert paths share: telling what PICTURE is, loading the image with its
 * slots, judging whether a slot can take a module, and writing the result. readInsertImage comes
 * first, since the two slot checks work on the InsertImage it returns. Messages go to err, and the
 * caller turns an empty or false result into its exit status.
 */
#include "cli/insert_support.h"

#include "awbm/awbm_format.h"
#include "cli/command_support.h"
#include "cli/extract_command.h"
#include "cli/printable.h"
#include "io/file_io.h"
#include "logo/logo_variant.h"
#include "workflow/bios_messages.h"
#include "workflow/dropped_file.h"
#include "workflow/language.h"

#include <ostream>

namespace logowerk::cli {
namespace {

// The longest signature a picture is told by (see hasPictureSignature).
constexpr std::size_t SignatureBytes = 12;

} // namespace

InsertedFile insertedFileKind(const std::string& path) {
    const io::FileInfo info = io::fileInfo(path);
    // Reads no more than the first bytes, enough for the signature tests; the full size comes from
    // info.
    const io::ReadResult head = io::readFile(path, SignatureBytes);
    if (info.kind != io::FileKind::Regular || head.error)
        return InsertedFile::Epa;
    if (awbm::hasAwbmSignature(head.bytes))
        return InsertedFile::Awbm;
    if (variantForEpaSize(info.size) && !hasPictureSignature(head.bytes))
        return InsertedFile::Epa;
    return InsertedFile::Picture;
}

std::optional<InsertImage> readInsertImage(const InsertOptions& options, std::ostream& err) {
    auto bytes = readBiosImage(options.image, err);
    if (!bytes)
        return std::nullopt;
    // The slots are read from image.bytes, because the local vector has been moved from by then.
    InsertImage image{std::move(*bytes), {}};
    image.found = bios::readSlots(image.bytes);
    return image;
}

bool refusedByLayout(const InsertImage& image, bios::SlotKind kind) {
    const bios::SlotInfo& slot = image.found.slot(kind);
    // The layout as a whole is tested first, then the slot's own problem, then whether it can take
    // a module at all.
    return !image.found.reading.layout || slot.problem.fault != bios::LayoutFault::None ||
           !slot.canTake;
}

bool awbmMayGoInto(const InsertImage& image, bios::SlotKind kind, const InsertOptions& options,
                   std::ostream& err) {
    const bios::SlotInfo& slot = image.found.slot(kind);
    // A slot refused by its layout passes here on purpose: the reason belongs to the layout's own
    // message, and --force would not help. A slot without a module falls through to the refusal.
    if (options.force || refusedByLayout(image, kind) || (slot.module && slot.module->awbm))
        return true;
    // A damaged module may have been a picture: the refusal says it cannot be told.
    const bool damaged = slot.module && bios::isDamaged(slot.module->condition);
    err << MessagePrefix << awbmSlotText(Language::English, printable(options.image), kind, damaged)
        << " Give --force to put it there all the same.\n";
    return false;
}

bool writeInsertOutput(const InsertOptions& options, InsertedFile picture,
                       const std::vector<std::uint8_t>& image, std::ostream& err) {
    // PICTURE is an input too: an OUTPUT that names it would lose the user's file.
    if (outputIsInput(options.output, options.logo, err,
                      picture == InsertedFile::Epa ? "the logo" : "the picture"))
        return false;
    return writeOutput(options.output, image, options.image, err, "the BIOS image");
}

} // namespace logowerk::cli
