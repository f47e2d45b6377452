/*
 * Registers the Qt test environment during static initialisation, before any test runs, and gives
 * the tests scoped environment variables and whole-file reads and writes.
 */
#include "shell_test_environment.h"

#include "qt_test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace shelltest {
namespace {

[[maybe_unused]] const bool environment =
    logowerk::testing::addQtTestEnvironment("app_shell_tests");

} // namespace

// The old value and whether there was one are read before the body overwrites the variable;
// hadOld_ keeps an unset variable apart from an empty one.
ScopedEnv::ScopedEnv(const char* name, const QString& value)
    : name_(name), old_(qgetenv(name)), hadOld_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, QFile::encodeName(value));
}

ScopedEnv::~ScopedEnv() {
    if (hadOld_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace shelltest
