#include "app_test_environment.h"

namespace apptest {
namespace {

// A small screen of today, on which the windows must fit.
[[maybe_unused]] const bool environment =
    logowerk::testing::addQtTestEnvironment("app_tests", QSize(1280, 1024));

} // namespace
} // namespace apptest
