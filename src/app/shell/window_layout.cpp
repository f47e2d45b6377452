/*
 * Works out where windows go on the screen and reads two colours from the application's palette.
 * Centring takes the parent's client area, adds the expected frame, clamps the result to the
 * screen and converts it back to a client rectangle. Both that clamp and the placing beside
 * another frame rest on one calculation per axis.
 */
#include "app/shell/window_layout.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace logowerk {
namespace {

QMargins marginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The start of a span of `length` held inside [low, low + room), or at low when it is longer.
int keptOn(int start, int length, int low, int room) {
    // The upper limit is applied first, so the lower one wins: in room 1000 from 0, start 900 with
    // length 300 gives 700, while length 1200 gives -200 and then 0.
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

void centreOnParent(QWidget& window) {
    // Client areas, not frames: before a window is first shown its frame is not known yet,
    // and both frames come from the same window manager.
    QRect area;
    if (const QWidget* parent = window.parentWidget())
        area = parent->window()->geometry();
    else if (const QScreen* screen = window.screen())
        area = screen->availableGeometry();
    if (area.isNull())
        return;
    // Uses the current size, so the window must be sized before it is centred.
    QRect client(QPoint(0, 0), window.size());
    client.moveCenter(area.center());
    if (const QScreen* screen = windowScreen(window)) {
        const QMargins frame = frameMargins(window);
        // The whole frame has to fit, but setGeometry takes the client area. With margins of 8
        // left and 31 top, a frame held at (0, 0) puts the client at (8, 31).
        client.moveTopLeft(
            keptInside(client.marginsAdded(frame), screen->availableGeometry()).topLeft() +
            QPoint(frame.left(), frame.top()));
    }
    window.setGeometry(client);
}

QRect keptInside(QRect frame, QRect area) {
    frame.moveTo(keptOn(frame.x(), frame.width(), area.x(), area.width()),
                 keptOn(frame.y(), frame.height(), area.y(), area.height()));
    return frame;
}

QPoint placeBeside(QRect beside, QSize frame, QRect area) {
    const int top = keptOn(beside.top(), frame.height(), area.top(), area.height());
    // QRect's right() is the last column inside, hence the + 1: beside a frame ending at 499, a
    // width of 300 just fits an area ending at 799.
    if (beside.right() + 1 + frame.width() <= area.right() + 1)
        return {beside.right() + 1, top};
    if (beside.left() - frame.width() >= area.left())
        return {beside.left() - frame.width(), top};
    return {keptOn(beside.right() + 1, frame.width(), area.left(), area.width()), top};
}

QMargins frameMargins(const QWidget& window) {
    if (window.isVisible())
        if (const QMargins own = marginsOf(window); !own.isNull())
            return own;
    if (const QWidget* parent = window.parentWidget())
        return marginsOf(*parent->window());
    return {};
}

QScreen* windowScreen(const QWidget& window) {
    // A hidden window with a parent takes the parent's screen.
    if (!window.isVisible())
        if (const QWidget* parent = window.parentWidget())
            return parent->window()->screen();
    return window.screen();
}

QColor menuColour() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

Rgb buttonFaceColour() {
    const QColor face = QApplication::palette().color(QPalette::Button);
    return {static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
            static_cast<std::uint8_t>(face.blue())};
}

} // namespace logowerk
