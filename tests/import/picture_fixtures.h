#pragma once
// Pictures made by the tests: encoded by Qt, or put together byte by byte where a fixture
// needs a structure Qt does not write (a GIF, an icon of two images, a crafted JPEG).

#include <QImage>
#include <cstdint>
#include <vector>

namespace logowerk::testing {

using Bytes = std::vector<std::uint8_t>;

// picture in format ("PNG", "JPEG", "BMP", "ICO"...); throws when Qt cannot write it.
Bytes encoded(const QImage& picture, const char* format, int quality = -1);

// As encoded, as a progressive JPEG.
Bytes progressiveJpeg(const QImage& picture, int quality);

QImage solid(int width, int height, QRgb colour);
void fillRect(QImage& picture, int x, int y, int width, int height, QRgb colour);

// A PNG whose header claims width x height (its CRC mended), the rest of png unchanged.
Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height);

// jpeg with its last scan repeated copies times more before its end.
Bytes withLastScanRepeated(const Bytes& jpeg, int copies);

// A GIF of width x height in four colours (black, red, green, white), pixel (x, y) taking
// colour (x ^ y) & 3.
Bytes gifPicture(int width, int height);

// An icon file holding first, then second, as 32-bit bitmaps with their masks.
Bytes iconOfTwo(const QImage& first, const QImage& second);

// The first fraction of bytes (rounded down).
Bytes cut(const Bytes& bytes, double fraction);

} // namespace logowerk::testing
