#include "cli/extract_command.h"

#include "awbm/awbm_format.h"
#include "bios/bios_modules.h"
#include "bios/logo_output_name.h"
#include "cli/command_support.h"
#include "cli/printable.h"
#include "io/file_io.h"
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

std::string hexOffset(std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06zX", offset);
    return text;
}

// A stored name as text: bytes outside printable ASCII become \xNN, so that a name never
// garbles the terminal and every byte stays visible.
std::string displayName(const std::string& stored) {
    std::string text;
    for (const char c : stored) {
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

// What a logo module holds: the EPA logo's height, or the AWBM picture's size, colours and slot.
std::string logoText(std::span<const std::uint8_t> image, const BiosModule& module) {
    if (module.logo)
        return variantText(*module.logo);
    const std::string slot = module.type == bios::FullScreenType ? "full-screen slot" : "logo slot";
    const auto read = awbm::readAwbm(bios::unpackLogo(image, module));
    if (!read.picture)
        return "AWBM, " + slot + ", not readable: " + awbmFaultText(Language::English, read.fault);
    return "AWBM " + std::to_string(read.picture->width) + " x " +
           std::to_string(read.picture->height) + ", " +
           std::to_string(awbm::colorCount(read.picture->depth)) + " colours, " + slot;
}

std::string moduleText(const BiosModule& module) {
    return "module " + displayName(module.header.storedName) + " at " +
           hexOffset(module.header.offset);
}

std::string plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

void printListing(std::span<const std::uint8_t> image, const std::vector<BiosModule>& modules,
                  std::ostream& out) {
    const auto logos = bios::logoModules(modules);
    if (!modules.empty()) {
        std::size_t nameWidth = 4;
        for (const auto& module : modules)
            nameWidth = std::max(nameWidth, displayName(module.header.storedName).size());
        const auto pad = [](std::string text, std::size_t width, bool right) {
            const std::string fill(width > text.size() ? width - text.size() : 0, ' ');
            return right ? fill + text : text + fill;
        };
        out << pad("Offset", 8, false) << "  Method  " << pad("Packed", 8, true) << "  "
            << pad("Unpacked", 8, true) << "  " << pad("Name", nameWidth, false) << "  Content\n";
        std::size_t logoNumber = 0;
        for (const auto& module : modules) {
            std::string content;
            if (module.logo || module.awbm)
                content = "logo " + std::to_string(++logoNumber) + ", " + logoText(image, module);
            else if (bios::isDamaged(module.condition))
                content = "damaged: " + bios::conditionText(module.condition);
            else if (module.condition == bios::ModuleCondition::NotChecked)
                content = "other module, not checked";
            else
                content = "other module";
            out << hexOffset(module.header.offset) << "  " << module.header.method << "   "
                << pad(std::to_string(module.header.packedSize), 8, true) << "  "
                << pad(std::to_string(module.header.unpackedSize), 8, true) << "  "
                << pad(displayName(module.header.storedName), nameWidth, false) << "  " << content
                << '\n';
        }
    }
    out << plural(modules.size(), "module") << ", "
        << (logos.empty() ? std::string("no logo found") : plural(logos.size(), "logo")) << '\n';
}

void warnDamaged(const std::vector<BiosModule>& modules, std::ostream& err) {
    for (const auto& module : modules) {
        if (bios::isDamaged(module.condition))
            err << MessagePrefix << "warning: " << moduleText(module) << " is damaged ("
                << bios::conditionText(module.condition) << ") and was skipped\n";
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> readBiosImage(const std::string& path, std::ostream& err) {
    const auto tooLarge = [&] {
        err << MessagePrefix << printable(path)
            << " is larger than 16 MiB, too large for a BIOS image\n";
    };
    const auto info = io::fileInfo(path);
    if (info.kind == io::FileKind::Regular && info.size > bios::MaxImageSize) {
        tooLarge();
        return std::nullopt;
    }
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
    return std::move(read.bytes);
}

int runExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    const auto image = readBiosImage(options.image, err);
    if (!image)
        return 1;
    const auto modules = bios::readModules(*image);
    if (options.list) {
        printListing(*image, modules, out);
        return 0;
    }

    warnDamaged(modules, err);
    const auto logos = bios::logoModules(modules);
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
    if (index < 1 || static_cast<std::size_t>(index) > logos.size()) {
        err << MessagePrefix << "--index " << index
            << " is out of range: " << printable(options.image) << " holds "
            << plural(logos.size(), "logo") << '\n';
        return 1;
    }
    const BiosModule& chosen = *logos[static_cast<std::size_t>(index) - 1];

    const std::string output =
        options.output.empty() ? bios::logoOutputName(options.image, chosen.awbm ? ".AWBM" : ".EPA")
                               : options.output;
    if (!writeOutput(output, bios::unpackLogo(*image, chosen), options.image, err,
                     "the BIOS image"))
        return 1;
    report(out, "Wrote logo " + std::to_string(index) + " (" + logoText(*image, chosen) + ") of " +
                    moduleText(chosen) + " to " + printable(output));

    if (!options.index && logos.size() > 1) {
        err << MessagePrefix << printable(options.image) << " holds "
            << plural(logos.size(), "logo")
            << "; logo 1 was written. Pick another with --index N:\n";
        const std::size_t named = std::min(logos.size(), NamedLogos + 1);
        for (std::size_t i = 1; i < named; ++i)
            err << MessagePrefix << "  logo " << i + 1 << ": " << moduleText(*logos[i]) << " ("
                << logoText(*image, *logos[i]) << ")\n";
        if (named < logos.size())
            err << MessagePrefix << "  and " << plural(logos.size() - named, "more logo") << " (see --list)\n";
    }
    return 0;
}

} // namespace logowerk::cli
