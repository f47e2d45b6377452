#pragma once
// The instructions shown in the read-me window: German first, then English.

#include <QString>

namespace logowerk {

// The whole text, with homepage in the contact block. Lines end in "\n".
QString readmeText(const QString& homepage);

} // namespace logowerk
