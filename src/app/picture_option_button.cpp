/*
 * Paints a checkable tool button by hand in back-to-front order, asking the style only for the
 * focus rectangle.
 */
#include "app/picture_option_button.h"

#include "app/sunken_border.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace logowerk {

PictureOptionButton::PictureOptionButton(QWidget* parent) : QToolButton(parent) {
    setCheckable(true);
}

void PictureOptionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    // Also true while an unchosen button is held down, so it sinks before its state changes.
    const bool pressed = isDown() || isChecked();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    // A chosen button loses the dither while held down, which makes the press visible although its
    // bevel is already sunken.
    if (isChecked() && !isDown()) {
        const QRect face = rect().adjusted(SunkenBorderWidth, SunkenBorderWidth, -SunkenBorderWidth,
                                           -SunkenBorderWidth);
        painter.fillRect(face, QBrush(colours.color(QPalette::Light), Qt::Dense4Pattern));
    }
    drawButtonBevel(painter, rect(), colours, pressed);

    QRect picture(QPoint(), iconSize());
    picture.moveCenter(rect().center());
    if (pressed)
        picture.translate(1, 1);
    icon().paint(&painter, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                 isChecked() ? QIcon::On : QIcon::Off);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Set after initFrom(), which resets the rectangle to the whole widget.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace logowerk
