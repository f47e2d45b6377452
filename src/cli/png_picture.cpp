// PNG writing for render, through Qt's image code (part of the Qt module).
#include "cli/qt_commands.h"
#include "editor/zoom.h"

#include <QBuffer>
#include <QImage>

namespace logowerk::cli {
namespace {

// The pixels with each one as a factor x factor block. Done by the editor's scaling rather
// than by QImage's, so that every block is exact, whatever Qt's filters do at the edges.
QImage scaledPicture(const PixelBuffer& buffer, int factor) {
    QImage picture(buffer.width() * factor, buffer.height() * factor, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    scalePixels(buffer, {0, 0, buffer.width(), buffer.height()}, factor,
                reinterpret_cast<std::uint32_t*>(picture.bits()),
                static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t));
    return picture;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const PixelBuffer& pixels, int factor) {
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!scaledPicture(pixels, factor).save(&device, "PNG"))
        return std::nullopt;
    const auto* data = reinterpret_cast<const std::uint8_t*>(png.constData());
    return std::vector<std::uint8_t>(data, data + png.size());
}

} // namespace logowerk::cli
