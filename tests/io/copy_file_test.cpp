/*
 * Checks copyFileNoReplace against real files: a copy keeps content and permission bits, an
 * occupied target name is refused, and a failed copy leaves nothing behind. The tests set up names
 * in a folder, run the copy and compare the folder's listing, so a stray temporary would show up
 * as an extra name.
 */
#include "io/file_io.h"
#include "temporary_kinds.h"

#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

using namespace logowerk::testing;

class CopyFileTest : public BothTemporaryKinds {};

TEST_P(CopyFileTest, CopiesByteForByteWithTheSourcesMode) {
    const Bytes content = patternBytes(2367);
    writeBytes(path("logo.epa"), content);
    // Set with chmod, which ignores the umask, so the expected mode is exact. 0640 also differs
    // from the usual defaults 0644 and 0600, so a copy that kept a creation default would fail
    // here.
    ASSERT_EQ(::chmod(path("logo.epa").c_str(), 0640), 0);
    const IoError error = copyFileNoReplace(path("logo.epa"), path("logo.e0"));
    EXPECT_FALSE(error) << describe(error);
    EXPECT_EQ(readBytes(path("logo.e0")), content);
    EXPECT_EQ(modeOf(path("logo.e0")), 0640u);
    EXPECT_EQ(entries(dir()), (std::set<std::string>{"logo.epa", "logo.e0"}));
}

TEST_P(CopyFileTest, NeverReplacesAnythingAtTheTarget) {
    writeBytes(path("logo.epa"), bytesOf("source"));
    writeBytes(path("file"), bytesOf("keep"));
    fs::create_directory(path("folder"));
    // A check that follows links would take this name for free, and a create through it would make
    // "nowhere"; the last expectation below rules that out.
    fs::create_symlink("nowhere", path("dangling"));
    fs::create_symlink("file", path("link"));
    const auto before = entries(dir());
    for (const std::string name : {"file", "folder", "dangling", "link"}) {
        const IoError error = copyFileNoReplace(path("logo.epa"), path(name));
        EXPECT_EQ(error.kind, IoErrorKind::AlreadyExists) << name << ": " << describe(error);
    }
    EXPECT_EQ(entries(dir()), before);
    EXPECT_EQ(readBytes(path("file")), bytesOf("keep"));
    EXPECT_EQ(fs::read_symlink(path("dangling")), "nowhere");
    EXPECT_FALSE(fs::exists(path("nowhere")));
}

TEST_P(CopyFileTest, BadSourcesAndMissingFoldersCopyNothing) {
    writeBytes(path("logo.epa"), bytesOf("source"));
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const auto before = entries(dir());
    struct Case {
        std::string source, target;
        IoErrorKind kind;
    };
    // In the last row a regular file stands where a folder is needed; that counts as NotFound,
    // just like a folder that does not exist.
    const Case cases[] = {
        {"missing", "copy", IoErrorKind::NotFound},
        {"folder", "copy", IoErrorKind::NotRegularFile},
        {"fifo", "copy", IoErrorKind::NotRegularFile},
        {"logo.epa", "missing-folder/copy", IoErrorKind::NotFound},
        {"logo.epa", "logo.epa/copy", IoErrorKind::NotFound},
    };
    for (const Case& c : cases) {
        const IoError error = copyFileNoReplace(path(c.source), path(c.target));
        EXPECT_EQ(error.kind, c.kind) << c.source << " -> " << c.target << ": " << describe(error);
    }
    EXPECT_EQ(entries(dir()), before);
}

TEST_P(CopyFileTest, FullDiskLeavesNoTargetAndNoTemporary) {
    const fs::path disk = mountTinyDisk("64k");
    if (disk.empty())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // The source lies outside the small disk and is written before it is filled, so only the
    // target side can run out of space.
    writeBytes(path("logo.epa"), patternBytes(2367));
    fillDisk(disk);
    const IoError error = copyFileNoReplace(path("logo.epa"), (disk / "logo.e0").string());
    EXPECT_EQ(error.kind, IoErrorKind::NoSpace) << describe(error);
    EXPECT_EQ(entries(disk), (std::set<std::string>{"filler"}));
}

// Bool() yields false and true, so each test above runs twice; without this line none of them
// would run.
INSTANTIATE_TEST_SUITE_P(BothKinds, CopyFileTest, ::testing::Bool(), temporaryKindName);

} // namespace
} // namespace logowerk::io
