// Build-time tool: draws the main window's pictures and the window icon with the program's
// own painting code, at each size and device pixel ratio the program carries them for, into
// one file of raw pixels that the program takes in as a resource. A start then only copies
// them.
// Usage: render_pictures OUTPUT_FILE

#include "app/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    // Painted off screen; the tool must run on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures OUTPUT_FILE\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    for (const logowerk::PrerenderedFrame& frame : logowerk::prerenderedFrames()) {
        const QImage image = logowerk::paintedPixmap(frame.paint, frame.size, frame.ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Row by row: the image's lines may be padded, the file's are not.
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const char*>(image.constScanLine(y));
            if (out.write(line, qint64(image.width()) * 4) != qint64(image.width()) * 4) {
                std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[1]);
                return 1;
            }
        }
    }
    return out.flush() ? 0 : 1;
}
