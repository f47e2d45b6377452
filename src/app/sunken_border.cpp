#include "app/sunken_border.h"

#include <QPainter>
#include <QPalette>

namespace logowerk {

void drawSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette) {
    // Lines would be one device pixel wide at any ratio and leave the rest of each band
    // unpainted; rectangles of whole logical pixels scale with the painter and tile exactly.
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 2 * SunkenBorderWidth || h < 2 * SunkenBorderWidth)
        return;
    const QColor outerTopLeft = palette.color(QPalette::Dark);
    const QColor outerBottomRight = palette.color(QPalette::Light);
    const QColor innerTopLeft = palette.color(QPalette::Shadow);
    const QColor innerBottomRight = palette.color(QPalette::Midlight);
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

} // namespace logowerk
