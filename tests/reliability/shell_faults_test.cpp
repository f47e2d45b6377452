// Start-up against a broken settings file and XDG folders that are files, through the real
// Qt settings store and desktop association: what the user sees, and that start-up goes on.

#include "app/shell/qt_settings_store.h"
#include "app/shell/xdg_association.h"
#include "fault_support.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <random>

namespace logowerk::testing {
namespace {

// Fixture that gives each test its own home and XDG folders below the temporary folder, plus the
// fakes a MainWorkflow is built on. The fixture is made once per test, not once per table row, so
// tests that loop over cases must reset dialogs themselves or they would see the calls of the case
// before.
class ShellFaultTest : public TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        // Every folder a desktop program reads or writes, inside the test folder.
        for (const char* sub : {"home", "config", "data", "cache", "run"})
            fs::create_directory(path(sub));
        // The XDG rules want the runtime folder open to its owner alone (0700), while a freshly
        // made folder usually lets others read it.
        fs::permissions(path("run"), fs::perms::owner_all);
        setEnv("HOME", path("home"));
        setEnv("XDG_CONFIG_HOME", path("config"));
        setEnv("XDG_DATA_HOME", path("data"));
        setEnv("XDG_CACHE_HOME", path("cache"));
        setEnv("XDG_RUNTIME_DIR", path("run"));
    }
    // The last argument of setenv makes it overwrite, which is needed because the variables belong
    // to the process and still hold the previous test's folder. A failed ASSERT here leaves only
    // this helper: the test is marked failed, but SetUp carries on.
    static void setEnv(const char* name, const std::string& value) {
        ASSERT_EQ(::setenv(name, value.c_str(), 1), 0);
    }

    // Lies directly in the config folder, so listing that folder also shows whatever a store
    // leaves beside its file.
    std::string settingsPath() const { return path("config/Logowerk.conf"); }

    // First-run states, whatever the store held.
    static void expectFirstRunControls(const MainWorkflow& wf) {
        EXPECT_TRUE(wf.controls().backupChecked);
        EXPECT_EQ(wf.controls().language, Language::English);
        EXPECT_TRUE(wf.controls().saveChecked);
        EXPECT_FALSE(wf.controls().inversChecked);
    }

    ScriptedDialogs dialogs;
    FakeAssociation association;
    FakePictures pictures;
};

// The standard fixes the output of mt19937 for a given seed, so a failing case comes back with the
// same bytes on every run. Each byte is the low eight bits of one 32-bit draw.
Bytes randomBytes(unsigned seed, std::size_t count) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST_F(ShellFaultTest, SettingsFileOfRandomBytesGivesFirstRunValuesAndIsMadeWholeAtExit) {
    struct Case {
        const char* what;
        Bytes content;
    };
    // A valid group and key come first, so the damage starts in the middle of a value and not at
    // the beginning of the file.
    Bytes nulAfterGroup = bytesOf("[General]\nsprache=");
    nulAfterGroup.insert(nulAfterGroup.end(), 64, 0);
    // The case with four keys has no group line. Its values are bytes that are not valid UTF-8, a
    // number beyond the range of double, QSettings' own @Variant notation with broken content, and
    // nothing at all.
    const Case cases[] = {
        {"random bytes, short", randomBytes(1, 17)},
        {"random bytes, 4 KiB", randomBytes(2, 4096)},
        {"random bytes, 60 KiB", randomBytes(3, 60000)},
        {"NUL bytes", Bytes(3000, 0)},
        {"a group and NUL bytes", nulAfterGroup},
        {"an endless line", Bytes(300000, 'x')},
        {"values that are no numbers",
         bytesOf("sichern=\xff\xfe\nsprache=1e999999\nmeldung=@Variant(\\0\\0)\nnegativ=")},
        {"an empty file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs{};
        writeBytes(settingsPath(), c.content);
        {
            // The inner block ends the life of the first store and workflow, so the checks after
            // it go through a second store, as after a restart.
            QtSettingsStore store(QString::fromStdString(settingsPath()));
            MainWorkflow wf(dialogs, store, association, pictures);
            wf.startUp("");
            wf.activated();
            EXPECT_TRUE(dialogs.calls.empty()) << "start-up has nothing to say about settings";
            expectFirstRunControls(wf);
            // The user picks German and leaves: the store holds whole values again.
            wf.languageSelected(Language::German);
            // Like the language, this is moved away from its first-run value; otherwise the
            // restart below could not tell a stored value from a default.
            wf.saveCheckToggled(false);
            EXPECT_TRUE(wf.exitClicked());
        }
        QtSettingsStore again(QString::fromStdString(settingsPath()));
        // Only sprache (1, German) and meldung (0, from saveCheckToggled) were changed. The other
        // two were never touched and must still be written, with their first-run values.
        EXPECT_EQ(again.read("sichern"), std::optional<std::string>("1"));
        EXPECT_EQ(again.read("sprache"), std::optional<std::string>("1"));
        EXPECT_EQ(again.read("meldung"), std::optional<std::string>("0"));
        EXPECT_EQ(again.read("negativ"), std::optional<std::string>("0"));
        MainWorkflow next(dialogs, again, association, pictures);
        next.startUp("");
        EXPECT_EQ(next.controls().language, Language::German);
        EXPECT_FALSE(next.controls().saveChecked);
        // Nothing but the store in its folder: no temporary file left behind.
        EXPECT_EQ(entries(path("config")), (std::set<std::string>{"Logowerk.conf"}));
        fs::remove(settingsPath());
    }
}

// Opening a FIFO for reading normally waits until a writer comes, and here none does. A regression
// would therefore show as a test that hangs, not as a failed check.
TEST_F(ShellFaultTest, SettingsPathThatIsNoFileGivesFirstRunValuesWithoutBlocking) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The folder gets a child so that it cannot be removed as an empty one. The dangling link is
    // relative, so writing through it would create "nowhere" inside the config folder.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](const std::string& p) { EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); }},
        {"a link to a FIFO",
         [](const std::string& p) {
             EXPECT_EQ(::mkfifo((p + ".pipe").c_str(), 0600), 0);
             fs::create_symlink(p + ".pipe", p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs{};
        // The case before may have left a folder, a FIFO or a link; remove_all takes each of them
        // and does not follow links.
        fs::remove_all(path("config"));
        fs::create_directory(path("config"));
        c.make(settingsPath());
        const auto before = folderContent(path("config"));
        {
            QtSettingsStore store(QString::fromStdString(settingsPath()));
            MainWorkflow wf(dialogs, store, association, pictures);
            wf.startUp("");
            EXPECT_TRUE(dialogs.calls.empty());
            expectFirstRunControls(wf);
            EXPECT_TRUE(wf.exitClicked());
        }
        // What stood there stays; a dangling link may come to name a store of its own.
        const auto after = folderContent(path("config"));
        // The exception is chosen by the label text, so renaming that row in the table means
        // changing it here too. For that row only the link itself must be unchanged, since a new
        // file may appear beside it.
        if (std::string(c.what) != "a dangling link")
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after.at("Logowerk.conf"), before.at("Logowerk.conf"));
    }
}

// The shift is done in off_t because 4 << 30 does not fit a 32-bit int. The size, 4294967296,
// would become 0 if it were cut to 32 bits, so a size check in too narrow a type would take this
// file for an empty one.
TEST_F(ShellFaultTest, SettingsFileOf4GiBIsNotReadAndIsReplacedAtExit) {
    ASSERT_TRUE(makeSparseFile(settingsPath(), off_t(4) << 30));
    {
        QtSettingsStore store(QString::fromStdString(settingsPath()));
        MainWorkflow wf(dialogs, store, association, pictures);
        const OpenWatch watch(settingsPath());
        // Without a working watch, opened() could stay false for the wrong reason and the check
        // below would prove nothing.
        ASSERT_TRUE(watch.watching());
        wf.startUp("");
        EXPECT_FALSE(watch.opened()) << "a settings file this large must not be read";
        EXPECT_TRUE(dialogs.calls.empty());
        expectFirstRunControls(wf);
        wf.languageSelected(Language::German);
        EXPECT_TRUE(wf.exitClicked());
    }
    // Writing new values over the start of the old file would leave its length at 4 GiB, so a
    // small size shows that the whole file was replaced.
    EXPECT_LT(fs::file_size(settingsPath()), 4096u);
    QtSettingsStore again(QString::fromStdString(settingsPath()));
    EXPECT_EQ(again.read("sprache"), std::optional<std::string>("1"));
    EXPECT_EQ(entries(path("config")), (std::set<std::string>{"Logowerk.conf"}));
}

TEST_F(ShellFaultTest, XdgFoldersThatAreFilesGiveTheRegistrationErrorsAndStartUpGoesOn) {
    const std::string mime = "Registration-Error ! [.EPA]";
    const std::string standard = "Registration-Error ! [(standard)=EPA]";
    const std::string command = "Registration-Error ! [EPA_auto_file\\shell\\open\\command]";
    struct Case {
        const char* what;
        std::vector<std::string> files; // made as small regular files, relative to the folder
        std::vector<std::string> boxes;
    };
    // A file in place of the data folder blocks both the MIME package and the desktop entry; one
    // in place of the config folder blocks the default list. The boxes are compared in order, and
    // the last row shows that nothing is reported when nothing is in the way.
    const Case cases[] = {
        {"the data folder", {"data"}, {mime, command}},
        {"the config folder", {"config"}, {standard}},
        {"both", {"data", "config"}, {mime, standard, command}},
        {"the MIME folder", {"data/mime"}, {mime}},
        {"the applications folder", {"data/applications"}, {command}},
        {"none", {}, {}},
    };
    const Bytes logo = patternBytes(1602, 6);
    writeBytes(path("logo.epa"), logo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* sub : {"config", "data"}) {
            fs::remove_all(path(sub));
            fs::create_directory(path(sub));
        }
        for (const std::string& file : c.files) {
            // Clears the folder made just above when the case names "data" or "config"; for a path
            // such as "data/mime" there is nothing to remove, which is no error.
            fs::remove_all(path(file));
            writeBytes(path(file), bytesOf("stands in the way"));
        }
        dialogs = ScriptedDialogs{};
        MemorySettings settings;
        // sichern and sprache differ from the first-run values, so the control checks below fail
        // if start-up falls back to defaults after an error.
        settings.values = {{"sichern", "0"}, {"sprache", "1"}, {"meldung", "1"}, {"negativ", "0"}};
        XdgAssociation real(QStringLiteral("/usr/bin/logowerk"));
        int refreshes = 0;
        real.setCacheRefresh([&](const QString&, const QStringList&) { ++refreshes; });
        MainWorkflow wf(dialogs, settings, real, pictures);
        wf.startUp("\"" + path("logo.epa") + "\"");
        wf.activated();

        std::vector<std::string> shown;
        for (const DialogCall& box : dialogs.of(DialogCall::Message)) {
            EXPECT_EQ(box.title, MessageTitle);
            EXPECT_EQ(box.icon, MessageIcon::None);
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.boxes);
        // Start-up went on: the stored settings apply, the command-line file is open.
        EXPECT_EQ(wf.controls().language, Language::German);
        EXPECT_FALSE(wf.controls().backupChecked);
        EXPECT_EQ(wf.logoVariant(), LogoVariant::Short);
        // The file has 1602 bytes, and only that part of the image is compared.
        EXPECT_EQ(Bytes(wf.epaImage().begin(), wf.epaImage().begin() + 1602), logo);
        // The files in the way are as they were; the steps that could write did.
        for (const std::string& file : c.files) {
            EXPECT_TRUE(fs::is_regular_file(path(file)));
            EXPECT_EQ(readBytes(path(file)), bytesOf("stands in the way"));
        }
        const auto failed = [&](const std::string& box) {
            return std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end();
        };
        // With two bools, EXPECT_NE means exactly one is true: either the file was written or its
        // error was expected. For "the data folder" the package is missing (false) and its box is
        // listed (true), so the check holds.
        EXPECT_NE(fs::is_regular_file(XdgAssociation::mimePackagePath().toStdString()),
                  failed(mime));
        EXPECT_NE(fs::is_regular_file(XdgAssociation::mimeappsListPath().toStdString()),
                  failed(standard));
        EXPECT_NE(fs::is_regular_file(XdgAssociation::desktopEntryPath().toStdString()),
                  failed(command));
        // One successful write of the package or the desktop entry is enough to expect a refresh.
        // In the "both" case neither succeeds, so the count must stay 0.
        EXPECT_EQ(refreshes > 0, !failed(mime) || !failed(command));
    }
}

} // namespace
} // namespace logowerk::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // QSettings and QStandardPaths want an application object; each test points the XDG
    // variables at its own folder before it uses them.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
