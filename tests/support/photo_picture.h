#pragma once
// A picture that packs as a photo does: smooth waves in every channel and a fine grain, so that
// no two cells of a logo made from it are alike.

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace logowerk::testing {

inline QImage photoLikePicture(int width = 272, int height = 252) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned grain =
                (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            const auto channel = [&](double wave, int shift) {
                const int noise = static_cast<int>((grain >> shift) % 41) - 20;
                return std::clamp(static_cast<int>(128 + 100 * wave) + noise, 0, 255);
            };
            picture.setPixel(x, y,
                             qRgb(channel(std::sin(x / 11.0) * std::cos(y / 17.0), 0),
                                  channel(std::sin((x + 2 * y) / 23.0), 8),
                                  channel(std::cos(std::hypot(x - 90.0, y - 70.0) / 13.0), 16)));
        }
    return picture;
}

// The picture as a PNG file's bytes.
inline std::vector<std::uint8_t> pngOf(const QImage& picture) {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "PNG");
    return {data.begin(), data.end()};
}

} // namespace logowerk::testing
