/*
 * Extracts a logo from a BIOS image, or lists what the image holds. runExtract reads the image
 * through readBiosImage, finds its modules once and then takes one of three ways: the listing, the
 * logo of a slot (writeSlot), or the logo with a given number. Logos are numbered from 1 in module
 * order, and the table, the messages and --index rely on the same numbers. Listings and success
 * reports go to out, while warnings, errors and the note about further logos go to err, so that
 * output can be piped without them.
 */
#include "cli/extract_command.h"

#include "awbm/awbm_format.h"
#include "bios/bios_modules.h"
#include "bios/board_generation.h"
#include "bios/logo_output_name.h"
#include "cli/command_support.h"
#include "cli/descriptions.h"
#include "cli/printable.h"
#include "io/file_io.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace logowerk::cli {
namespace {

using bios::BiosModule;

// Of the other logos the note names this many; an image of thousands lists them with --list.
constexpr std::size_t NamedLogos = 10;

// A stored name as text: bytes outside printable ASCII become \xNN, so that a name never
// garbles the terminal and every byte stays visible.
std::string displayName(const std::string& stored) {
    std::string text;
    for (const char c : stored) {
        // Where char is signed, a byte such as 0xE9 would be negative: it would fail the range
        // test for the wrong reason and print as FFFFFFE9. As unsigned it becomes \xE9. The delete
        // character 0x7F is escaped as well.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

std::string variantText(LogoVariant variant) {
    return variant == LogoVariant::Tall ? "tall, 136 x 126" : "short, 136 x 84";
}

// The shape's size and depth are used only when there is no fault.
std::string pictureText(const bios::PictureShape& shape) {
    if (shape.fault)
        return "AWBM, not readable: " + awbmFaultText(Language::English, *shape.fault);
    return "AWBM " + std::to_string(shape.width) + " x " + std::to_string(shape.height) + ", " +
           std::to_string(awbm::colorCount(shape.depth)) + " colours";
}

// What a logo module holds: the EPA logo's height, or the AWBM picture's size, colours and slot.
std::string logoText(const BiosModule& module) {
    if (module.logo)
        return variantText(*module.logo);
    // Whatever is not an EPA logo is described as AWBM, so callers pass only modules that hold one
    // of the two. The fault case is not left to pictureText, because the slot has to stand before
    // the fault; a module without a picture is just called AWBM with its slot.
    const std::string slot = module.type == bios::FullScreenType ? "full-screen slot" : "logo slot";
    if (module.picture && module.picture->fault)
        return "AWBM, " + slot +
               ", not readable: " + awbmFaultText(Language::English, *module.picture->fault);
    return (module.picture ? pictureText(*module.picture) : std::string("AWBM")) + ", " + slot;
}

std::string moduleText(const BiosModule& module) {
    return "module " + displayName(module.header.storedName) + " at " +
           offsetText(module.header.offset);
}

// Forms the plural by adding an s, also for 0, so the last word has to be one that allows it: 3
// with "more logo" gives "3 more logos".
std::string plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Names longer than this stand out of the table's column on their own row and do not widen
// the column, so that one long name does not pad every row.
constexpr std::size_t NameColumn = 16;

// The table is dropped for an image without modules, but the count and the image description are
// still printed.
void printListing(std::span<const std::uint8_t> image, const std::vector<BiosModule>& modules,
                  std::ostream& out) {
    const auto logos = bios::logoModules(modules);
    if (!modules.empty()) {
        // Starts at the width of the heading Name. Names of 8, 12 and 40 characters give a column
        // of 12, and the row with the longest one runs past it.
        std::size_t nameWidth = 4;
        for (const auto& module : modules) {
            // Measured on the displayed name, because an escaped byte takes four characters
            // instead of one.
            const std::size_t width = displayName(module.header.storedName).size();
            if (width <= NameColumn)
                nameWidth = std::max(nameWidth, width);
        }
        // Text that is already wider than its column is kept whole. The comparison comes before
        // the subtraction because the sizes are unsigned and would wrap around to a huge fill.
        const auto pad = [](std::string text, std::size_t width, bool right) {
            const std::string fill(width > text.size() ? width - text.size() : 0, ' ');
            return right ? fill + text : text + fill;
        };
        out << pad("Offset", 8, false) << "  Method  " << pad("Packed", 8, true) << "  "
            << pad("Unpacked", 8, true) << "  " << pad("Name", nameWidth, false) << "  Content\n";
        std::size_t logoNumber = 0;
        for (const auto& module : modules) {
            std::string content;
            // A logo is shown as such before the condition is looked at, and only here does the
            // number go up, in step with logoNumber in the JSON listing.
            if (module.logo || module.awbm)
                content = "logo " + std::to_string(++logoNumber) + ", " + logoText(module);
            else if (bios::isDamaged(module.condition))
                content = "damaged: " + bios::conditionText(module.condition);
            else if (module.condition == bios::ModuleCondition::NotChecked)
                content = "other module, not checked";
            else
                content = "other module";
            // Three spaces follow the method because the heading is one character wider than a
            // five-character LHA method such as -lh5-.
            out << offsetText(module.header.offset) << "  " << module.header.method << "   "
                << pad(std::to_string(module.header.packedSize), 8, true) << "  "
                << pad(std::to_string(module.header.unpackedSize), 8, true) << "  "
                << pad(displayName(module.header.storedName), nameWidth, false) << "  " << content
                << '\n';
        }
    }
    out << plural(modules.size(), "module") << ", "
        << (logos.empty() ? std::string("no logo found") : plural(logos.size(), "logo")) << '\n';
    printImageDescription(image, out);
}

// Only a warning: the exit status depends on whether a logo is written. The listing does not call
// this, since its table already shows the damage.
void warnDamaged(const std::vector<BiosModule>& modules, std::ostream& err) {
    for (const auto& module : modules) {
        if (bios::isDamaged(module.condition))
            err << MessagePrefix << "warning: " << moduleText(module) << " is damaged ("
                << bios::conditionText(module.condition) << ") and was skipped\n";
    }
}

// The output's name: OUTPUT, or the image's with the extension of what the logo is.
std::string outputName(const ExtractOptions& options, const BiosModule& logo) {
    // A given OUTPUT is used as it is, whatever the logo's kind; the extension is chosen only for
    // a name derived from the image.
    return options.output.empty()
               ? bios::logoOutputName(options.image, logo.awbm ? ".AWBM" : ".EPA")
               : options.output;
}

// extract --slot: the logo of the slot's module in the chain the board walks, or, where the
// image's layout is not read, the first logo of that slot found.
int writeSlot(std::span<const std::uint8_t> image, const std::vector<BiosModule>& modules,
              const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    // The caller has checked that a slot was given.
    const bios::SlotKind slot = *options.slot;
    const std::uint32_t type = bios::slotType(slot);
    const auto logos = bios::logoModules(modules);
    const BiosModule* chosen = bios::boardSlotModule(bios::readLayout(image), logos, slot);
    // Turns the position among all logos into the number the listing shows: the third logo is at
    // distance 2 and gets 3. When nothing was chosen the search ends at logos.end() and the number
    // means nothing, so it is used only after the check below.
    const std::size_t number =
        static_cast<std::size_t>(std::find(logos.begin(), logos.end(), chosen) - logos.begin()) + 1;
    if (!chosen) {
        // The logo slot can hold either kind of logo, the full-screen slot only an AWBM picture,
        // and the message names what was looked for.
        err << MessagePrefix << printable(options.image) << " holds no logo in its "
            << slotName(Language::English, slot) << " (no intact "
            << (slot == bios::SlotKind::Logo ? "EPA logo or AWBM picture" : "AWBM picture")
            << " in a module of type 0x" << std::hex << std::uppercase << type << std::dec << ")\n";
        return 1;
    }
    const std::string output = outputName(options, *chosen);
    if (!writeOutput(output, bios::unpackLogo(image, *chosen), options.image, err,
                     "the BIOS image"))
        return 1;
    // Reported only once the write has succeeded; a failed write returns 1 above.
    report(out, "Wrote logo " + std::to_string(number) + " (" + logoText(*chosen) + ") of " +
                    moduleText(*chosen) + " to " + printable(output));
    return 0;
}

// What a slot's module holds, in a few words.
std::string contentText(const BiosModule& module) {
    // Unlike logoText this accepts any module, since a slot's module may hold no logo at all. What
    // was recognised comes first, then the reasons why nothing was.
    if (module.logo)
        return "EPA logo, " + variantText(*module.logo);
    if (module.picture)
        return pictureText(*module.picture);
    if (bios::isDamaged(module.condition))
        return "damaged: " + bios::conditionText(module.condition);
    if (module.condition == bios::ModuleCondition::NotChecked)
        return "not checked";
    return "neither an EPA logo nor an AWBM picture";
}

std::string chainText(const bios::ModuleChain& chain) {
    return offsetText(chain.start) + " to " + offsetText(chain.end) + " (" +
           plural(chain.modules.size(), "module") + ")";
}

// A layout problem replaces the whole text. Otherwise there are three cases: a module in place,
// with its packed size; an empty slot that can take one; and an empty slot that cannot, which
// returns early because the room would be meaningless there.
std::string slotText(const bios::SlotInfo& slot) {
    if (slot.problem.fault != bios::LayoutFault::None)
        return layoutProblemText(Language::English, slot.problem);
    std::string text;
    if (slot.module)
        text = displayName(slot.module->header.storedName) + " at " +
               offsetText(slot.module->header.offset) + ", " + contentText(*slot.module) + ", " +
               plural(slot.module->header.packedSize, "byte") + " packed";
    else if (slot.canTake)
        text = "none yet; insert adds a module";
    else
        return "none (insert adds none: a board shows no full-screen picture that was added)";
    return text + "; room for " + plural(slot.room, "byte") + " packed";
}

} // namespace

// The generation is found apart from the layout, so it is printed even when the layout is not
// read. In that case the sums and slots have nothing to be taken from, and the text ends after the
// problem.
void printImageDescription(std::span<const std::uint8_t> image, std::ostream& out) {
    const auto generation = bios::imageGeneration(image);
    out << "Generation:  "
        << (generation ? "Award " + std::string(generationName(*generation))
                       : std::string("not named (no intact system BIOS module names one)"))
        << '\n';
    const bios::ImageSlots slots = bios::readSlots(image);
    if (!slots.reading.layout) {
        out << "Layout:      not one insert can change: "
            << layoutProblemText(Language::English, slots.reading.problem) << '\n';
        return;
    }
    const bios::BiosLayout& layout = *slots.reading.layout;
    const bios::ModuleChain& chain = layout.logoChain;
    // The size is a whole number of KiB: 262144 bytes print as 256. The names chain A and chain B
    // appear only when there are two chains to tell apart; the free space is that of the chain
    // with the logos.
    out << "Layout:      " << image.size() / 1024 << " KiB, "
        << (layout.systemChain ? "chain A " : "one chain ") << chainText(chain)
        << ", free space to " << offsetText(chain.limit) << " ("
        << plural(chain.limit - chain.end, "byte") << ")";
    if (layout.systemChain)
        out << ", chain B " << chainText(*layout.systemChain);
    out << "; decompression block at " << offsetText(layout.decompressionBlock) << '\n';
    out << "Sums:        ";
    if (layout.sums.empty())
        out << "none holds";
    // The separator goes before each sum but the first, so none trails at the end.
    for (std::size_t i = 0; i < layout.sums.size(); ++i)
        out << (i ? ", " : "") << sumName(Language::English, layout.sums[i].kind) << " at "
            << offsetText(layout.sums[i].at);
    out << '\n';
    out << "Logo slot:   " << slotText(slots.slot(bios::SlotKind::Logo)) << '\n';
    out << "Full-screen: " << slotText(slots.slot(bios::SlotKind::FullScreen)) << '\n';
}

std::optional<std::vector<std::uint8_t>> readBiosImage(const std::string& path, std::ostream& err) {
    const auto tooLarge = [&] {
        err << MessagePrefix << imageTooLargeText(Language::English, printable(path)) << '\n';
    };
    // Refuses an oversized regular file without reading it. Other kinds, such as a pipe, have no
    // size to go by and are judged by what is read.
    const auto info = io::fileInfo(path);
    if (info.kind == io::FileKind::Regular && info.size > bios::MaxImageSize) {
        tooLarge();
        return std::nullopt;
    }
    // One byte more than allowed is asked for, to tell an image of exactly MaxImageSize, which is
    // accepted, from a larger one. This also catches a file that grew after the first check.
    auto read = io::readFile(path, bios::MaxImageSize + 1);
    if (read.error) {
        err << MessagePrefix << "cannot read the BIOS image " << printable(path) << ": "
            << io::describe(read.error) << '\n';
        return std::nullopt;
    }
    if (read.bytes.size() > bios::MaxImageSize) {
        tooLarge();
        return std::nullopt;
    }
    // The move is needed: bytes is a member of read and not a local variable itself, so a plain
    // return would copy the whole image.
    return std::move(read.bytes);
}

int runExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    const auto image = readBiosImage(options.image, err);
    if (!image)
        return 1;
    const auto modules = bios::readModules(*image);
    // A listing succeeds even when the image holds no logo or no module; finding nothing is an
    // error only when a logo is to be written.
    if (options.list) {
        if (options.json)
            imageDescription(options.image, *image, &modules).write(out);
        else
            printListing(*image, modules, out);
        return 0;
    }

    warnDamaged(modules, err);
    const auto logos = bios::logoModules(modules);
    // Comes before the test for no logos, because writeSlot has its own message for an empty slot.
    // With --slot the index is not looked at.
    if (options.slot)
        return writeSlot(*image, modules, options, out, err);
    if (logos.empty()) {
        err << MessagePrefix << "no EPA logo or AWBM picture found in " << printable(options.image);
        if (modules.empty())
            err << ": it holds no LHA modules\n";
        else
            err << " (" << plural(modules.size(), "module")
                << ", none an intact logo of 2367 or 1602 bytes or an AWBM picture)\n";
        return 1;
    }
    const int index = options.index.value_or(1);
    // With 3 logos, 1 to 3 pass. The lower bound is tested on the signed value, before the cast;
    // an index of 0 would otherwise pass and wrap around when 1 is subtracted below.
    if (index < 1 || static_cast<std::size_t>(index) > logos.size()) {
        err << MessagePrefix << "--index " << index
            << " is out of range: " << printable(options.image) << " holds "
            << plural(logos.size(), "logo") << '\n';
        return 1;
    }
    const BiosModule& chosen = *logos[static_cast<std::size_t>(index) - 1];

    const std::string output = outputName(options, chosen);
    if (!writeOutput(output, bios::unpackLogo(*image, chosen), options.image, err,
                     "the BIOS image"))
        return 1;
    report(out, "Wrote logo " + std::to_string(index) + " (" + logoText(chosen) + ") of " +
                    moduleText(chosen) + " to " + printable(output));

    // Given only when logo 1 was taken by default; an explicit --index 1 is a choice already made.
    // The status stays 0.
    if (!options.index && logos.size() > 1) {
        err << MessagePrefix << printable(options.image) << " holds "
            << plural(logos.size(), "logo")
            << "; logo 1 was written. Pick another with --index N:\n";
        // This is the end of the loop, which starts at the second logo, hence the extra 1. With 14
        // logos it is 11: logos 2 to 11 are named and 3 more are counted. With 4 logos it is 4,
        // all the others are named and the last line is left out.
        const std::size_t named = std::min(logos.size(), NamedLogos + 1);
        for (std::size_t i = 1; i < named; ++i)
            err << MessagePrefix << "  logo " << i + 1 << ": " << moduleText(*logos[i]) << " ("
                << logoText(*logos[i]) << ")\n";
        if (named < logos.size())
            err << MessagePrefix << "  and " << plural(logos.size() - named, "more logo")
                << " (see --list)\n";
    }
    return 0;
}

} // namespace logowerk::cli
