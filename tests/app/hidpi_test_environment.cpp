// app_hidpi_tests: the view's and the About window's tests on a screen of device pixel ratio 2,
// of 1280 x 1024 device pixels (640 x 512 at that ratio): a small screen at scale 2. The scale
// factor is set before the shared environment creates the QApplication.

#include "qt_test_environment.h"

#include <QtGlobal>

namespace {

[[maybe_unused]] const bool environment =
    qputenv("QT_SCALE_FACTOR", "2") &&
    logowerk::testing::addQtTestEnvironment("app_hidpi_tests", QSize(1280, 1024));

} // namespace
