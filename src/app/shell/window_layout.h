#pragma once
// Small layout helpers shared by the companion windows.

#include "editor/palette.h"

#include <QColor>

class QWidget;

namespace logowerk {

// Twips (1440 per inch) as pixels at 96 dots per inch; Qt scales them for high-dpi screens.
constexpr int twips(int value) { return value / 15; }

// Moves window so that its client area is centred on its parent window's (on the screen when
// it has no parent). Call before showing it.
void centreOnParent(QWidget& window);

// The system's menu colour, the background of the read-me text and labels.
QColor menuColour();

// The system's button face colour, as the main window's view takes it for its background.
Rgb buttonFaceColour();

} // namespace logowerk
