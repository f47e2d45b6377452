#pragma once
// The pointer's place in a widget with its fraction of a device-independent pixel, which
// Qt's own widget position rounds away.

#include <QPointF>

class QMouseEvent;
class QWidget;

namespace logowerk {

// Where the pointer of event lies in widget, unrounded: the event's position in the window,
// or else its global one, whichever first agrees with the rounded widget position; the rounded
// one when neither does.
QPointF exactPointerPosition(const QWidget& widget, const QMouseEvent& event);

} // namespace logowerk
