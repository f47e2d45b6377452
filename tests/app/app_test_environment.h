#pragma once
// The whole test program runs with HOME and the XDG folders in a temporary folder of its own
// and one QApplication on the offscreen platform, both set up before the first test.

#include "qt_test_environment.h"

namespace apptest {

// The temporary folder that stands in for the user's folders.
using logowerk::testing::homeRoot;

} // namespace apptest
