#include "app/shell/window_layout.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace logowerk {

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
    QRect client(QPoint(0, 0), window.size());
    client.moveCenter(area.center());
    window.setGeometry(client);
}

QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }

Rgb buttonFaceColour() {
    const QColor face = QApplication::palette().color(QPalette::Button);
    return {static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
            static_cast<std::uint8_t>(face.blue())};
}

} // namespace logowerk
