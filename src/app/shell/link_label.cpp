/*
 * Shows an address in blue and opens it on a left click. Mouse moves run hoverTest, which sets
 * linkHover_ and the cursor together. A release relies on that flag rather than testing the band
 * again. The label's size follows the font's metrics.
 */
#include "app/shell/link_label.h"

#include "app/shell/hand_cursor.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QUrl>

#include <cmath>

namespace logowerk {

LinkLabel::LinkLabel(const QString& address, QWidget* parent)
    : QLabel(address, parent), address_(address), hand_(handCursor()) {
    setObjectName(QStringLiteral("lblHyperlink"));
    setAlignment(Qt::AlignCenter);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    // Without tracking, moves arrive only while a button is held, and the hand would not appear on
    // plain hovering.
    setMouseTracking(true);
    adjustSize();
}

QSize LinkLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(address_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void LinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

void LinkLabel::hoverTest(qreal y) {
    const qreal t = QFontMetricsF(font()).height();
    const qreal h = height();
    // With t = 15.2 and h = 16, m is 0.4 and the band runs from 0.4 to 15.6: y = 0 is outside, y =
    // 1 to 15 inside.
    const qreal m = (h - t) / 2;
    linkHover_ = m < y && y < h - m;
    if (linkHover_)
        setCursor(hand_);
    else
        setCursor(Qt::ArrowCursor);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    hoverTest(event->position().y());
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a release of the left button over the label after a press on it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        linkHover_)
        QDesktopServices::openUrl(QUrl(address_)); // nothing to report if no browser opens
    QLabel::mouseReleaseEvent(event);
}

} // namespace logowerk
