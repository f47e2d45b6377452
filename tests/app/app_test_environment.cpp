#include "app_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {
namespace {

std::unique_ptr<QTemporaryDir> root;

class AppTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        root =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/app_tests.XXXXXX"));
        ASSERT_TRUE(root->isValid());
        const QString base = root->path();
        for (const char* sub : {"home", "config", "data", "data-dirs", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(base + u'/' + QLatin1String(sub)));
        QFile::setPermissions(base + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        const auto point = [&](const char* name, const char* sub) {
            qputenv(name, QFile::encodeName(base + u'/' + QLatin1String(sub)));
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
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        app_.reset();
        root.reset();
    }

  private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace

QString homeRoot() {
    return root->path();
}

} // namespace apptest
