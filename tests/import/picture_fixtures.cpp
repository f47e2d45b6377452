/*
 * Builds picture files in memory for tests, returned as byte vectors. One route lets Qt's image
 * writer encode a QImage; the other lays out GIF and icon files byte by byte, through helpers that
 * append little-endian values. A third group takes finished bytes and alters them: a new size in a
 * PNG header, more scans in a JPEG, a shortened file. These work at fixed offsets or markers, so
 * they expect well-formed input of their format. The functions share no state.
 */
#include "picture_fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <stdexcept>
#include <string>

namespace logowerk::testing {
namespace {

// Overwrites four bytes already in b, so at + 3 must be inside it. 5792 becomes 00 00 16 A0.
void put32BigEndian(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Low byte first, and bits above the 16th are dropped: 0x1234 is stored as 34 12.
void append16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void append32(Bytes& b, std::uint32_t v) {
    append16(b, v & 0xFFFF);
    append16(b, v >> 16);
}

// The reflected CRC-32 that PNG chunks carry, one bit at a time; it starts from all ones and is
// inverted at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

Bytes written(const QImage& picture, const char* format, int quality, bool progressive) {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture))
        throw std::runtime_error(std::string("cannot encode ") + format);
    return Bytes(data.begin(), data.end());
}

// The DIB of an icon entry: header with the doubled height, pixels bottom up, the AND mask.
Bytes iconImage(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    Bytes dib;
    append32(dib, 40);
    append32(dib, static_cast<std::uint32_t>(w));
    append32(dib, static_cast<std::uint32_t>(2 * h));
    append16(dib, 1);
    append16(dib, 32);
    // Six zero fields, 24 bytes, bring the header to the 40 bytes it declares.
    for (int i = 0; i < 6; ++i)
        append32(dib, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            append32(dib, argb.pixel(x, y));
    // One bit a pixel, each row padded to 4 bytes: 16 pixels take 4 bytes, 33 take 8. All bits
    // stay zero, which masks nothing out.
    const int maskStride = (w + 31) / 32 * 4;
    dib.insert(dib.end(), static_cast<std::size_t>(maskStride * h), 0);
    return dib;
}

} // namespace

Bytes encoded(const QImage& picture, const char* format, int quality) {
    return written(picture, format, quality, false);
}

Bytes progressiveJpeg(const QImage& picture, int quality) {
    return written(picture, "JPEG", quality, true);
}

QImage solid(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

void fillRect(QImage& picture, int x, int y, int width, int height, QRgb colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            picture.setPixel(column, row, colour);
}

Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // signature (8), IHDR length (4), "IHDR" (4), width, height, 5 more bytes, CRC
    put32BigEndian(png, 16, width);
    put32BigEndian(png, 20, height);
    // The CRC covers the chunk type and its 13 data bytes, 17 from offset 12, so it must be
    // computed after both sizes are in place.
    put32BigEndian(png, 29, crc32(png.data() + 12, 17));
    return png;
}

Bytes withLastScanRepeated(const Bytes& jpeg, int copies) {
    // The last start-of-scan marker; its scan runs to the end-of-image marker at the end.
    std::size_t last = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            last = i;
    // Zero means no scan was found, since a JPEG opens with another marker. Testing it first also
    // keeps size() - 2 from wrapping on very short input.
    if (last == 0 || jpeg[jpeg.size() - 2] != 0xFF || jpeg.back() != 0xD9)
        throw std::runtime_error("not a JPEG that ends with a scan");
    const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(last), jpeg.end() - 2);
    Bytes result(jpeg.begin(), jpeg.end() - 2);
    for (int k = 0; k < copies; ++k)
        result.insert(result.end(), scan.begin(), scan.end());
    result.push_back(0xFF);
    result.push_back(0xD9);
    return result;
}

Bytes gifPicture(int width, int height) {
    Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    append16(gif, static_cast<std::uint32_t>(width));
    append16(gif, static_cast<std::uint32_t>(height));
    gif.insert(gif.end(), {0x81, 0, 0}); // a table of 4 colours
    gif.insert(gif.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255});
    gif.push_back(0x2C);
    append16(gif, 0);
    append16(gif, 0);
    append16(gif, static_cast<std::uint32_t>(width));
    append16(gif, static_cast<std::uint32_t>(height));
    gif.push_back(0);
    gif.push_back(2); // the LZW minimum code size
    // Codes of 3 bits: a clear code (4) before every two pixels keeps the table from growing.
    std::vector<int> codes;
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        // After a clear, the second pixel adds table entry 6. A third would add 7 and widen the
        // codes to 4 bits, so the clear has to come before it.
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(((i % width) ^ (i / width)) & 3);
    }
    codes.push_back(5); // end of information
    Bytes data;
    std::uint32_t bits = 0;
    int count = 0;
    for (const int code : codes) {
        // Codes are packed from the low bit up. Codes 4, 0, 1 give 0x44 with one bit left over;
        // count is below 8 here, so bits never overflows.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data.push_back(static_cast<std::uint8_t>(bits));
    // A length byte limits each sub-block to 255 bytes: 160 x 120 pixels make 10801 bytes, 42 full
    // blocks and one of 91. The zero length after the loop ends the data.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.push_back(static_cast<std::uint8_t>(n));
        gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    gif.push_back(0);
    gif.push_back(0x3B);
    return gif;
}

Bytes iconOfTwo(const QImage& first, const QImage& second) {
    const Bytes images[] = {iconImage(first), iconImage(second)};
    const QImage* pictures[] = {&first, &second};
    Bytes ico{0, 0, 1, 0, 2, 0};
    // Image data starts after the 6-byte header and two 16-byte entries, at 38. A 16 x 16 first
    // image takes 40 + 1024 + 64 = 1128 bytes, which puts the second at 1166.
    std::uint32_t offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        // The size fields are single bytes; 256 wraps to 0, which is how the icon format writes
        // 256.
        ico.push_back(static_cast<std::uint8_t>(pictures[i]->width()));
        ico.push_back(static_cast<std::uint8_t>(pictures[i]->height()));
        ico.insert(ico.end(), {0, 0});
        append16(ico, 1);
        append16(ico, 32);
        append32(ico, static_cast<std::uint32_t>(images[i].size()));
        append32(ico, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

// fraction must lie between 0 and 1, as a larger one would read past the end. Half of 101 bytes is
// 50.
Bytes cut(const Bytes& bytes, double fraction) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(
                                                    static_cast<double>(bytes.size()) * fraction));
}

} // namespace logowerk::testing
