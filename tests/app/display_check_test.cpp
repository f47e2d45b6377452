// The window program started where no display can be reached says so in one line, points to
// the headless tool and ends with status 1, before it touches any settings or desktop file.

#include "app_test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace apptest {
namespace {

TEST(DisplayCheck, WithoutADisplayTheProgramPointsToTheHeadlessTool) {
    const struct {
        const char* what;
        const char* display; // nullptr: unset
        const char* platform;
    } cases[] = {
        {"no DISPLAY", nullptr, nullptr},
        {"empty DISPLAY", "", nullptr},
        {"a display no server answers", ":7391", nullptr},
        {"the X platform asked for", ":7391", "xcb"},
    };
    for (const auto& c : cases) {
        QTemporaryDir home(homeRoot() + QStringLiteral("/display-XXXXXX"));
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QLatin1String(name), home.path());
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QLatin1String(c.display));
        if (c.platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(c.platform));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LOGOWERK_PROGRAM), {QStringLiteral("some.epa")});
        ASSERT_TRUE(program.waitForFinished(20000)) << c.what;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(program.exitCode(), 1) << c.what;
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(err.count(u'\n'), 1) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("display"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("logowerk-cli"))) << err.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.what;
        // Nothing was written: no settings, no association.
        QDirIterator written(home.path(), QDir::Files | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        EXPECT_FALSE(written.hasNext()) << c.what << ": " << written.next().toStdString();
    }
}

} // namespace
} // namespace apptest
