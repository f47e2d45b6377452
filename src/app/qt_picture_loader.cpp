#include "app/qt_picture_loader.h"

#include "io/file_io.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace logowerk {

std::optional<QImage> decodePicture(const std::string& path, std::size_t maxBytes) {
    // One byte more than allowed tells a file that is too large from one that just fits.
    io::ReadResult read = io::readFile(path, maxBytes + 1);
    if (read.error || read.bytes.size() > maxBytes)
        return std::nullopt;
    QByteArray bytes(reinterpret_cast<const char*>(read.bytes.data()),
                     static_cast<qsizetype>(read.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<PictureSize> QtPictureLoader::load(const std::string& path) {
    const auto image = decodePicture(path);
    if (!image)
        return std::nullopt;
    return PictureSize{image->width(), image->height()};
}

} // namespace logowerk
