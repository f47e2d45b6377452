#include "app/sunken_border.h"

#include <QPainter>
#include <QPalette>

namespace logowerk {
namespace {

// The two rings of a border: outer and inner, each in one colour above and left and one below
// and right.
void drawShades(QPainter& painter, const QRect& rect, const QColor& outerTopLeft,
                const QColor& outerBottomRight, const QColor& innerTopLeft,
                const QColor& innerBottomRight) {
    // Lines would be one device pixel wide at any ratio and leave the rest of each band
    // unpainted; rectangles of whole logical pixels scale with the painter and tile exactly.
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 2 * SunkenBorderWidth || h < 2 * SunkenBorderWidth)
        return;
    // The bottom and right bands own the corners they share with the top and left ones.
    painter.fillRect(QRect(x, y, w - 1, 1), outerTopLeft);
    painter.fillRect(QRect(x, y + 1, 1, h - 2), outerTopLeft);
    painter.fillRect(QRect(x, y + h - 1, w, 1), outerBottomRight);
    painter.fillRect(QRect(x + w - 1, y, 1, h - 1), outerBottomRight);
    painter.fillRect(QRect(x + 1, y + 1, w - 3, 1), innerTopLeft);
    painter.fillRect(QRect(x + 1, y + 2, 1, h - 4), innerTopLeft);
    painter.fillRect(QRect(x + 1, y + h - 2, w - 2, 1), innerBottomRight);
    painter.fillRect(QRect(x + w - 2, y + 1, 1, h - 3), innerBottomRight);
}

} // namespace

void drawSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette) {
    drawShades(painter, rect, palette.color(QPalette::Dark), palette.color(QPalette::Light),
               palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
}

void drawButtonBevel(QPainter& painter, const QRect& rect, const QPalette& palette, bool pressed) {
    if (pressed)
        drawShades(painter, rect, palette.color(QPalette::Shadow), palette.color(QPalette::Light),
                   palette.color(QPalette::Dark), palette.color(QPalette::Button));
    else
        drawShades(painter, rect, palette.color(QPalette::Light), palette.color(QPalette::Shadow),
                   palette.color(QPalette::Button), palette.color(QPalette::Dark));
}

} // namespace logowerk
