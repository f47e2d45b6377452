/*
 * Makes each benchmark photo once per process and keeps it: the file is read from the picture
 * folder, brought to 640 x 480, encoded as PNG again and passed through loadPicture.
 */
#include "bench_photos.h"

#include <QBuffer>
#include <cstdlib>
#include <map>
#include <string>

namespace logowerk::bench {

std::string pictureFolder() {
    const char* folder = std::getenv("LOGOWERK_BENCH_PICTURES");
    return folder != nullptr ? folder : "/usr/lib/python3/dist-packages/skimage/data";
}

std::vector<std::uint8_t> pngOf(const QImage& picture) {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "PNG");
    return {data.begin(), data.end()};
}

const LoadedPicture* photo(const char* name) {
    static std::map<std::string, LoadedPicture> read;
    // A photo that could not be read stays in the map too, so it is looked for only once.
    if (const auto it = read.find(name); it != read.end())
        return it->second.ok() ? &it->second : nullptr;
    QImage picture(QString::fromStdString(pictureFolder() + "/" + name + ".png"));
    // std::map does not move its entries, so pointers handed out earlier stay valid.
    LoadedPicture& loaded = read[name];
    if (picture.isNull()) {
        loaded.fault = PictureFault::Unreadable;
        return nullptr;
    }
    picture = picture.scaled(640, 480, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The surplus is cut evenly: 512 x 512 scales to 640 x 640 and loses 80 rows above and below.
    picture = picture.copy((picture.width() - 640) / 2, (picture.height() - 480) / 2, 640, 480);
    loaded = loadPicture(pngOf(picture));
    return loaded.ok() ? &loaded : nullptr;
}

bool skipWithoutPhoto(benchmark::State& state, const LoadedPicture* picture) {
    if (picture != nullptr)
        return false;
    state.SkipWithError("photo not installed: apt-get install python3-skimage, or set "
                        "LOGOWERK_BENCH_PICTURES");
    return true;
}

} // namespace logowerk::bench
