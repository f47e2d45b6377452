#pragma once
// The 2-pixel borders of Windows controls: the sunken border of a picture box and the bevel of
// a button. Drawn as filled bands of whole device-independent pixels, so that they cover
// every device pixel at any device pixel ratio.

#include <QRect>

class QPainter;
class QPalette;

namespace logowerk {

// Width in device-independent pixels of the borders drawn here, on each side.
inline constexpr int SunkenBorderWidth = 2;

// Paints the border just inside rect: dark then shadow above and left, light then midlight
// below and right. Every pixel of the 2-pixel ring is painted exactly once; inside it nothing.
void drawSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette);

// Paints a button's bevel just inside rect: raised (light then button face above and left,
// shadow then dark below and right) or pressed (shadow then dark above and left, light then
// button face below and right). Paints the 2-pixel ring only.
void drawButtonBevel(QPainter& painter, const QRect& rect, const QPalette& palette, bool pressed);

} // namespace logowerk
