/*
 * Gives a GoogleTest program private user folders and a single QApplication. The registered
 * environment object makes the folder tree, points the variables at it, chooses the platform and
 * only then constructs the application, which reads those settings as it starts. The temporary
 * folder is held in a pointer shared with homeRoot, so that function may be called only between
 * SetUp and TearDown.
 */
#include "qt_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace logowerk::testing {
namespace {

std::unique_ptr<QTemporaryDir> root;

class QtTestEnvironment : public ::testing::Environment {
  public:
    QtTestEnvironment(const char* name, QSize screen) : name_(name), screen_(screen) {}

    void SetUp() override {
        root = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + QLatin1String(name_) +
                                               QStringLiteral(".XXXXXX"));
        ASSERT_TRUE(root->isValid());
        const QString base = root->path();
        for (const char* sub : {"home", "config", "data", "data-dirs", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(base + u'/' + QLatin1String(sub)));
        // Mode 0700: the runtime folder has to belong to its owner alone, and Qt checks its
        // permissions.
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
        // A default QSize is invalid, so this branch needs a size from the caller. It replaces any
        // QT_QPA_PLATFORM already set, whereas without a size a preset platform wins.
        if (screen_.isValid()) {
            // The offscreen platform reads its screens from a file.
            QFile config(base + QStringLiteral("/screen.json"));
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                                        R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                        R"("logicalBaseDpi": 96, "dpr": 1}]})")
                             .arg(screen_.width())
                             .arg(screen_.height())
                             .toUtf8());
            // Closing flushes the text to disk before QApplication reads it.
            config.close();
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Test mode would send QStandardPaths to folders of its own instead of the ones set above.
        QStandardPaths::setTestModeEnabled(false);
        // QApplication keeps argc and argv for its whole life.
        argv0_ = QByteArray(name_);
        argv_[0] = argv0_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        // The application goes first, so its folders still exist while it shuts down.
        app_.reset();
        root.reset();
    }

  private:
    // Only the pointer is kept, so the caller's string must live until SetUp has run.
    const char* name_;
    QSize screen_;
    QByteArray argv0_;
    int argc_ = 1;
    // The second entry stays null, the usual end mark of argv.
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace

// GoogleTest takes ownership of the object and deletes it, so nothing here may.
bool addQtTestEnvironment(const char* name, QSize screen) {
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment(name, screen));
    return true;
}

QString homeRoot() {
    return root->path();
}

} // namespace logowerk::testing
