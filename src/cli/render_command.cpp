#include "awbm/awbm_format.h"
#include "bios/bios_modules.h"
#include "bios/board_generation.h"
#include "bios/lha_header.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/png_file.h"
#include "cli/printable.h"
#include "editor/awbm_drawing.h"
#include "editor/post_screen.h"
#include "editor/zoom.h"
#include "workflow/language.h"
#include "workflow/messages.h"

#include <cstdio>
#include <ostream>

namespace logowerk::cli {
namespace {

// An AWBM picture this wide goes into the full-screen slot, as insert puts it there.
constexpr int FullScreenWidth = AwbmScreenSize.width;

// What the window's logo view shows.
PixelBuffer logoViewPicture(const SizedInput& input, const RenderOptions& options) {
    EpaImage image{};
    refillEpaImage(image, input.bytes);
    const ViewOptions view{input.variant, options.grid ? Grid::Shown : Grid::Off};
    PixelBuffer buffer(drawnLogoSize(view), options.gap);
    drawLogo(image, view, buffer);
    return buffer;
}

// The picture of a logo file without --post; nullopt after a message.
std::optional<PixelBuffer> logoPicture(const RenderOptions& options, const std::string& path,
                                       std::ostream& err) {
    const auto input = readLogoInput(path, err);
    if (!input)
        return std::nullopt;
    if (!input->awbm)
        return logoViewPicture(*input->epa, options);
    // An AWBM picture has no cells: a grid asked for cannot be drawn, and is not dropped
    // without a word.
    if (options.grid) {
        err << MessagePrefix << printable(path)
            << " is an AWBM picture, which has no cells: --grid applies to EPA logos only\n";
        return std::nullopt;
    }
    PixelBuffer buffer;
    drawAwbm(*input->awbm, awbm::Shown::AsStored, buffer);
    return buffer;
}

std::string hexNumber(std::size_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*zX", digits, value);
    return text;
}

std::string moduleName(const bios::BiosModule& module) {
    return "module " + printable(module.header.storedName) + " at " +
           hexNumber(module.header.offset, 6);
}

// The logos a board finds in an image or in a loose file, and the board's generation.
struct PostInput {
    std::vector<std::uint8_t> epa;
    std::optional<awbm::Picture> logoPicture;
    std::optional<awbm::Picture> fullScreen;
    BoardGeneration generation = LooseLogoGeneration;
    bool generationKnown = false; // false for an image that names none, without --bios

    BoardLogos logos() const {
        return {epa, logoPicture ? &*logoPicture : nullptr, fullScreen ? &*fullScreen : nullptr};
    }
};

// The picture the slot's module holds; nullopt after a message saying why it cannot be drawn.
std::optional<awbm::Picture> slotPicture(std::span<const std::uint8_t> image,
                                         const bios::BiosModule& module, const std::string& path,
                                         std::ostream& err) {
    const awbm::ReadResult read = awbm::readAwbm(bios::unpackLogo(image, module));
    if (!read.picture)
        err << MessagePrefix << "the picture in " << moduleName(module) << " of " << printable(path)
            << " cannot be drawn: " << awbmFaultText(Language::English, read.fault) << '\n';
    return read.picture;
}

// Why the slot's module cannot be drawn, or empty when it holds a logo of its kind.
std::string unusableModule(const bios::BiosModule& module, bool fullScreen) {
    if (bios::isDamaged(module.condition))
        return "is damaged (" + bios::conditionText(module.condition) + ")";
    if (module.condition == bios::ModuleCondition::NotChecked)
        return "was not unpacked: the image's other modules took all the room for unpacking";
    if (fullScreen && !module.awbm)
        return "holds no AWBM picture";
    if (!fullScreen && !module.awbm && !module.logo)
        return "holds neither an EPA logo of 2367 or 1602 bytes nor an AWBM picture";
    return {};
}

// The logos of a BIOS image; nullopt after a message.
std::optional<PostInput> imageLogos(const std::string& path, std::vector<std::uint8_t> bytes,
                                    const RenderOptions& options, std::ostream& err) {
    const std::vector<bios::BiosModule> modules = bios::readModules(bytes);
    if (modules.empty()) {
        // Neither an image nor a logo: the size message of the logo it may have been meant as.
        if (!logoInputOf(path, std::move(bytes), err))
            err << MessagePrefix << printable(path)
                << " is no BIOS image either: no LHA module was found in it\n";
        return std::nullopt;
    }
    std::vector<const bios::BiosModule*> candidates;
    for (const auto& module : modules)
        candidates.push_back(&module);
    const auto layout = bios::readLayout(bytes);
    const bios::BiosModule* logo = bios::boardSlotModule(layout, candidates, bios::SlotKind::Logo);
    const bios::BiosModule* full =
        bios::boardSlotModule(layout, candidates, bios::SlotKind::FullScreen);
    if (logo == nullptr && full == nullptr) {
        err << MessagePrefix << printable(path)
            << " holds no boot logo: no module of the logo slot (type "
            << hexNumber(bios::LogoSlotType, 8) << ") or the full-screen slot ("
            << hexNumber(bios::FullScreenType, 8) << ") is among its " << modules.size()
            << (modules.size() == 1 ? " module\n" : " modules\n");
        return std::nullopt;
    }
    // Only what the board draws must be sound: a full-screen picture takes the logo's place.
    const bios::BiosModule* drawn = full != nullptr ? full : logo;
    if (const std::string problem = unusableModule(*drawn, drawn == full); !problem.empty()) {
        err << MessagePrefix << "cannot draw the POST screen of " << printable(path) << ": its "
            << (drawn == full ? "full-screen" : "logo") << " " << moduleName(*drawn) << " "
            << problem << '\n';
        return std::nullopt;
    }

    PostInput input;
    if (const auto named = bios::imageGeneration(bytes)) {
        if (options.bios && *options.bios != *named) {
            err << MessagePrefix << printable(path) << " names its own BIOS, Award "
                << generationName(*named) << "; --bios " << generationName(*options.bios)
                << " is for a logo on its own or an image that names none: leave it out\n";
            return std::nullopt;
        }
        input.generation = *named;
        input.generationKnown = true;
    } else if (options.bios) {
        input.generation = *options.bios;
        input.generationKnown = true;
    }
    if (drawn == full) {
        input.fullScreen = slotPicture(bytes, *full, path, err);
        if (!input.fullScreen)
            return std::nullopt;
        if (logo != nullptr)
            err << MessagePrefix << "note: " << printable(path)
                << " holds a full-screen picture, which its board shows in place of the logo "
                   "in its logo slot\n";
    } else if (logo->awbm) {
        input.logoPicture = slotPicture(bytes, *logo, path, err);
        if (!input.logoPicture)
            return std::nullopt;
    } else {
        input.epa = bios::unpackLogo(bytes, *logo);
    }
    return input;
}

// The logos of what path holds for --post: an EPA logo, an AWBM picture or a BIOS image;
// nullopt after a message.
std::optional<PostInput> postInput(const RenderOptions& options, const std::string& path,
                                   std::ostream& err) {
    auto bytes = readWholeInput(path, bios::MaxImageSize, err);
    if (!bytes)
        return std::nullopt;
    if (!awbm::hasAwbmSignature(*bytes) && !variantForEpaSize(bytes->size()))
        return imageLogos(path, std::move(*bytes), options, err);
    auto loose = logoInputOf(path, std::move(*bytes), err);
    if (!loose)
        return std::nullopt;
    PostInput input;
    input.generation = options.bios.value_or(LooseLogoGeneration);
    input.generationKnown = true;
    if (!loose->awbm)
        input.epa = std::move(loose->epa->bytes);
    else if (loose->awbm->width == FullScreenWidth)
        input.fullScreen = std::move(loose->awbm);
    else
        input.logoPicture = std::move(loose->awbm);
    return input;
}

// The POST screen as the board shows what path holds, blinking cells in their visible phase;
// nullopt after a message. What the board may show otherwise gets a note.
std::optional<PixelBuffer> postPicture(const RenderOptions& options, const std::string& path,
                                       std::ostream& err) {
    const auto input = postInput(options, path, err);
    if (!input)
        return std::nullopt;
    const BoardLogos logos = input->logos();
    const PostScreenShows shows = postScreenShows(logos);
    if (shows == PostScreenShows::EpaLogo && !input->generationKnown)
        err << MessagePrefix << "note: " << printable(path)
            << " names no BIOS generation in its system BIOS; drawn as a "
            << generationName(input->generation) << " board shows it (--bios names another)\n";
    if (shows == PostScreenShows::LogoPicture && !generationFacts(input->generation).showsAwbmLogo)
        err << MessagePrefix << "note: the " << generationName(input->generation)
            << " board tried drew an AWBM picture in the logo slot as if it were a cell logo, "
               "garbage all over the screen; the picture may not show as drawn here\n";
    PixelBuffer buffer;
    drawPostScreen(logos, input->generation, BlinkPhase::Shown, buffer);
    return buffer;
}

// The PNG file of the picture that options ask for of the file at path; nullopt after a
// message on err.
std::optional<std::vector<std::uint8_t>> renderedPng(const RenderOptions& options,
                                                     const std::string& path, std::ostream& err) {
    const auto picture =
        options.post ? postPicture(options, path, err) : logoPicture(options, path, err);
    if (!picture)
        return std::nullopt;
    return pngFile(*picture, Zoom(options.scale, ExportScaleRange).factor());
}

} // namespace

int runRender(const RenderOptions& options, std::ostream&, std::ostream& err) {
    return runConversion(
        options.files,
        [&options](const std::string& path, std::ostream& messages) {
            return renderedPng(options, path, messages);
        },
        ".png", err);
}

} // namespace logowerk::cli
