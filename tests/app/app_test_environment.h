#pragma once
// The whole test program runs with HOME and the XDG folders in a temporary folder of its own
// and one QApplication on the offscreen platform, both set up before the first test.

#include <QString>

namespace apptest {

// The temporary folder that stands in for the user's folders.
QString homeRoot();

} // namespace apptest
