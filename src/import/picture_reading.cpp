#include "import/picture_reading.h"

#include "import/library_messages.h"
#include "import/picture_limits.h"
#include "import/picture_structure.h"
#include "logo/epa_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace logowerk {
namespace {

// The tall frame: the larger of the two, so one copy serves both heights.
constexpr int FrameWidth = PictureWidth;
constexpr int FrameHeight = TallGrid.pictureHeight;

// The size the working copy takes for a picture of width x height as shown: WorkingScale times
// the size at which it covers the frame, never larger than the picture itself.
QSize workingSize(int width, int height) {
    const double scale = WorkingScale * std::max(static_cast<double>(FrameWidth) / width,
                                                 static_cast<double>(FrameHeight) / height);
    if (scale >= 1.0)
        return {width, height};
    const auto reduce = [scale](int length) {
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, length);
    };
    return {reduce(width), reduce(height)};
}

// Each pixel of the result is the mean of the block of source pixels that falls on it, added
// up a source row at a time, so that no full-size copy in another format is ever made.
QImage reduced(const QImage& source, QSize size) {
    const int w = source.width();
    const int h = source.height();
    const int targetWidth = size.width();
    const int targetHeight = size.height();
    std::vector<int> columnOf(static_cast<std::size_t>(w));
    std::vector<long long> columnCount(static_cast<std::size_t>(targetWidth));
    for (int x = 0; x < w; ++x) {
        columnOf[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<long long>(x) * targetWidth / w);
        ++columnCount[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)])];
    }
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(targetWidth) * 4);
    long long rowsAdded = 0;
    int targetRow = 0;
    const auto emitRow = [&] {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(targetRow));
        for (int x = 0; x < targetWidth; ++x) {
            const std::uint64_t n =
                static_cast<std::uint64_t>(columnCount[static_cast<std::size_t>(x)] * rowsAdded);
            const auto mean = [&](int channel) {
                return static_cast<int>((sums[4 * static_cast<std::size_t>(x) + channel] + n / 2) /
                                        n);
            };
            out[x] = qRgba(mean(0), mean(1), mean(2), mean(3));
        }
        std::fill(sums.begin(), sums.end(), 0);
        rowsAdded = 0;
    };
    const QList<QRgb> colours = source.colorTable();
    for (int y = 0; y < h; ++y) {
        const int row = static_cast<int>(static_cast<long long>(y) * targetHeight / h);
        if (row != targetRow) {
            emitRow();
            targetRow = row;
        }
        // One source row seen as an image of its own, without copying, then converted.
        QImage line(source.constScanLine(y), w, 1, source.bytesPerLine(), source.format());
        if (!colours.isEmpty())
            line.setColorTable(colours);
        const QImage converted = line.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const auto* pixels = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
        for (int x = 0; x < w; ++x) {
            std::uint64_t* sum =
                &sums[4 * static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)])];
            sum[0] += static_cast<std::uint64_t>(qRed(pixels[x]));
            sum[1] += static_cast<std::uint64_t>(qGreen(pixels[x]));
            sum[2] += static_cast<std::uint64_t>(qBlue(pixels[x]));
            sum[3] += static_cast<std::uint64_t>(qAlpha(pixels[x]));
        }
        ++rowsAdded;
    }
    emitRow();
    return result.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

// The picture reduced to its working size, in the working formats.
QImage workingCopy(const QImage& image) {
    const QSize target = workingSize(image.width(), image.height());
    const QImage sized = target == image.size() ? image : reduced(image, target);
    return sized.convertToFormat(sized.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

bool thirtyTwoBits(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The bits per pixel a decoder holds while it reads: the pixels' own depth, at least 32 (the
// working formats); for a JPEG of several scans its coefficients.
int decodedBits(QImage::Format format, const PictureStructure& structure, long long pixels) {
    int bits = format == QImage::Format_Invalid
                   ? 32
                   : std::max(32, int{QImage::toPixelFormat(format).bitsPerPixel()});
    if (structure.jpegScans > 1 && pixels > 0)
        bits =
            std::max(bits, static_cast<int>(structure.jpegBlocks * JpegBytesPerBlock * 8 / pixels));
    return bits;
}

LoadedPicture refused(PictureFault fault) {
    LoadedPicture picture;
    picture.fault = fault;
    return picture;
}

// Everything up to the decoded working copy; library messages are caught around it.
LoadedPicture read(std::span<const std::uint8_t> bytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    // A vector drawing is drawn with the desktop's fonts, which need a running window
    // system; the command-line tool works without one, so drawings are asked for as pictures.
    const QByteArray format = reader.format().toLower();
    if (format == "svg" || format == "svgz")
        return refused(PictureFault::Drawing);
    reader.setAutoTransform(true); // photos stand the way the camera held them

    LoadedPicture picture;
    const PictureStructure structure =
        examineStructure(bytes, std::string_view(format.constData(), format.size()));
    picture.incomplete = structure.cut;

    const QSize stored = reader.size();
    if (stored.isValid()) {
        picture.width = stored.width();
        picture.height = stored.height();
        const long long pixels = static_cast<long long>(stored.width()) * stored.height();
        const int bits = decodedBits(reader.imageFormat(), structure, pixels);
        // Qt's own limit, which a program may lower, counts as well.
        const long long qtLimit = static_cast<long long>(QImageReader::allocationLimit()) << 20;
        const long long byteLimit =
            qtLimit > 0 ? std::min(MaxDecodedBytes, qtLimit) : MaxDecodedBytes;
        const long long pixelLimit = std::min(MaxPicturePixels, byteLimit * 8 / bits);
        if (pixels > pixelLimit) {
            picture.fault = PictureFault::TooLarge;
            picture.pixelLimit = pixelLimit;
            picture.bitsPerPixel = pixelLimit < MaxPicturePixels && bits > 32 ? bits : 0;
            return picture;
        }
    }
    if (structure.jpegBlockScans > MaxJpegBlockScans) {
        picture.fault = PictureFault::TooManyScans;
        picture.scans = structure.jpegScans;
        return picture;
    }

    // JPEG scales while decoding, and Qt reads 8-bit PNG row by row into the scaled size;
    // other formats are decoded whole and reduced here, without another full-size copy.
    if (stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        (format == "jpeg" || thirtyTwoBits(reader.imageFormat()))) {
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = turned ? stored.transposed() : stored;
        const QSize target = workingSize(shown.width(), shown.height());
        if (target != shown)
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    // Decoders that stop at a cut leave the rest of their picture as they found it: hand them
    // one that is all 0 (black, or transparent), so that a cut file gives the same logo each
    // time. Qt's readers fill a picture of the right size and format in place.
    QImage image;
    if (stored.isValid() && !reader.scaledSize().isValid() &&
        reader.imageFormat() != QImage::Format_Invalid) {
        image = QImage(stored, reader.imageFormat());
        if (!image.isNull())
            image.fill(0);
    }
    if (!reader.read(&image))
        image = QImage();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        picture.fault = PictureFault::Unreadable;
        picture.reason = reader.errorString().toStdString();
        return picture;
    }
    if (!stored.isValid()) {
        picture.width = image.width();
        picture.height = image.height();
    }
    picture.working = workingCopy(image);
    return picture;
}

} // namespace

LoadedPicture loadPicture(const QImage& decoded) {
    LoadedPicture picture;
    picture.width = decoded.width();
    picture.height = decoded.height();
    if (decoded.isNull()) {
        picture.fault = PictureFault::Unreadable;
        return picture;
    }
    if (static_cast<long long>(decoded.width()) * decoded.height() > MaxPicturePixels) {
        picture.fault = PictureFault::TooLarge;
        picture.pixelLimit = MaxPicturePixels;
        return picture;
    }
    picture.working = workingCopy(decoded);
    return picture;
}

LoadedPicture loadPicture(std::span<const std::uint8_t> pictureBytes) {
    LibraryMessages messages;
    LoadedPicture picture = read(pictureBytes);
    picture.libraryMessages = messages.finish();
    return picture;
}

std::optional<PictureRefusal> refusalOf(const LoadedPicture& picture) {
    PictureRefusal refusal;
    refusal.width = picture.width;
    refusal.height = picture.height;
    switch (picture.fault) {
    case PictureFault::None:
        return std::nullopt;
    case PictureFault::Unreadable:
        refusal.kind = picture.incomplete ? PictureRefusal::Kind::Incomplete
                                          : PictureRefusal::Kind::Unreadable;
        refusal.reason = picture.reason;
        break;
    case PictureFault::Drawing:
        refusal.kind = PictureRefusal::Kind::Drawing;
        break;
    case PictureFault::TooLarge:
        refusal.kind = PictureRefusal::Kind::TooLarge;
        refusal.pixelLimit = picture.pixelLimit;
        refusal.bitsPerPixel = picture.bitsPerPixel;
        break;
    case PictureFault::TooManyScans:
        refusal.kind = PictureRefusal::Kind::TooManyScans;
        refusal.scans = picture.scans;
        break;
    }
    return refusal;
}

} // namespace logowerk
