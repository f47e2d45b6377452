// Build-time tool: draws the application icon with the program's own painting code into the
// hicolor theme layout, as PNGs at every size the desktop asks for and as one SVG.
// Usage: render_icons OUTPUT_FOLDER

#include "app/pictures.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgGenerator>
#include <cstdio>

namespace {

constexpr int kSvgSize = 256;
const QString kIconName = QStringLiteral("org.logowerk.Logowerk");

bool fail(const QString& what) {
    std::fprintf(stderr, "render_icons: %s\n", qPrintable(what));
    return false;
}

// Each size is painted on its own rather than scaled from a big one, so small icons stay
// sharp.
bool writePng(const QString& root, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    const QPixmap icon = logowerk::paintedPixmap(&logowerk::paintAppIcon, QSize(size, size), 1.0);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, kIconName);
    if (!icon.save(file, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(file));
    return true;
}

bool writeSvg(const QString& root) {
    const QString folder = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    const QString file = QStringLiteral("%1/%2.svg").arg(folder, kIconName);
    QSvgGenerator generator;
    generator.setFileName(file);
    generator.setSize(QSize(kSvgSize, kSvgSize));
    generator.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    generator.setTitle(QStringLiteral("Logowerk"));
    generator.setDescription(QStringLiteral("Logowerk application icon"));
    QPainter painter;
    if (!painter.begin(&generator))
        return fail(QStringLiteral("cannot write %1").arg(file));
    painter.setRenderHint(QPainter::Antialiasing);
    logowerk::paintAppIcon(painter, QRectF(0, 0, kSvgSize, kSvgSize));
    if (!painter.end())
        return fail(QStringLiteral("cannot write %1").arg(file));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The icon is painted off screen; the tool must run on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : logowerk::AppIconSizes) {
        if (!writePng(root, size))
            return 1;
    }
    return writeSvg(root) ? 0 : 1;
}
