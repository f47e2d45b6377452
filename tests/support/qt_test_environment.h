#pragma once
// For the Qt test programs: HOME and every XDG folder in a temporary folder of the program's
// own and one QApplication on the offscreen platform, both set up before the first test and
// taken down after the last.

#include <QSize>
#include <QString>

namespace logowerk::testing {

// Registers that set-up with GoogleTest; name is the program's name, also the start of the
// temporary folder's name; screen, when given, the size of the offscreen platform's one
// screen in device pixels (its own is 800 x 800). Called once, from a namespace-scope
// initialiser; returns true.
bool addQtTestEnvironment(const char* name, QSize screen = {});

// The temporary folder that stands in for the user's folders.
QString homeRoot();

} // namespace logowerk::testing
