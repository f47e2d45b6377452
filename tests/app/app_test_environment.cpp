#include "app_test_environment.h"

namespace apptest {
namespace {

[[maybe_unused]] const bool environment = logowerk::test::addQtTestEnvironment("app_tests");

} // namespace
} // namespace apptest
