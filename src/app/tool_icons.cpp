/*
 * Draws small pictures with QPainter calls and wraps them as icons. A paint function first calls
 * begin, which fixes the coordinates and the default pen, and then draws in units of a 16 x 16
 * square. toolIcon picks the function from a table by the tool's number, pixelGridIcon names its
 * own, and both leave the rendering at two pixel ratios to iconOf.
 */
#include "app/tool_icons.h"

#include "app/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace logowerk {
namespace {

// Each picture is laid out on a 16 x 16 square that the painter maps onto rect.
void begin(QPainter& painter, const QRectF& rect) {
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps rect's offset in the caller's units: for a rect 32 wide at
    // x = 10, picture x = 8 lands at 10 + 8 x 2 = 26. Pen widths scale too. The painter's state is
    // not restored here.
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 16, rect.height() / 16);
    painter.setPen(QPen(QColor(40, 40, 40), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A cell of the logo taking a colour: a 2 x 2 grid, one cell filled.
void paintCellColour(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    // The fill goes first so that the grid lines cover its edges at 2.5 and 8.
    painter.fillRect(QRectF(2.5, 2.5, 5.5, 5.5), QColor(200, 40, 40));
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    painter.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
    painter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
}

void paintPencil(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    QPainterPath body;
    body.moveTo(11, 2);
    body.lineTo(14, 5);
    body.lineTo(5.5, 13.5);
    body.lineTo(2, 14);
    body.lineTo(2.5, 10.5);
    body.closeSubpath();
    painter.fillPath(body, QColor(240, 200, 60));
    painter.drawPath(body);
    painter.drawLine(QPointF(9.5, 3.5), QPointF(12.5, 6.5));
}

void paintLine(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    painter.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
}

void paintRectangle(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.drawRect(QRectF(2.5, 3.5, 11, 9));
}

// A tipped paint can, pouring.
void paintFill(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    QPainterPath can;
    can.moveTo(7, 2);
    can.lineTo(13, 8);
    can.lineTo(8, 13);
    can.lineTo(2, 7);
    can.closeSubpath();
    painter.fillPath(can, QColor(230, 230, 230));
    painter.drawPath(can);
    // Set only after the can is drawn, because drawPath would fill the can with this brush as
    // well.
    painter.setBrush(QColor(40, 110, 220));
    painter.drawEllipse(QPointF(13.5, 12.5), 1.5, 2);
}

void paintEyedropper(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    painter.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3, 13), QPointF(10, 6));
    // Without a pen the two circles get no outline, which would enlarge them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QPointF(11.5, 4.5), 2.5, 2.5);
    painter.setBrush(QColor(40, 110, 220));
    painter.drawEllipse(QPointF(3, 13), 1.3, 1.3);
}

// Three by three pixels.
void paintPixelGrid(QPainter& painter, const QRectF& rect) {
    begin(painter, rect);
    // Lines at whole coordinates lie between pixels, so antialiasing would smear each one over two
    // pixel rows or columns at ratio 1.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    for (const double at : {2.0, 6.0, 10.0, 14.0}) {
        painter.drawLine(QPointF(at, 2), QPointF(at, 14));
        painter.drawLine(QPointF(2, at), QPointF(14, at));
    }
}

QIcon iconOf(PaintFunction paint) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(paintedPixmap(paint, QSize(16, 16), ratio));
    return icon;
}

// Indexed by the numeric value of Tool, so the order must follow that enumeration. A tool added to
// AllTools without a function here would leave a null pointer at the end.
constexpr std::array<PaintFunction, AllTools.size()> Painters{
    &paintCellColour, &paintPencil, &paintLine, &paintRectangle, &paintFill, &paintEyedropper};

} // namespace

QIcon toolIcon(Tool tool) {
    return iconOf(Painters[static_cast<std::size_t>(tool)]);
}

QIcon pixelGridIcon() {
    return iconOf(&paintPixelGrid);
}

} // namespace logowerk
