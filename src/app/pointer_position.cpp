#include "app/pointer_position.h"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace logowerk {

QPointF exactPointerPosition(const QWidget& widget, const QMouseEvent& event) {
    // At a device pixel ratio of 2 a pointer on the right half of a pixel would count as the
    // next one. An event made for this widget alone, or one Qt makes up after a change of the
    // widget under the pointer, may carry other points in the window or global position, so
    // each is taken only when it agrees with the rounded one.
    const QPointF rounded = event.position();
    const QPointF candidates[] = {event.scenePosition() -
                                      QPointF(widget.mapTo(widget.window(), QPoint(0, 0))),
                                  widget.mapFromGlobal(event.globalPosition())};
    for (const QPointF& candidate : candidates) {
        const QPointF offset = candidate - rounded;
        if (std::abs(offset.x()) <= 0.5 && std::abs(offset.y()) <= 0.5)
            return candidate;
    }
    return rounded;
}

} // namespace logowerk
