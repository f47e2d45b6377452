/*
 * Runs the atomic file writer against a real folder and checks the bytes, the mode and the exact
 * set of names left behind. Tests build their starting state by hand, call writeFileAtomically or
 * writeFilesAtomically, then list the folder, because a forgotten temporary would show up only as
 * an extra name. Failures come back as an IoError, whose kind or sysError is compared, and the old
 * state is checked again afterwards. Links, leftovers of ended writers and a full disk each have
 * their own test.
 */
#include "io/file_io.h"
#include "temporary_kinds.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

using namespace logowerk::testing;

class WriteFileTest : public BothTemporaryKinds {
  protected:
    // Takes a name relative to the test's folder. The result converts to true on failure, so
    // EXPECT_FALSE(write(...)) means that the write succeeded.
    IoError write(const std::string& name, const Bytes& bytes) {
        return writeFileAtomically(path(name), bytes);
    }
};

TEST_P(WriteFileTest, NewFileGetsTheBytesAndTheUsualMode) {
    // A umask of 027 turns the usual 0666 into 0640, the mode expected below. The umask belongs to
    // the whole process, so it is put back before any check can end the test.
    const mode_t old = ::umask(027);
    const Bytes content = patternBytes(2367);
    const IoError error = write("new.epa", content);
    ::umask(old);
    EXPECT_FALSE(error) << describe(error);
    EXPECT_EQ(readBytes(path("new.epa")), content);
    EXPECT_EQ(modeOf(path("new.epa")), 0640u);
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"new.epa"}));
}

TEST_P(WriteFileTest, ReplacingKeepsNothingOfTheOldContentButItsMode) {
    // The old content is longer than the new, 2582 bytes against 1602, so a tail left by
    // overwriting in place would be noticed. Mode 0604 is not what a common umask gives (022 makes
    // 0644), so it can only come from the replaced file.
    writeBytes(path("logo.epa"), patternBytes(2582, 7));
    ASSERT_EQ(::chmod(path("logo.epa").c_str(), 0604), 0);
    const Bytes content = patternBytes(1602, 9);
    EXPECT_FALSE(write("logo.epa", content));
    EXPECT_EQ(readBytes(path("logo.epa")), content);
    EXPECT_EQ(modeOf(path("logo.epa")), 0604u);
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"logo.epa"}));
}

TEST_P(WriteFileTest, LinksAreWrittenThroughAndStayLinks) {
    fs::create_directory(path("real"));
    writeBytes(path("real/logo.epa"), bytesOf("old"));
    // The target is relative and counts from the folder of the link, not from the working
    // directory of the test.
    fs::create_symlink("real/logo.epa", path("link.epa"));
    fs::create_symlink("link.epa", path("second.epa")); // a chain of two
    EXPECT_FALSE(write("second.epa", bytesOf("new")));
    EXPECT_TRUE(fs::is_symlink(path("link.epa")));
    EXPECT_TRUE(fs::is_symlink(path("second.epa")));
    EXPECT_EQ(fs::read_symlink(path("second.epa")), "link.epa");
    EXPECT_EQ(readBytes(path("real/logo.epa")), bytesOf("new"));
    // The folder of the real file is listed as well as that of the links, since a temporary could
    // be left in either.
    EXPECT_EQ(entries(path("real")), (std::set<std::string>{"logo.epa"}));
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"real", "link.epa", "second.epa"}));
}

TEST_P(WriteFileTest, ALinkChainLongerThanOneLookupIsWrittenThroughOrRefusedWhole) {
    // 41 links, one more than the kernel follows at once: the real file gets the bytes and
    // every link stays a link.
    fs::create_directory(path("long"));
    writeBytes(path("long/real"), bytesOf("old"));
    const std::string first = makeLinkChain(path("long"), 41, "real");
    EXPECT_FALSE(writeFileAtomically(first, bytesOf("new")));
    // Read by its own name: opening it through the first link would fail with ELOOP, as the kernel
    // gives up on 41 links.
    EXPECT_EQ(readBytes(path("long/real")), bytesOf("new"));
    for (const auto& entry : fs::directory_iterator(path("long")))
        EXPECT_EQ(fs::is_symlink(entry.symlink_status()), entry.path().filename() != "real")
            << entry.path();
    // The 41 links and the real file.
    EXPECT_EQ(entries(path("long")).size(), 42u);

    // Past the bound: refused, nothing changed.
    fs::create_directory(path("too-long"));
    writeBytes(path("too-long/real"), bytesOf("old"));
    const std::string tooLong = makeLinkChain(path("too-long"), MaxLinkChain + 1, "real");
    const auto before = entries(path("too-long"));
    const IoError error = writeFileAtomically(tooLong, bytesOf("new"));
    EXPECT_EQ(error.sysError, ELOOP) << describe(error);
    EXPECT_EQ(readBytes(path("too-long/real")), bytesOf("old"));
    EXPECT_EQ(entries(path("too-long")), before);
    // symlink_status looks at the link itself; following this chain would fail.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tooLong)));
}

TEST_P(WriteFileTest, FailuresLeaveEverythingAsItWas) {
    writeBytes(path("file"), bytesOf("keep"));
    writeBytes(path("read-only"), bytesOf("kept"));
    ASSERT_EQ(::chmod(path("read-only").c_str(), 0444), 0);
    fs::create_directory(path("folder"));
    writeBytes(path("folder/inside"), bytesOf("x"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("folder", path("folder-link"));
    // Two links that name each other, so resolving them has no end. The table expects kind Other
    // for this.
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    // Taken once everything is set up. It holds names only, so contents, types and modes are
    // checked one by one after the writes.
    const auto before = entries(dir());

    struct Case {
        std::string name;
        IoErrorKind kind;
    };
    // A missing folder and a plain file used as a folder give different system errors (ENOENT and
    // ENOTDIR) but share the kind NotFound.
    const Case cases[] = {
        {"folder", IoErrorKind::NotRegularFile},
        {"fifo", IoErrorKind::NotRegularFile}, // refused before it is opened, so no block
        {"folder-link", IoErrorKind::NotRegularFile},
        {"missing-folder/logo.epa", IoErrorKind::NotFound},
        {"file/under-a-file", IoErrorKind::NotFound},
        {"loop-a", IoErrorKind::Other},
        {"read-only", IoErrorKind::AccessDenied}, // though its folder lets it be replaced
    };
    for (const Case& c : cases) {
        const IoError error = write(c.name, bytesOf("new"));
        EXPECT_EQ(error.kind, c.kind) << c.name << ": " << describe(error);
    }
    // Called directly because write() would pass the empty name through path() first.
    EXPECT_EQ(writeFileAtomically("", bytesOf("new")).kind, IoErrorKind::NotFound);
    EXPECT_EQ(entries(dir()), before);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(path("folder"))));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path("fifo"))));
    EXPECT_EQ(entries(path("folder")), (std::set<std::string>{"inside"}));
    EXPECT_EQ(readBytes(path("file")), bytesOf("keep"));
    EXPECT_EQ(readBytes(path("read-only")), bytesOf("kept"));
    EXPECT_EQ(modeOf(path("read-only")), 0444u);
}

TEST_P(WriteFileTest, ManyFilesAtOnceEachWholeOrNotAtAllOnItsOwn) {
    fs::create_directory(path("a"));
    fs::create_directory(path("b"));
    fs::create_directory(path("a/folder.epa"));
    writeBytes(path("a/old.epa"), bytesOf("old"));
    ASSERT_EQ(::chmod(path("a/old.epa").c_str(), 0604), 0);
    const Bytes one = patternBytes(2367, 1), two = patternBytes(1602, 2), three = bytesOf("3");
    // Good and bad targets alternate over two folders, so a failure must not stop the entries
    // after it: missing/x.epa fails at index 3 and b/x.epa at index 4 is still written. Result i
    // belongs to file i.
    const FileToWrite files[] = {
        {path("a/new.epa"), one},     {path("a/folder.epa"), two}, {path("a/old.epa"), two},
        {path("missing/x.epa"), one}, {path("b/x.epa"), three},    {"", one},
    };
    const std::vector<IoError> errors = writeFilesAtomically(files);
    // An assertion that ends the test, since the loop below indexes six results.
    ASSERT_EQ(errors.size(), 6u);
    const IoErrorKind expected[] = {IoErrorKind::None, IoErrorKind::NotRegularFile,
                                    IoErrorKind::None, IoErrorKind::NotFound,
                                    IoErrorKind::None, IoErrorKind::NotFound};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(errors[i].kind, expected[i]) << i << ": " << describe(errors[i]);
    EXPECT_EQ(readBytes(path("a/new.epa")), one);
    EXPECT_EQ(readBytes(path("a/old.epa")), two);
    EXPECT_EQ(modeOf(path("a/old.epa")), 0604u);
    EXPECT_EQ(readBytes(path("b/x.epa")), three);
    EXPECT_EQ(entries(path("a")), (std::set<std::string>{"new.epa", "old.epa", "folder.epa"}));
    EXPECT_EQ(entries(path("b")), (std::set<std::string>{"x.epa"}));
    EXPECT_TRUE(entries(path("a/folder.epa")).empty());
}

// The id of a process that has ended.
pid_t endedProcess() {
    // The child leaves by _exit so that it runs no exit handlers and flushes no output buffers
    // copied from the parent. Waiting for it matters too: until it is reaped, its id still counts
    // as an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_P(WriteFileTest, AWriteRemovesTheLeftoversOfEndedWritesToTheSameNameAndNothingElse) {
    const std::string dead = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    // The form is this prefix, the writer's process id, a dot and six letters or digits.
    const std::string ours = ".logo.epa.logowerk-tmp.";
    struct Case {
        std::string name;
        char kind; // f file, d folder, l link
        bool old;  // last changed two hours ago
        bool locked;
        bool removed;
    };
    // A matching regular file goes when it is unlocked and either its writer has ended or it is
    // old. So the id of this running test protects a fresh file but not one two hours old, while a
    // lock protects even an old file of a dead writer. The malformed names have five characters at
    // the end, an x before the id, or a hyphen; they are made old so that only their form can save
    // them.
    const Case cases[] = {
        {ours + dead + ".AbC123", 'f', false, false, true},  // its writer has ended
        {ours + self + ".AbC124", 'f', false, false, false}, // its writer still runs
        {ours + self + ".AbC125", 'f', true, false, true},   // ... but it is old
        {ours + dead + ".AbC126", 'f', true, true, false},   // locked: still being written
        {".other.epa.logowerk-tmp." + dead + ".AbC127", 'f', false, false, false}, // other name
        {ours + dead + ".AbC12", 'f', true, false, false},                         // not our form
        {ours + "x" + dead + ".AbC128", 'f', true, false, false},
        {ours + dead + ".AbC-29", 'f', true, false, false},
        {".logo.epa.Ab3Cd9", 'f', true, false, false},      // someone else's temporary
        {ours + dead + ".AbC130", 'd', true, false, false}, // not a file
        {ours + dead + ".AbC131", 'l', true, false, false},
    };
    std::vector<int> locks;
    for (const Case& c : cases) {
        if (c.kind == 'd')
            fs::create_directory(path(c.name));
        else if (c.kind == 'l')
            fs::create_symlink("logo.epa", path(c.name));
        else
            writeBytes(path(c.name), bytesOf("partial"));
        // Set after the content is written, as writing would renew the time. Without
        // AT_SYMLINK_NOFOLLOW the link case would fail, because its target logo.epa does not exist
        // yet.
        if (c.old) {
            const struct timespec times[2] = {{::time(nullptr) - 7200, 0},
                                              {::time(nullptr) - 7200, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path(c.name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        if (c.locked) {
            locks.push_back(::open(path(c.name).c_str(), O_RDONLY | O_CLOEXEC));
            // A flock lock belongs to the open file description, so it also conflicts with a
            // second open in this same process. It lasts until the descriptor is closed, which is
            // why the descriptors are kept until after the checks.
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
    }
    EXPECT_FALSE(write("logo.epa", bytesOf("new")));
    EXPECT_EQ(readBytes(path("logo.epa")), bytesOf("new"));
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(path(c.name))), !c.removed) << c.name;
    for (const int fd : locks)
        ::close(fd);
}

TEST_P(WriteFileTest, NameCloseToTheLengthLimit) {
    // Linux file systems commonly allow 255 bytes in a name. The usual temporary name would add a
    // dot and ".logowerk-tmp." to these 250, giving 265 before the process id, so the full form
    // does not fit.
    const std::string name(250, 'n');
    EXPECT_FALSE(write(name, bytesOf("long")));
    EXPECT_EQ(readBytes(path(name)), bytesOf("long"));
    EXPECT_EQ(entries(dir()), (std::set<std::string>{name}));
}

TEST_P(WriteFileTest, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    // An empty path means that the mount was not possible, often for lack of rights; the test is
    // then skipped, not failed.
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const Bytes old = patternBytes(1602, 3);
    writeBytes(disk / "logo.epa", old);
    // Filled after the old file is in place, so that the file exists but no room is left for its
    // replacement.
    fillDisk(disk);
    const IoError error = writeFileAtomically((disk / "logo.epa").string(), patternBytes(2367));
    EXPECT_EQ(error.kind, IoErrorKind::NoSpace) << describe(error);
    EXPECT_EQ(readBytes(disk / "logo.epa"), old);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"filler", "logo.epa"}));
}

// Runs each test above twice, with false and with true as parameter; without this line none of
// them would run.
INSTANTIATE_TEST_SUITE_P(BothKinds, WriteFileTest, ::testing::Bool(), temporaryKindName);

} // namespace
} // namespace logowerk::io
