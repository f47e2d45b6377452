// The settings store against real files in a temporary folder: first run, round trips,
// files that are not ours to read, and places where no file can be.

#include "app/shell/qt_settings_store.h"
#include "shell_test_environment.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sys/stat.h>

namespace {

using logowerk::QtSettingsStore;
using shelltest::readAll;
using shelltest::writeAll;

constexpr std::array<const char*, 4> Names = {"sichern", "sprache", "meldung", "negativ"};

class SettingsStoreTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("Logowerk")); }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, FirstRunFindsNothingAndAWriteCreatesAFlatFile) {
    QtSettingsStore store(path());
    EXPECT_FALSE(store.exists());
    for (const char* name : Names)
        EXPECT_EQ(store.read(name), std::nullopt) << name;

    constexpr std::array<const char*, 4> FirstRun = {"1", "0", "1", "0"};
    for (std::size_t i = 0; i < Names.size(); ++i)
        EXPECT_TRUE(store.write(Names[i], FirstRun[i])) << Names[i];
    EXPECT_TRUE(store.exists());

    QtSettingsStore again(path());
    for (std::size_t i = 0; i < Names.size(); ++i)
        EXPECT_EQ(again.read(Names[i]), FirstRun[i]) << Names[i];
    // Flat: the values sit directly in the file, not in a group of their own.
    EXPECT_TRUE(readAll(path()).contains("\nsichern=1\n"));
}

TEST_F(SettingsStoreTest, TextsComeBackUnchanged) {
    // Texts are kept as written; the caller compares them as numbers ("01" counts as 1).
    constexpr std::array<const char*, 6> Texts = {"0", "1", "01", "2", " 1", ""};
    QtSettingsStore store(path());
    for (const char* text : Texts) {
        ASSERT_TRUE(store.write("sprache", text));
        EXPECT_EQ(store.read("sprache"), text) << "same store, '" << text << "'";
        EXPECT_EQ(QtSettingsStore(path()).read("sprache"), text) << "new store, '" << text << "'";
    }
}

TEST_F(SettingsStoreTest, OnlyPlainTextValuesCount) {
    writeAll(path(), "[General]\nsichern=1, 2\nsprache=@ByteArray(1)\nmeldung=01\n");
    QtSettingsStore store(path());
    EXPECT_EQ(store.read("sichern"), std::nullopt); // a list
    EXPECT_EQ(store.read("sprache"), std::nullopt); // a serialised value
    EXPECT_EQ(store.read("meldung"), "01");
    EXPECT_EQ(store.read("negativ"), std::nullopt); // missing
}

QByteArray randomBytes(std::size_t count) {
    std::mt19937 random(20240501);
    QByteArray bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.append(static_cast<char>(random() & 0xff));
    return bytes;
}

struct GarbledCase {
    const char* what;
    QByteArray content;
};

// Each holds "sichern" and "sprache" as "1" somewhere, so a store that trusted any part of
// them would hand back a value.
std::vector<GarbledCase> garbledCases() {
    return {
        {"random bytes", randomBytes(4096) + "\nsichern=1\nsprache=1\n"},
        {"NUL bytes", QByteArray("[General]\nsichern=1\nsprache=1\n\0\0\0", 32)},
        {"not UTF-8", "[General]\nsichern=1\nsprache=1\nmeldung=\xff\xfe\n"},
        {"unclosed group", "[General\nsichern=1\nsprache=1\n"},
        {"too large", "[General]\nsichern=1\nsprache=1\n" + QByteArray(70000, ';') + "\n"},
    };
}

TEST_F(SettingsStoreTest, GarbledFileReadsAsFirstRunAndIsReplacedByTheNextWrites) {
    int index = 0;
    for (const GarbledCase& garbled : garbledCases()) {
        SCOPED_TRACE(garbled.what);
        // A file of its own for each case: QSettings caches what it parsed per file name.
        const QString path = dir_.filePath(QStringLiteral("Logowerk%1").arg(index++));
        writeAll(path, garbled.content);
        QtSettingsStore store(path);
        EXPECT_TRUE(store.exists());
        for (const char* name : Names)
            EXPECT_EQ(store.read(name), std::nullopt) << name;

        // Exit writes all four; none may be refused because of what the file held before.
        constexpr std::array<const char*, 4> Exit = {"0", "1", "0", "1"};
        for (std::size_t i = 0; i < Names.size(); ++i)
            EXPECT_TRUE(store.write(Names[i], Exit[i])) << Names[i];

        QtSettingsStore next(path);
        for (std::size_t i = 0; i < Names.size(); ++i)
            EXPECT_EQ(next.read(Names[i]), Exit[i]) << Names[i];
        const QByteArray now = readAll(path);
        EXPECT_LT(now.size(), 200);
        EXPECT_FALSE(now.contains('\0'));
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString text = utf8.decode(now);
        EXPECT_FALSE(utf8.hasError());
    }
}

TEST_F(SettingsStoreTest, NoFileWhereOnlyAFileWouldDo) {
    struct Case {
        const char* what;
        QString path;
    };
    const QString folder = dir_.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = dir_.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString plain = dir_.filePath(QStringLiteral("plain"));
    writeAll(plain, "x");
    const Case cases[] = {
        {"a folder", folder},
        {"a FIFO (reading it must not block)", fifo},
        {"below a regular file", plain + QStringLiteral("/Logowerk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtSettingsStore store(c.path);
        EXPECT_FALSE(store.exists());
        EXPECT_EQ(store.read("sichern"), std::nullopt);
        EXPECT_FALSE(store.write("sichern", "1"));
    }
    EXPECT_EQ(readAll(plain), "x");
}

TEST(SettingsStoreLocation, PerUserStoreIsTheLogowerkFileInTheConfigFolder) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("cfg"));
    shelltest::ScopedEnv env("XDG_CONFIG_HOME", config);
    QtSettingsStore store;
    EXPECT_EQ(store.location(), config + QStringLiteral("/Logowerk"));
    EXPECT_FALSE(store.exists());
    ASSERT_TRUE(store.write("sprache", "1")); // also creates the missing config folder
    EXPECT_TRUE(QFileInfo(config + QStringLiteral("/Logowerk")).isFile());
    EXPECT_EQ(QtSettingsStore(config + QStringLiteral("/Logowerk")).read("sprache"), "1");
}

} // namespace
