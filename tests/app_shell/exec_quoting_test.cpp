// The Exec line of the desktop entry, decoded by an independent reading of the desktop entry
// rules (and by GLib's launcher where it is installed): whatever the program's folder is
// called, the launch must run exactly that program with the file as its one argument.

#include "app/shell/exec_quoting.h"
#include "app/shell/xdg_association.h"
#include "desktop_exec.h"
#include "shell_test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace {

using logowerk::quotedExecArgument;
using logowerk::XdgAssociation;
using logowerk::testing::expandFieldCodes;
using logowerk::testing::splitExec;
using logowerk::testing::unescapeDesktopValue;

QString execValue(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return {};
}

// Folder names that would change the command if they were not quoted right.
const QStringList& nastyFolders() {
    static const QStringList folders = {
        QStringLiteral("/opt/Logo Werk"),
        QStringLiteral("/opt/with \"double\" quotes"),
        QStringLiteral("/opt/it's"),
        QStringLiteral("/opt/back\\slash\\"),
        QStringLiteral("/opt/$HOME and ${PATH}"),
        QStringLiteral("/opt/`touch pwned`"),
        QStringLiteral("/opt/100%"),
        QStringLiteral("/opt/%f %u %%"),
        QStringLiteral("/opt/a;b&c|d>e<f*g?h#i~j(k)"),
        QStringLiteral("/opt/tab\there"),
        QStringLiteral("/opt/new\nline"),
        QStringLiteral("/opt/cr\rhere"),
        QStringLiteral("/opt/\\\"$`%\\n"),
        QString::fromUtf8("/opt/Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac"),
    };
    return folders;
}

TEST(ExecQuoting, ReferenceReadingGivesBackTheProgramAndTheFileField) {
    for (const QString& folder : nastyFolders()) {
        const QString program = folder + QStringLiteral("/logowerk");
        SCOPED_TRACE(program.toStdString());
        const std::optional<QByteArray> entry = XdgAssociation(program).desktopEntry();
        ASSERT_TRUE(entry.has_value());
        const QString exec = execValue(*entry);
        // The value is one line in the file: no raw line break may survive.
        EXPECT_FALSE(exec.contains(u'\n') || exec.contains(u'\r'));
        const auto args = splitExec(unescapeDesktopValue(exec.toStdString()));
        ASSERT_TRUE(args.has_value()) << exec.toStdString();
        ASSERT_EQ(args->size(), 2u) << exec.toStdString();
        EXPECT_EQ(expandFieldCodes(args->at(0), {{'f', "FILE"}}), program.toStdString());
        EXPECT_EQ(args->at(1), "%f");
    }
}

TEST(ExecQuoting, PathsADesktopEntryCannotHoldAreRefused) {
    EXPECT_EQ(quotedExecArgument(QString()), std::nullopt);
    EXPECT_EQ(quotedExecArgument(QStringLiteral("/opt/bell\a/logowerk")), std::nullopt);
    EXPECT_EQ(quotedExecArgument(QStringLiteral("/opt/esc\x1b/logowerk")), std::nullopt);
    EXPECT_EQ(XdgAssociation(QStringLiteral("/opt/bell\a/logowerk")).desktopEntry(),
              std::nullopt);
}

// The real launcher: GLib's gio runs the entry; a script in the nasty folder records what it
// was started as and with.
TEST(ExecQuoting, GioLaunchRunsTheProgramWithTheFileAsItsOneArgument) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("record"));
    const QString file = dir.filePath(QStringLiteral("my logo $x.epa"));
    shelltest::writeAll(file, "epa");
    int index = 0;
    for (const QString& nasty : nastyFolders()) {
        // GLib looks for the program before it turns "%%" back into "%", so it refuses an
        // entry whose program path holds a "%"; the reference reading above covers those.
        if (nasty.contains(u'%'))
            continue;
        // The folder below our temporary one, with the nasty name's last part.
        const QString folder =
            dir.filePath(QStringLiteral("p%1").arg(index++)) + nasty.mid(nasty.lastIndexOf(u'/'));
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/logowerk");
        // Written aside and renamed, so the record is there whole or not at all.
        shelltest::writeAll(program, "#!/bin/sh\n"
                                     "printf '%s\\0' \"$0\" \"$#\" \"$@\" > \"$RECORD.new\"\n"
                                     "mv \"$RECORD.new\" \"$RECORD\"\n");
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        const std::optional<QByteArray> entry = XdgAssociation(program).desktopEntry();
        ASSERT_TRUE(entry.has_value());
        const QString entryPath = dir.filePath(QStringLiteral("test.desktop"));
        shelltest::writeAll(entryPath, *entry);
        QFile::remove(record);

        QProcess launch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RECORD"), record);
        launch.setProcessEnvironment(env);
        launch.start(gio, {QStringLiteral("launch"), entryPath, file});
        ASSERT_TRUE(launch.waitForFinished(20000));
        ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
        // gio does not wait for the program it starts; give the script ample time to run.
        QDeadlineTimer deadline(20000);
        while (!QFile::exists(record) && !deadline.hasExpired())
            QThread::msleep(10);
        const QList<QByteArray> parts = shelltest::readAll(record).split('\0');
        ASSERT_GE(parts.size(), 3);
        EXPECT_EQ(QFile::decodeName(parts[0]).toStdString(), program.toStdString());
        EXPECT_EQ(parts[1], "1");
        EXPECT_EQ(QFile::decodeName(parts[2]).toStdString(), file.toStdString());
    }
}

} // namespace
