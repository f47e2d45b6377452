#include "io/file_io.h"
#include "temp_folder.h"

#include <unistd.h>

namespace logowerk::io {
namespace {

using namespace logowerk::testing;

class FileInfoTest : public TempFolder {};

TEST_F(FileInfoTest, KindAndSizeOfEveryKindOfName) {
    writeBytes(path("five"), bytesOf("12345"));
    writeBytes(path("empty"), {});
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("five", path("link"));
    fs::create_symlink("folder", path("folder-link"));
    fs::create_symlink("nowhere", path("dangling"));

    struct Case {
        std::string name;
        FileKind kind;
        std::uintmax_t size;
    };
    const Case cases[] = {
        {"five", FileKind::Regular, 5},
        {"empty", FileKind::Regular, 0},
        {"missing", FileKind::Missing, 0},
        {"five/under-a-file", FileKind::Missing, 0},
        {"folder", FileKind::Directory, 0},
        {"fifo", FileKind::Other, 0}, // looked at without opening, so it cannot block
        {"link", FileKind::Regular, 5},
        {"folder-link", FileKind::Directory, 0},
        {"dangling", FileKind::Missing, 0},
    };
    for (const Case& c : cases) {
        const FileInfo info = fileInfo(path(c.name));
        EXPECT_EQ(info.kind, c.kind) << c.name;
        EXPECT_EQ(info.size, c.size) << c.name;
        EXPECT_EQ(fileLength(path(c.name)), c.size) << c.name;
    }
    EXPECT_EQ(fileInfo("").kind, FileKind::Missing);
}

TEST_F(FileInfoTest, ResolveLinksFollowsRelativeAndAbsoluteChains) {
    writeBytes(path("real"), bytesOf("x"));
    fs::create_directory(path("sub"));
    fs::create_symlink("../real", path("sub/up"));   // relative to its own folder
    fs::create_symlink(path("sub/up"), path("abs")); // absolute
    EXPECT_EQ(fs::canonical(resolveLinks(path("abs"))), fs::canonical(path("real")));
    EXPECT_EQ(resolveLinks(path("real")), path("real"));
    EXPECT_EQ(resolveLinks(path("missing")), path("missing"));
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    const std::string end = resolveLinks(path("loop-a")); // returns instead of spinning
    EXPECT_TRUE(end.find("loop-") != std::string::npos) << end;
}

} // namespace
} // namespace logowerk::io
