#include "qt_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace logowerk::test {
namespace {

std::unique_ptr<QTemporaryDir> root;

class QtTestEnvironment : public ::testing::Environment {
  public:
    explicit QtTestEnvironment(const char* name) : name_(name) {}

    void SetUp() override {
        root = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + QLatin1String(name_) +
                                               QStringLiteral(".XXXXXX"));
        ASSERT_TRUE(root->isValid());
        const QString base = root->path();
        for (const char* sub : {"home", "config", "data", "data-dirs", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(base + u'/' + QLatin1String(sub)));
        QFile::setPermissions(base + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        const auto point = [&](const char* variable, const char* sub) {
            qputenv(variable, QFile::encodeName(base + u'/' + QLatin1String(sub)));
        };
        point("HOME", "home");
        point("XDG_CONFIG_HOME", "config");
        point("XDG_DATA_HOME", "data");
        point("XDG_DATA_DIRS", "data-dirs");
        point("XDG_CACHE_HOME", "cache");
        point("XDG_RUNTIME_DIR", "runtime");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(false);
        // QApplication keeps argc and argv for its whole life.
        argv0_ = QByteArray(name_);
        argv_[0] = argv0_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        app_.reset();
        root.reset();
    }

  private:
    const char* name_;
    QByteArray argv0_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace

bool addQtTestEnvironment(const char* name) {
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment(name));
    return true;
}

QString homeRoot() {
    return root->path();
}

} // namespace logowerk::test
