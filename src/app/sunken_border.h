#pragma once
// The sunken 2-pixel border of a Windows picture box, drawn as filled bands of whole
// device-independent pixels so that it covers every device pixel at any device pixel ratio.

#include <QRect>

class QPainter;
class QPalette;

namespace logowerk {

// Width in device-independent pixels of the border drawSunkenBorder draws on each side.
inline constexpr int SunkenBorderWidth = 2;

// Paints the border just inside rect: dark then shadow above and left, light then midlight
// below and right. Every pixel of the 2-pixel ring is painted exactly once; inside it nothing.
void drawSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette);

} // namespace logowerk
