// The three association files in temporary XDG folders: their content, the desktop's own
// tools reading them, no rewrite of unchanged files, and folders that cannot be written.

#include "app/shell/xdg_association.h"
#include "shell_test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

using logowerk::AssociationStep;
using logowerk::XdgAssociation;
using shelltest::readAll;
using shelltest::ScopedEnv;
using shelltest::writeAll;

// writeAllSteps() runs these in order, so the recorded refreshes come out as the MIME database
// first and the desktop database second. The step between them writes mimeapps.list and adds no
// refresh of its own.
constexpr AssociationStep AllSteps[] = {AssociationStep::MimeType,
                                        AssociationStep::DefaultApplication,
                                        AssociationStep::DesktopEntry};

// Points both XDG variables at subfolders of a fresh temporary folder for one test, then restores
// them. The two folders do not exist at first, so write() has to make them unless a test makes
// them itself.
class XdgAssociationTest : public ::testing::Test {
  protected:
    XdgAssociationTest()
        : data_("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data"))),
          config_("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config"))),
          association_(QStringLiteral("/opt/Logo Werk/logowerk")) {
        // The refresh only records its command line, so the tests can compare what would have run
        // without needing the cache tools installed. Program and arguments are joined by spaces
        // into one string.
        association_.setCacheRefresh([this](const QString& program, const QStringList& args) {
            refreshes_ << program + u' ' + args.join(u' ');
        });
    }
    QString data() const { return dir_.filePath(QStringLiteral("data")); }
    QString config() const { return dir_.filePath(QStringLiteral("config")); }
    bool writeAllSteps() {
        bool ok = true;
        // The call stands before "&& ok" so that a failed step does not keep the later ones from
        // running.
        for (AssociationStep step : AllSteps)
            ok = association_.write(step) && ok;
        return ok;
    }

    // Declared before the members that take paths from it, so it is built first and removed last,
    // after both variables have their old values back.
    QTemporaryDir dir_;
    ScopedEnv data_;
    ScopedEnv config_;
    XdgAssociation association_;
    QStringList refreshes_;
};

TEST_F(XdgAssociationTest, WritesTheThreeFilesInTheXdgFoldersAndRefreshesTheCaches) {
    ASSERT_TRUE(writeAllSteps());
    const QString package = data() + QStringLiteral("/mime/packages/org.logowerk.Logowerk.xml");
    const QString entry = data() + QStringLiteral("/applications/org.logowerk.Logowerk.desktop");
    const QString mimeapps = config() + QStringLiteral("/mimeapps.list");
    EXPECT_EQ(XdgAssociation::mimePackagePath(), package);
    EXPECT_EQ(XdgAssociation::desktopEntryPath(), entry);
    EXPECT_EQ(XdgAssociation::mimeappsListPath(), mimeapps);

    EXPECT_EQ(readAll(package), XdgAssociation::mimePackage());
    // The program path holds a space, so Exec carries it in double quotes, with %f outside them
    // for the file to open.
    EXPECT_EQ(readAll(entry).toStdString(),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Logowerk\n"
              "Exec=\"/opt/Logo Werk/logowerk\" %f\n"
              "MimeType=application/x-logowerk-epa;image/x-awbm;\n"
              "Icon=org.logowerk.Logowerk\n"
              "Categories=Graphics;\n"
              "Terminal=false\n");
    EXPECT_EQ(readAll(mimeapps).toStdString(),
              "[Default Applications]\n"
              "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
              "image/x-awbm=org.logowerk.Logowerk.desktop\n");
    EXPECT_EQ(refreshes_, QStringList({QStringLiteral("update-mime-database ") + data() +
                                           QStringLiteral("/mime"),
                                       QStringLiteral("update-desktop-database ") + data() +
                                           QStringLiteral("/applications")}));
}

// The desktop's own tools on the package: the database it makes, and the types GLib's file
// managers see in it. An AWBM picture is told by its signature, whatever its name.
TEST_F(XdgAssociationTest, MimeDatabaseToolsTellEpaByNameAndAwbmBySignature) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(association_.write(AssociationStep::MimeType));
    QProcess run;
    // The fixture's refresh only records, so the database has to be built here by the real tool.
    run.start(tool, {data() + QStringLiteral("/mime")});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // globs2 lines are weight:type:pattern[:flags]; "cs" would mark a case-sensitive glob.
    const QByteArray globs = readAll(data() + QStringLiteral("/mime/globs2"));
    // Newlines on both sides pin the whole line: a flags field such as :cs after the pattern would
    // make this fail.
    EXPECT_TRUE(globs.contains("\n50:application/x-logowerk-epa:*.epa\n")) << globs.toStdString();
    EXPECT_TRUE(globs.contains("\n50:image/x-awbm:*.awbm\n")) << globs.toStdString();
    EXPECT_TRUE(readAll(data() + QStringLiteral("/mime/application/x-logowerk-epa.xml"))
                    .contains("<comment>EPA</comment>"));

    // When this skips, the checks on the generated database above have already run.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    const QString files = dir_.filePath(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(files));
    // The signature, then 8 and 1 as little-endian 16-bit width and height, then four pixel bytes,
    // one for each plane of the single row. QByteArrayLiteral takes its length from the literal,
    // so the zero bytes inside it are kept.
    const QByteArray awbm = QByteArrayLiteral("AWBM\x08\x00\x01\x00") + QByteArray(4, '\0');
    // The first two files are all zeros and can be told only by name; the last two have names that
    // match neither glob and can be told only by signature.
    const struct {
        const char* name;
        QByteArray content;
        const char* type;
    } cases[] = {
        {"logo.epa", QByteArray(2367, '\0'), "application/x-logowerk-epa"},
        {"picture.awbm", QByteArray(12, '\0'), "image/x-awbm"},
        {"AwardBmp.bmp.bin", awbm, "image/x-awbm"},
        {"no-name", awbm, "image/x-awbm"},
    };
    for (const auto& c : cases) {
        const QString file = files + u'/' + QLatin1String(c.name);
        shelltest::writeAll(file, c.content);
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only this folder's database: no user or system one.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("none")));
        // data() plays the system-wide folder here, so gio finds the database built above in its
        // mime subfolder.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data());
        info.setProcessEnvironment(env);
        info.start(gio, {QStringLiteral("info"), QStringLiteral("-a"),
                         QStringLiteral("standard::content-type"), file});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(info.readAllStandardOutput().contains(
            QByteArrayLiteral("standard::content-type: ") + c.type + '\n'))
            << c.name;
    }
}

TEST_F(XdgAssociationTest, DesktopEntryPassesTheValidator) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // Besides the space, these paths hold characters that are special in an Exec value: dollar,
    // backquote, double quote, percent, which starts field codes such as %f, backslash, and a
    // newline, which would end the entry's line if written raw.
    for (const QString& program :
         {QStringLiteral("/opt/Logo Werk/logowerk"), QStringLiteral("/opt/$x `y` \"z\" 100%/logowerk"),
          QStringLiteral("/opt/back\\slash\nnew line/logowerk")}) {
        XdgAssociation association(program);
        association.setCacheRefresh([](const QString&, const QStringList&) {});
        ASSERT_TRUE(association.write(AssociationStep::DesktopEntry));
        QProcess run;
        run.start(tool, {XdgAssociation::desktopEntryPath()});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << program.toStdString() << "\n"
                                     << run.readAllStandardOutput().toStdString();
    }
}

TEST_F(XdgAssociationTest, ExistingMimeappsListKeepsItsOtherEntries) {
    ASSERT_TRUE(QDir().mkpath(config()));
    writeAll(config() + QStringLiteral("/mimeapps.list"),
             "[Default Applications]\ntext/plain=gedit.desktop\n"
             "application/x-logowerk-epa=other.desktop\n\n[Added Associations]\nimage/png=gimp;\n");
    // The existing EPA line is replaced where it stands, the AWBM line joins the end of its group,
    // before the blank line, and the other group stays as it was.
    ASSERT_TRUE(association_.write(AssociationStep::DefaultApplication));
    EXPECT_EQ(readAll(config() + QStringLiteral("/mimeapps.list")).toStdString(),
              "[Default Applications]\ntext/plain=gedit.desktop\n"
              "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
              "image/x-awbm=org.logowerk.Logowerk.desktop\n\n"
              "[Added Associations]\nimage/png=gimp;\n");
}

// Sets a file's modification time far into the past, so that any rewrite shows.
void backdate(const QString& path) {
    const struct utimbuf old = {946684800, 946684800}; // 2000-01-01
    // A failed ASSERT leaves only this helper; the test goes on with the failure recorded.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
}

TEST_F(XdgAssociationTest, UnchangedFilesAreNotRewrittenAndChangedOnesAre) {
    ASSERT_TRUE(writeAllSteps());
    const QStringList files = {XdgAssociation::mimePackagePath(),
                               XdgAssociation::mimeappsListPath(),
                               XdgAssociation::desktopEntryPath()};
    for (const QString& file : files)
        backdate(file);
    // The first round has recorded its own refreshes; they must go before the second round is
    // judged.
    refreshes_.clear();

    ASSERT_TRUE(writeAllSteps());
    for (const QString& file : files)
        EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), 946684800)
            << file.toStdString();
    EXPECT_TRUE(refreshes_.isEmpty()) << refreshes_.join(u',').toStdString();

    // Another program's entry in our place is overwritten, and only its cache refreshed.
    writeAll(XdgAssociation::desktopEntryPath(), "[Desktop Entry]\nExec=/elsewhere %f\n");
    // Only the desktop entry differs now, so the other two steps find their files as they would
    // write them and ask for no refresh.
    ASSERT_TRUE(writeAllSteps());
    EXPECT_TRUE(readAll(XdgAssociation::desktopEntryPath()).contains("Exec=\"/opt/Logo Werk/"));
    EXPECT_EQ(refreshes_, QStringList({QStringLiteral("update-desktop-database ") + data() +
                                       QStringLiteral("/applications")}));
}

// Obstacles in the path stop a write for any user, while missing permissions would not stop root.
// Every case must report failure and leave the cache refresh alone.
TEST_F(XdgAssociationTest, StepFailsWhereItsFileCannotBeWritten) {
    struct Case {
        const char* what;
        const char* blocker; // a path made into something in the way, relative to dir_
        bool asFolder;       // a folder where the file belongs, else a regular file above it
        AssociationStep step;
    };
    const Case cases[] = {
        {"data folder is a file", "data", false, AssociationStep::MimeType},
        {"data folder is a file", "data", false, AssociationStep::DesktopEntry},
        {"config folder is a file", "config", false, AssociationStep::DefaultApplication},
        {"applications is a file", "data/applications", false, AssociationStep::DesktopEntry},
        {"mime package is a folder", "data/mime/packages/org.logowerk.Logowerk.xml", true,
         AssociationStep::MimeType},
        {"mimeapps.list is a folder", "config/mimeapps.list", true,
         AssociationStep::DefaultApplication},
        {"desktop entry is a folder", "data/applications/org.logowerk.Logowerk.desktop", true,
         AssociationStep::DesktopEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left data or config as a folder or as a regular file.
        // removeRecursively() clears the first kind and QFile::remove() the second; whichever does
        // not fit does nothing.
        QDir(data()).removeRecursively();
        QDir(config()).removeRecursively();
        QFile::remove(data());
        QFile::remove(config());
        const QString blocker = dir_.filePath(QLatin1String(c.blocker));
        // Only the parent is made here: for data/applications that is data, while for data it is
        // the temporary folder itself, which exists already.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker).absolutePath()));
        if (c.asFolder)
            ASSERT_TRUE(QDir().mkpath(blocker));
        else
            writeAll(blocker, "in the way");
        refreshes_.clear();
        EXPECT_FALSE(association_.write(c.step));
        EXPECT_TRUE(refreshes_.isEmpty());
    }
}

TEST_F(XdgAssociationTest, MimeappsListThatIsAFifoFailsWithoutBlocking) {
    ASSERT_TRUE(QDir().mkpath(config()));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
    // blocking open in write() would hang the test run instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(config() + QStringLiteral("/mimeapps.list")).constData(),
                       0600),
              0);
    EXPECT_FALSE(association_.write(AssociationStep::DefaultApplication));
}

} // namespace
