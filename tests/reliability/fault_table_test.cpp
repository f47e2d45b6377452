// The fault table: real faults on the file system against the real workflow. For each, what
// the user sees, and that nothing was lost or half-written.

#include "fault_support.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace logowerk::testing {
namespace {

const std::string NotRegular = "It is not a regular file (a folder, device or pipe).";

class FaultTableTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
    }

    // The only box the last action showed.
    DialogCall onlyMessage() const {
        const auto messages = dialogs.of(DialogCall::Message);
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? DialogCall{} : messages.front();
    }
    void expectNoMessage() const { EXPECT_TRUE(dialogs.of(DialogCall::Message).empty()); }

    // A tall logo opened from a file and painted, so that there is work to lose.
    std::string openWork() {
        const std::string work = epaFile("work.epa", LogoVariant::Tall, 7);
        openEpa(work);
        wf->colourSelected(4);
        wf->mousePressed(1, 1);
        dialogs.calls.clear();
        return work;
    }
};

// --- something else where a file is expected ---------------------------------------------

enum class Thing { Folder, Fifo, DevZero, DanglingLink, Sparse4GiB };

struct ThingCase {
    Thing thing;
    const char* what;
    std::uintmax_t measured; // the size the message names
};

const ThingCase Things[] = {
    {Thing::Folder, "a folder", 0},
    {Thing::Fifo, "a FIFO", 0},
    {Thing::DevZero, "/dev/zero", 0},
    {Thing::DanglingLink, "a dangling link", 0},
    {Thing::Sparse4GiB, "a 4 GiB sparse file", std::uintmax_t(4) << 30},
};

std::string makeThing(const fs::path& folder, Thing thing, const std::string& name) {
    const std::string at = (folder / name).string();
    switch (thing) {
    case Thing::Folder:
        fs::create_directory(at);
        break;
    case Thing::Fifo:
        EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
        break;
    case Thing::DevZero:
        return "/dev/zero";
    case Thing::DanglingLink:
        fs::create_symlink("nowhere.epa", at);
        break;
    case Thing::Sparse4GiB:
        EXPECT_TRUE(makeSparseFile(at, off_t(4) << 30));
        break;
    }
    return at;
}

TEST_F(FaultTableTest, SomethingElseWhereAFileIsExpectedIsRefusedWithoutBeingRead) {
    enum class Way { OpenWithBackup, OpenWithoutBackup, CommandLine, LoadBitmap };
    for (const ThingCase& c : Things)
        for (Way way :
             {Way::OpenWithBackup, Way::OpenWithoutBackup, Way::CommandLine, Way::LoadBitmap}) {
            SCOPED_TRACE(std::string(c.what) + ", way " + std::to_string(int(way)));
            fs::remove_all(path("thing"));
            const std::string name = makeThing(dir(), c.thing, "thing");
            const auto before = folderContent(dir());
            OpenWatch watch(name);

            reset();
            switch (way) {
            case Way::OpenWithBackup:
            case Way::OpenWithoutBackup:
                wf->backupToggled(way == Way::OpenWithBackup);
                openEpa(name);
                break;
            case Way::CommandLine:
                wf = std::make_unique<MainWorkflow>(dialogs, settings, association, pictures);
                wf->startUp("\"" + name + "\"");
                wf->activated();
                break;
            case Way::LoadBitmap:
                loadBitmap(name);
                break;
            }

            const DialogCall box = onlyMessage();
            EXPECT_EQ(box.title, box.icon == MessageIcon::Error
                                     ? std::string(MessageTitle)
                                     : "Wrong Filesize - " + std::to_string(c.measured) + " bytes");
            if (c.thing == Thing::DanglingLink && way == Way::OpenWithBackup) {
                // Measuring the file for its backup finds nothing: a read failure.
                EXPECT_EQ(box.icon, MessageIcon::Error);
                EXPECT_EQ(box.text,
                          "The file " + name + " could not be read.\r\nFile or folder not found.");
            } else {
                EXPECT_EQ(box.icon, MessageIcon::Information);
                EXPECT_EQ(box.text, way == Way::LoadBitmap
                                        ? bmpSizeText(Language::English)
                                        : "EPA-Filesize must be 1602 or 2367 bytes !");
            }
            if (way == Way::LoadBitmap) {
                EXPECT_FALSE(wf->controls().logowerkEnabled);
                EXPECT_EQ(wf->controls().previewFile, "");
            } else {
                EXPECT_EQ(wf->currentEpaName(), "");
                EXPECT_EQ(wf->controls().epaNameAnzeige, "");
                EXPECT_FALSE(wf->controls().sichEpaEnabled);
                EXPECT_EQ(imageBytes(), Bytes(EpaImageSize, 0));
            }
            if (c.thing != Thing::DevZero && c.thing != Thing::DanglingLink) {
                ASSERT_TRUE(watch.watching());
                EXPECT_FALSE(watch.opened()) << "the program opened it";
            }
            // No backup, no file made, the thing itself as it was.
            EXPECT_EQ(folderContent(dir()), before);
        }
}

// --- names with blanks, quotes, non-ASCII letters and newlines ---------------------------

TEST_F(FaultTableTest, AwkwardNamesOpenSaveBackUpAndConvert) {
    const char* const stems[] = {"two  blanks ", "say \"cheese\" 'now'", "Grüße Ünïcødé ß ☺",
                                 "line\nbreak\r\ttab", "-starts with a dash"};
    for (const char* stem : stems) {
        SCOPED_TRACE(stem);
        const std::string s = stem;
        reset();
        // Open with a backup: the copy takes the name less its last three letters.
        const std::string source = epaFile(s + ".epa", LogoVariant::Tall, 5);
        const Bytes original = readBytes(source);
        openEpa(source);
        expectNoMessage();
        EXPECT_EQ(wf->controls().epaNameAnzeige, s + ".epa");
        EXPECT_EQ(imageBytes(), original);
        EXPECT_EQ(readBytes(path(s + ".0")), original);

        // Save under another awkward name, write the bitmap under a third.
        saveAs(path(s + " copy.epa"));
        dialogs.files.push_back(path(s + ".bmp"));
        wf->writeBitmapClicked();
        expectNoMessage();
        EXPECT_EQ(readBytes(path(s + " copy.epa")), original);
        EXPECT_EQ(readBytes(path(s + ".bmp")).size(), 2582u);

        // That bitmap converts, and the name offered for the logo is made from it.
        reset();
        loadBitmap(path(s + ".bmp"));
        EXPECT_EQ(wf->controls().bmpNameAnzeige, s + ".bmp");
        wf->convertClicked();
        saveAs(path(s + ".EPA"));
        ASSERT_EQ(dialogs.of(DialogCall::SaveFile).size(), 1u);
        EXPECT_EQ(dialogs.of(DialogCall::SaveFile)[0].request.initialName, path(s + ".EPA"));
        const Bytes converted = readBytes(path(s + ".EPA"));
        ASSERT_EQ(converted.size(), 2367u);
        // Same pixels as the opened file (the round trip through the bitmap), fresh colours.
        EXPECT_EQ(Bytes(converted.begin() + 155, converted.begin() + 2297),
                  Bytes(original.begin() + 155, original.begin() + 2297));

        // Named on the command line as the desktop hands it over (the bare path) and, where
        // the name holds no quote of its own, in quotes with blanks around; a quote inside
        // the name would end the quoted part, as on the system the format comes from.
        std::vector<std::string> commandLines{source};
        if (s.find('"') == std::string::npos)
            commandLines.push_back("  \"" + source + "\"  ");
        for (const std::string& commandLine : commandLines) {
            SCOPED_TRACE(commandLine);
            dialogs = ScriptedDialogs{};
            wf = std::make_unique<MainWorkflow>(dialogs, settings, association, pictures);
            wf->startUp(commandLine);
            wf->activated();
            expectNoMessage();
            EXPECT_EQ(wf->currentEpaName(), source);
            EXPECT_EQ(wf->controls().epaNameAnzeige, s + ".epa");
            EXPECT_EQ(imageBytes(), original);
            EXPECT_EQ(readBytes(path(s + ".1")), original); // ".0" is taken
            fs::remove(path(s + ".1"));
        }

        for (const char* made : {".epa", ".0", " copy.epa", ".bmp", ".EPA"})
            fs::remove(path(s + made));
        EXPECT_TRUE(entries(dir()).empty()) << "something more was written";
    }
}

// --- targets that cannot take the file ---------------------------------------------------

struct TargetCase {
    const char* what;
    std::function<std::string(const fs::path&)> make; // makes it in the folder, returns its path
    std::string reason;
};

class SaveTargetTest : public FaultTableTest {
  protected:
    // Saving the painted work and writing it as a bitmap both fail on target; the user is
    // told why, keeps the work, and the target and its folder are as they were.
    void expectBothRefused(const std::string& target, const std::string& reason) {
        const fs::path folder = fs::path(target).parent_path();
        const auto before = folderContent(folder);
        const auto whole = folderContent(dir());
        const Bytes image = imageBytes();
        const std::string state = documentState();

        saveAs(target);
        DialogCall box = onlyMessage();
        EXPECT_EQ(box.title, MessageTitle);
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.text, "The file " + target + " could not be saved.\r\n" + reason);
        EXPECT_EQ(documentState(), state) << "the work must stay savable";
        EXPECT_TRUE(wf->controls().sichEpaEnabled);
        EXPECT_EQ(imageBytes(), image);
        EXPECT_EQ(folderContent(folder), before);
        EXPECT_EQ(folderContent(dir()), whole);

        dialogs.calls.clear();
        dialogs.files.push_back(target);
        wf->writeBitmapClicked();
        box = onlyMessage();
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.text, "The bitmap file " + target + " could not be written.\r\n" + reason);
        EXPECT_EQ(wf->currentBmpName(), "");
        EXPECT_EQ(folderContent(folder), before);
        EXPECT_EQ(folderContent(dir()), whole);
        dialogs.calls.clear();
    }
};

TEST_F(SaveTargetTest, MissingFolderFolderFifoAndLinksToThemAreRefused) {
    const TargetCase cases[] = {
        {"a missing folder",
         [](const fs::path& d) { return (d / "no such folder/x.epa").string(); },
         "File or folder not found."},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory((d / "folder.epa").string());
             writeBytes((d / "folder.epa/inside").string(), bytesOf("kept"));
             return (d / "folder.epa").string();
         },
         NotRegular},
        {"a FIFO",
         [](const fs::path& d) {
             EXPECT_EQ(::mkfifo((d / "pipe.epa").string().c_str(), 0600), 0);
             return (d / "pipe.epa").string();
         },
         NotRegular},
        {"a link to a folder",
         [](const fs::path& d) {
             fs::create_directory((d / "real folder").string());
             fs::create_symlink("real folder", (d / "to folder.epa").string());
             return (d / "to folder.epa").string();
         },
         NotRegular},
        {"a link to a FIFO",
         [](const fs::path& d) {
             EXPECT_EQ(::mkfifo((d / "real pipe").string().c_str(), 0600), 0);
             fs::create_symlink("real pipe", (d / "to pipe.epa").string());
             return (d / "to pipe.epa").string();
         },
         NotRegular},
        {"a file below a file",
         [](const fs::path& d) {
             writeBytes((d / "plain").string(), bytesOf("plain"));
             return (d / "plain/x.epa").string();
         },
         "File or folder not found."},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        openWork();
        expectBothRefused(c.make(dir()), c.reason);
    }
}

TEST_F(SaveTargetTest, OwnDeviceNodeIsRefusedAndStaysADevice) {
    // A node of our own in the temporary folder, never one under /dev: the rename of a save
    // would replace a real one.
    const std::string node = path("device.epa");
    if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "this process may not make device nodes: " << std::strerror(errno);
    openWork();
    expectBothRefused(node, NotRegular);
    struct stat st {};
    ASSERT_EQ(::lstat(node.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
}

TEST_F(SaveTargetTest, FullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "this process may not mount a tmpfs: " << std::strerror(errno);
    const Bytes old = patternBytes(1602, 9);
    writeBytes(disk / "old.epa", old);
    fillDisk(disk);
    openWork();
    expectBothRefused((disk / "old.epa").string(), "No space left on the disk.");
    expectBothRefused((disk / "new.epa").string(), "No space left on the disk.");
    EXPECT_EQ(readBytes(disk / "old.epa"), old);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"filler", "old.epa"}));
}

TEST_F(SaveTargetTest, FullDiskStillOpensTheFileButSaysThatNoBackupWasMade) {
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "this process may not mount a tmpfs: " << std::strerror(errno);
    const Bytes logo = patternBytes(2367, 3);
    writeBytes(disk / "logo.epa", logo);
    fillDisk(disk);
    openEpa((disk / "logo.epa").string());
    const DialogCall box = onlyMessage();
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.text, "No backup copy of " + (disk / "logo.epa").string() +
                            " was made.\r\nNo space left on the disk.");
    EXPECT_EQ(imageBytes(), logo);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_EQ(readBytes(disk / "logo.epa"), logo);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"filler", "logo.epa"}));
}

TEST_F(SaveTargetTest, ReadOnlyMediumRefusesSavesAndBackupsButOpens) {
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "this process may not mount a tmpfs: " << std::strerror(errno);
    const Bytes logo = patternBytes(2367, 8);
    writeBytes(disk / "logo.epa", logo);
    // Read-only even for root, as a write-protected floppy or a CD is.
    ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const std::string source = (disk / "logo.epa").string();

    openEpa(source);
    const DialogCall box = onlyMessage();
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.text, "No backup copy of " + source +
                            " was made.\r\nAccess denied (read-only or no permission).");
    EXPECT_EQ(imageBytes(), logo);
    wf->mousePressed(1, 1);
    dialogs.calls.clear();
    expectBothRefused(source, "Access denied (read-only or no permission).");
    expectBothRefused((disk / "new.epa").string(), "Access denied (read-only or no permission).");
    EXPECT_EQ(readBytes(source), logo);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"logo.epa"}));
}

TEST_F(SaveTargetTest, SymbolicLinksAreWrittenThroughAndStayLinks) {
    fs::create_directory(path("real"));
    const Bytes old = patternBytes(2367, 2);
    writeBytes(path("real/logo.epa"), old);
    fs::create_symlink("real/logo.epa", path("link.epa"));
    fs::create_symlink("real/new.epa", path("dangling.epa")); // names a file not yet there
    const std::string work = openWork();
    const Bytes painted = imageBytes();

    for (const char* link : {"link.epa", "dangling.epa"}) {
        SCOPED_TRACE(link);
        wf->mousePressed(20, 1); // more work, so that Save is enabled again
        const Bytes expected = imageBytes();
        EXPECT_NE(expected, painted);
        saveAs(path(link));
        expectNoMessage();
        EXPECT_TRUE(fs::is_symlink(path(link)));
        EXPECT_EQ(readBytes(path(link)), expected);
        dialogs.files.push_back(path(link));
        wf->writeBitmapClicked();
        expectNoMessage();
        EXPECT_TRUE(fs::is_symlink(path(link)));
        EXPECT_EQ(readBytes(path(link)).size(), 2582u);
        dialogs.answers.push_back(Answer::No); // to the question whether to save first
        openEpa(work);
        dialogs.calls.clear();
    }
    EXPECT_EQ(entries(path("real")), (std::set<std::string>{"logo.epa", "new.epa"}));
}

// --- backups ---------------------------------------------------------------------------------

TEST_F(FaultTableTest, HundredBackupsPresentOpenWithoutACopyAndTouchNone) {
    const std::string work = epaFile("award.epa", LogoVariant::Short, 4);
    for (int n = 0; n < 100; ++n)
        writeBytes(path("award." + std::to_string(n)), bytesOf("backup " + std::to_string(n)));
    const auto before = folderContent(dir());
    openEpa(work);
    expectNoMessage();
    EXPECT_EQ(imageBytes(1602), readBytes(work));
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_EQ(folderContent(dir()), before);

    // One name free in the middle, and a dangling link that takes a name: the copy goes to
    // the first free name and never through the link.
    fs::remove(path("award.57"));
    fs::remove(path("award.3"));
    fs::create_symlink("elsewhere", path("award.3"));
    reset();
    openEpa(work);
    EXPECT_EQ(readBytes(path("award.57")), readBytes(work));
    EXPECT_FALSE(fs::exists(path("elsewhere")));
    EXPECT_EQ(entries(dir()).size(), 101u);
}

} // namespace
} // namespace logowerk::testing
