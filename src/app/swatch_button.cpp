/*
 * Paints a button face from one stored colour: setColour schedules a repaint when the colour
 * changes, and paintEvent draws either a bare fill or a bevel with an optional focus frame.
 */
#include "app/swatch_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace logowerk {

SwatchButton::SwatchButton(Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
    if (look_ == Look::Flat)
        setFocusPolicy(Qt::NoFocus);
}

void SwatchButton::setColour(Rgb colour) {
    const QColor shown(colour.red, colour.green, colour.blue);
    // Setting the colour already shown costs no repaint.
    if (shown == colour_)
        return;
    colour_ = shown;
    update();
}

void SwatchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(colour_);
    if (look_ == Look::Flat) {
        // The colour bar shows its colour even while disabled: it is a display, not a control.
        painter.fillRect(rect(), fill);
        return;
    }
    const bool sunken = isDown() || isChecked();
    qDrawWinButton(&painter, rect(), palette(), sunken, &fill);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Three pixels clear the 2-pixel bevel and leave one pixel of colour around the frame: a
        // 16 x 16 button gets a 10 x 10 one.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = colour_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace logowerk
