#include "io/file_io.h"
#include "temp_folder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

using namespace logowerk::testing;

class WriteFileTest : public TempFolder {
  protected:
    IoError write(const std::string& name, const Bytes& bytes) {
        return writeFileAtomically(path(name), bytes);
    }
};

TEST_F(WriteFileTest, NewFileGetsTheBytesAndTheUsualMode) {
    const mode_t old = ::umask(027);
    const Bytes content = patternBytes(2367);
    const IoError error = write("new.epa", content);
    ::umask(old);
    EXPECT_FALSE(error) << describe(error);
    EXPECT_EQ(readBytes(path("new.epa")), content);
    EXPECT_EQ(modeOf(path("new.epa")), 0640u);
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"new.epa"}));
}

TEST_F(WriteFileTest, ReplacingKeepsNothingOfTheOldContentButItsMode) {
    writeBytes(path("logo.epa"), patternBytes(2582, 7));
    ASSERT_EQ(::chmod(path("logo.epa").c_str(), 0604), 0);
    const Bytes content = patternBytes(1602, 9);
    EXPECT_FALSE(write("logo.epa", content));
    EXPECT_EQ(readBytes(path("logo.epa")), content);
    EXPECT_EQ(modeOf(path("logo.epa")), 0604u);
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"logo.epa"}));
}

TEST_F(WriteFileTest, LinksAreWrittenThroughAndStayLinks) {
    fs::create_directory(path("real"));
    writeBytes(path("real/logo.epa"), bytesOf("old"));
    fs::create_symlink("real/logo.epa", path("link.epa"));
    fs::create_symlink("link.epa", path("second.epa")); // a chain of two
    EXPECT_FALSE(write("second.epa", bytesOf("new")));
    EXPECT_TRUE(fs::is_symlink(path("link.epa")));
    EXPECT_TRUE(fs::is_symlink(path("second.epa")));
    EXPECT_EQ(fs::read_symlink(path("second.epa")), "link.epa");
    EXPECT_EQ(readBytes(path("real/logo.epa")), bytesOf("new"));
    EXPECT_EQ(entries(path("real")), (std::set<std::string>{"logo.epa"}));
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"real", "link.epa", "second.epa"}));
}

TEST_F(WriteFileTest, ALinkChainLongerThanOneLookupIsWrittenThroughOrRefusedWhole) {
    // 41 links, one more than the kernel follows at once: the real file gets the bytes and
    // every link stays a link.
    fs::create_directory(path("long"));
    writeBytes(path("long/real"), bytesOf("old"));
    const std::string first = makeLinkChain(path("long"), 41, "real");
    EXPECT_FALSE(writeFileAtomically(first, bytesOf("new")));
    EXPECT_EQ(readBytes(path("long/real")), bytesOf("new"));
    for (const auto& entry : fs::directory_iterator(path("long")))
        EXPECT_EQ(fs::is_symlink(entry.symlink_status()), entry.path().filename() != "real")
            << entry.path();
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
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tooLong)));
}

TEST_F(WriteFileTest, FailuresLeaveEverythingAsItWas) {
    writeBytes(path("file"), bytesOf("keep"));
    fs::create_directory(path("folder"));
    writeBytes(path("folder/inside"), bytesOf("x"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("folder", path("folder-link"));
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    const auto before = entries(dir());

    struct Case {
        std::string name;
        IoErrorKind kind;
    };
    const Case cases[] = {
        {"folder", IoErrorKind::NotRegularFile},
        {"fifo", IoErrorKind::NotRegularFile}, // refused before it is opened, so no block
        {"folder-link", IoErrorKind::NotRegularFile},
        {"missing-folder/logo.epa", IoErrorKind::NotFound},
        {"file/under-a-file", IoErrorKind::NotFound},
        {"loop-a", IoErrorKind::Other},
    };
    for (const Case& c : cases) {
        const IoError error = write(c.name, bytesOf("new"));
        EXPECT_EQ(error.kind, c.kind) << c.name << ": " << describe(error);
    }
    EXPECT_EQ(writeFileAtomically("", bytesOf("new")).kind, IoErrorKind::NotFound);
    EXPECT_EQ(entries(dir()), before);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(path("folder"))));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path("fifo"))));
    EXPECT_EQ(entries(path("folder")), (std::set<std::string>{"inside"}));
    EXPECT_EQ(readBytes(path("file")), bytesOf("keep"));
}

TEST_F(WriteFileTest, NameCloseToTheLengthLimit) {
    const std::string name(250, 'n');
    EXPECT_FALSE(write(name, bytesOf("long")));
    EXPECT_EQ(readBytes(path(name)), bytesOf("long"));
    EXPECT_EQ(entries(dir()), (std::set<std::string>{name}));
}

TEST_F(WriteFileTest, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const Bytes old = patternBytes(1602, 3);
    writeBytes(disk / "logo.epa", old);
    fillDisk(disk);
    const IoError error = writeFileAtomically((disk / "logo.epa").string(), patternBytes(2367));
    EXPECT_EQ(error.kind, IoErrorKind::NoSpace) << describe(error);
    EXPECT_EQ(readBytes(disk / "logo.epa"), old);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"filler", "logo.epa"}));
}

} // namespace
} // namespace logowerk::io
