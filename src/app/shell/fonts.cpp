#include "app/shell/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace logowerk {
namespace {

// Tried in order after the named family; the desktop's own sans font comes first.
QStringList sansFallbacks() {
    return {QApplication::font().family(),     QStringLiteral("DejaVu Sans"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Nimbus Sans"),     QStringLiteral("FreeSans")};
}

const QStringList& fixedPitchFallbacks() {
    static const QStringList families = {
        QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Nimbus Mono PS"),  QStringLiteral("Noto Sans Mono"),
        QStringLiteral("Noto Mono"),       QStringLiteral("FreeMono")};
    return families;
}

} // namespace

QFont sansFont(const QString& family, qreal points, bool bold, bool italic) {
    QFont font;
    // Families are tried in order among the installed ones; only when none is there does the
    // style hint pick one, so it asks for sans.
    font.setFamilies(QStringList{family} + sansFallbacks());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

bool hasEqualAdvances(const QFont& font, const QString& sample) {
    if (sample.isEmpty())
        return true;
    const QFontMetricsF metrics(font);
    const qreal first = metrics.horizontalAdvance(sample.front());
    for (const QChar c : sample)
        if (metrics.horizontalAdvance(c) != first)
            return false;
    return true;
}

QFont fixedPitchFont(const QStringList& families, qreal points, const QString& sample) {
    // Measured rather than taken from the font's fixed-pitch flag, which some monospaced
    // fonts leave unset.
    for (const QString& family : families + fixedPitchFallbacks()) {
        QFont font(family);
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSizeF(points);
        if (hasEqualAdvances(font, sample))
            return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    return font;
}

} // namespace logowerk
