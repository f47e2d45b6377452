// app_scale15_tests: the large view's tests on a screen of device pixel ratio 1.5. The scale
// factor is set before the shared environment creates the QApplication.

#include "qt_test_environment.h"

#include <QtGlobal>

namespace {

[[maybe_unused]] const bool environment =
    qputenv("QT_SCALE_FACTOR", "1.5") &&
    logowerk::testing::addQtTestEnvironment("app_scale15_tests");

} // namespace
