#pragma once
// The pictures of the large view's tool buttons, drawn in code as the window's other pictures
// are: sharp at every device pixel ratio, nothing loaded from files.

#include "workflow/tools.h"

#include <QIcon>

namespace logowerk {

// The tool's button picture, 16 x 16 device-independent pixels, at ratios 1 and 2.
QIcon toolIcon(Tool tool);
// The picture of the pixel grid's switch, as large.
QIcon pixelGridIcon();

} // namespace logowerk
