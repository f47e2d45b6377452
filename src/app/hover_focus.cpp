/*
 * Gives a watched widget the keyboard focus on mouse enter, mouse move or hover move, through an
 * event filter.
 */
#include "app/hover_focus.h"

#include <QEvent>
#include <QWidget>

namespace logowerk {

void HoverFocus::watch(QWidget& widget) {
    widget.installEventFilter(this);
}

bool HoverFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isEnabled() && !widget->hasFocus())
            widget->setFocus(Qt::MouseFocusReason);
    }
    // The event goes on to the widget as usual.
    return false;
}

} // namespace logowerk
