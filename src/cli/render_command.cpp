#include "cli/command_support.h"
#include "cli/commands.h"
#include "editor/render.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <ostream>

namespace logowerk::cli {
namespace {

// The view's pixels with each one as a scale x scale block. Done here rather than by QImage's
// scaling so that every block is exact, whatever Qt's filters do at the edges.
QImage scaledPicture(const PixelBuffer& buffer, int scale) {
    QImage picture(buffer.width() * scale, buffer.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < buffer.height(); ++y) {
        auto* first = reinterpret_cast<std::uint32_t*>(picture.scanLine(y * scale));
        const std::uint32_t* source = buffer.row(y);
        for (int x = 0; x < buffer.width(); ++x)
            std::fill_n(first + x * scale, scale, source[x]);
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(first, picture.width(),
                        reinterpret_cast<std::uint32_t*>(picture.scanLine(y * scale + copy)));
    }
    return picture;
}

} // namespace

int runRender(const Options& options, std::ostream&, std::ostream& err) {
    const auto input = readEpaInput(options.input, err);
    if (!input)
        return 1;
    EpaImage image{};
    refillEpaImage(image, input->bytes);
    const bool rasterOff = !options.grid;
    PixelBuffer buffer(drawnLogoSize(input->variant, rasterOff), options.gap);
    drawLogo(image, input->variant, rasterOff, buffer);

    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!scaledPicture(buffer, std::clamp(options.scale, 1, 16)).save(&device, "PNG")) {
        err << MessagePrefix << "cannot encode the picture as PNG\n";
        return 1;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.constData());
    return writeOutput(options.output, {data, static_cast<std::size_t>(png.size())}, options.input,
                       err)
               ? 0
               : 1;
}

} // namespace logowerk::cli
