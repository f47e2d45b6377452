#pragma once
// Small layout helpers shared by the companion windows.

#include "editor/palette.h"

#include <QColor>
#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace logowerk {

// Twips (1440 per inch) as pixels at 96 dots per inch; Qt scales them for high-dpi screens.
constexpr int twips(int value) {
    return value / 15;
}

// Moves window so that its client area is centred on its parent window's (on the screen when
// it has no parent), held on the screen it opens on as keptInside holds it. Call before
// showing it.
void centreOnParent(QWidget& window);

// The frame rectangle moved, not resized, so that it lies inside area; one larger than the
// area keeps its top-left corner (the title bar and the close box) inside.
QRect keptInside(QRect frame, QRect area);

// Where the top-left of a frame of this size goes beside the frame `beside`, inside area: right
// of it where there is room, else left of it, else as far right as the area allows; the top
// edges aligned, as far as the area allows.
QPoint placeBeside(QRect beside, QSize frame, QRect area);

// The window's frame around its client area: as the window system draws it once it has drawn
// one (some time after the window is shown), until then as it draws the window's parent's
// (nothing for a window without one).
QMargins frameMargins(const QWidget& window);

// The screen a window opens on, or is on once shown: its parent window's until then.
QScreen* windowScreen(const QWidget& window);

// The system's menu colour, the background of the read-me text and labels.
QColor menuColour();

// The system's button face colour, as the main window's view takes it for its background.
Rgb buttonFaceColour();

} // namespace logowerk
