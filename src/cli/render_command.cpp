#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/printable.h"
#include "cli/qt_commands.h"
#include "editor/awbm_drawing.h"
#include "editor/board_screen.h"
#include "editor/zoom.h"

#include <ostream>

namespace logowerk::cli {
namespace {

// What the window's logo view shows.
PixelBuffer logoViewPicture(const SizedInput& input, const Options& options) {
    EpaImage image{};
    refillEpaImage(image, input.bytes);
    const ViewOptions view{input.variant, options.grid ? Grid::Shown : Grid::Off};
    PixelBuffer buffer(drawnLogoSize(view), options.gap);
    drawLogo(image, view, buffer);
    return buffer;
}

// The POST screen as the board draws this file, blinking cells in their visible phase.
PixelBuffer postScreenPicture(const SizedInput& input) {
    PixelBuffer buffer;
    drawTextScreen(postTextScreen(input.bytes), BlinkPhase::Shown, 1, buffer);
    return buffer;
}

// The PNG file of the picture that options ask for of the file at path; nullopt after a
// message on err.
std::optional<std::vector<std::uint8_t>> renderedPng(const Options& options,
                                                     const std::string& path, std::ostream& err) {
    const auto input = readLogoInput(path, err);
    if (!input)
        return std::nullopt;
    PixelBuffer buffer;
    if (input->awbm) {
        // An AWBM picture has no cells: a grid asked for cannot be drawn, and is not dropped
        // without a word.
        if (options.grid) {
            err << MessagePrefix << printable(path)
                << " is an AWBM picture, which has no cells: --grid applies to EPA logos "
                   "only\n";
            return std::nullopt;
        }
        if (options.post)
            drawAwbmScreen(*input->awbm, buffer);
        else
            drawAwbm(*input->awbm, awbm::Shown::AsStored, buffer);
    } else {
        buffer =
            options.post ? postScreenPicture(*input->epa) : logoViewPicture(*input->epa, options);
    }

    const QtCommands* qt = qtCommands("render", err);
    if (qt == nullptr)
        return std::nullopt;
    auto png = qt->encodePng(buffer, Zoom(options.scale, ExportScaleRange).factor());
    if (!png)
        err << MessagePrefix << "cannot encode the picture of " << printable(path) << " as PNG\n";
    return png;
}

} // namespace

int runRender(const Options& options, std::ostream&, std::ostream& err) {
    return runConversion(
        options,
        [&options](const std::string& path, std::ostream& messages) {
            return renderedPng(options, path, messages);
        },
        ".png", err);
}

} // namespace logowerk::cli
