#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/printable.h"
#include "editor/awbm_drawing.h"
#include "editor/board_screen.h"
#include "editor/zoom.h"

#include <QBuffer>
#include <QImage>
#include <ostream>

namespace logowerk::cli {
namespace {

// The pixels with each one as a scale x scale block. Done by the editor's scaling rather than
// by QImage's, so that every block is exact, whatever Qt's filters do at the edges.
QImage scaledPicture(const PixelBuffer& buffer, Zoom scale) {
    const int factor = scale.factor();
    QImage picture(buffer.width() * factor, buffer.height() * factor, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    scalePixels(buffer, {0, 0, buffer.width(), buffer.height()}, factor,
                reinterpret_cast<std::uint32_t*>(picture.bits()),
                static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t));
    return picture;
}

// What the window's logo view shows.
PixelBuffer logoViewPicture(const SizedInput& input, const Options& options) {
    EpaImage image{};
    refillEpaImage(image, input.bytes);
    const bool rasterOff = !options.grid;
    PixelBuffer buffer(drawnLogoSize(input.variant, rasterOff), options.gap);
    drawLogo(image, input.variant, rasterOff, buffer);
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

    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!scaledPicture(buffer, Zoom(options.scale, ExportScaleRange)).save(&device, "PNG")) {
        err << MessagePrefix << "cannot encode the picture of " << printable(path) << " as PNG\n";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.constData());
    return std::vector<std::uint8_t>(data, data + png.size());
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
