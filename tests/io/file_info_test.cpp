/*
 * Checks the questions asked about a path before it is read or written: what kind of file it is
 * and how long, where its links lead, whether two names reach one file, and which file a write
 * would land on. The tests build small trees of files, folders and links and compare answers by
 * file identity or resolved path. Long link chains and loops recur because the code must follow
 * more links than one kernel lookup does and still come to an end.
 */
#include "io/file_io.h"
#include "temp_folder.h"

#include <cerrno>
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
    // Size is counted for regular files only, so a folder reports 0 whatever the file system
    // stores for it. A link reports its target: "link" gives the 5 bytes of "five", not the 4
    // characters of the link's own text.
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
        // fileLength has no way to report an error, so names that are missing or no regular file
        // must come back as 0 here too.
        EXPECT_EQ(fileLength(path(c.name)), c.size) << c.name;
    }
    EXPECT_EQ(fileInfo("").kind, FileKind::Missing);
}

TEST_F(FileInfoTest, ResolveLinksFollowsRelativeAndAbsoluteChains) {
    writeBytes(path("real"), bytesOf("x"));
    fs::create_directory(path("sub"));
    fs::create_symlink("../real", path("sub/up"));   // relative to its own folder
    fs::create_symlink(path("sub/up"), path("abs")); // absolute
    fs::create_symlink("sub/up", path("sub-link"));  // through a folder, then up again
    for (const char* name : {"abs", "sub-link"}) {
        const ResolvedPath resolved = resolveLinks(path(name));
        EXPECT_FALSE(resolved.error) << name << ": " << describe(resolved.error);
        // Compared in canonical form because a resolved path may be spelled with a detour such as
        // "sub/../real" and still be right.
        EXPECT_EQ(fs::canonical(resolved.path), fs::canonical(path("real"))) << name;
    }
    // A name that is no link comes back exactly as given, whether or not it exists.
    EXPECT_EQ(resolveLinks(path("real")).path, path("real"));
    EXPECT_EQ(resolveLinks(path("missing")).path, path("missing"));
    fs::create_symlink("nowhere", path("dangling"));
    // The link's target does not exist, so canonical() would throw; weakly_canonical() accepts a
    // missing last part.
    EXPECT_EQ(fs::weakly_canonical(resolveLinks(path("dangling")).path),
              fs::weakly_canonical(path("nowhere")));
}

TEST_F(FileInfoTest, ResolveLinksFollowsChainsPastOneLookupsLimitAndStopsAtLoops) {
    writeBytes(path("real"), bytesOf("x"));
    fs::create_directory(path("long"));
    writeBytes(path("long/real"), bytesOf("x"));
    // 41 links: one more than the kernel follows in one lookup.
    ResolvedPath resolved = resolveLinks(makeLinkChain(path("long"), 41, "real"));
    EXPECT_FALSE(resolved.error) << describe(resolved.error);
    EXPECT_EQ(fs::canonical(resolved.path), fs::canonical(path("long/real")));

    fs::create_directory(path("longest"));
    writeBytes(path("longest/real"), bytesOf("x"));
    // The limit is tested from both sides: exactly MaxLinkChain links resolve, one more gives
    // ELOOP and an empty path. Each chain needs its own folder because makeLinkChain starts its
    // names at "link0" every time.
    resolved = resolveLinks(makeLinkChain(path("longest"), MaxLinkChain, "real"));
    EXPECT_FALSE(resolved.error) << describe(resolved.error);
    EXPECT_EQ(fs::canonical(resolved.path), fs::canonical(path("longest/real")));

    fs::create_directory(path("too-long"));
    writeBytes(path("too-long/real"), bytesOf("x"));
    resolved = resolveLinks(makeLinkChain(path("too-long"), MaxLinkChain + 1, "real"));
    EXPECT_EQ(resolved.error.sysError, ELOOP);
    EXPECT_EQ(resolved.path, "");

    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    EXPECT_EQ(resolveLinks(path("loop-a")).error.sysError, ELOOP); // returns instead of spinning
}

TEST_F(FileInfoTest, SameFileFollowsTheOutputAsAWriteWould) {
    writeBytes(path("real"), bytesOf("x"));
    writeBytes(path("copy"), bytesOf("x"));
    // A hard link shares the file itself, while "copy" merely holds the same byte. The two
    // together show that sameFile compares identity, not content.
    ASSERT_EQ(::link(path("real").c_str(), path("hard").c_str()), 0);
    fs::create_symlink("real", path("link"));
    fs::create_directory(path("long"));
    // 41 links: one more than the kernel follows in one lookup, still written through.
    const std::string longChain = makeLinkChain(path("long"), 41, "../real");
    fs::create_directory(path("too-long"));
    const std::string tooLong = makeLinkChain(path("too-long"), MaxLinkChain + 1, "../real");

    struct Case {
        std::string output;
        bool same;
    };
    const Case cases[] =
        {
            {path("real"), true}, {path("hard"), true},  {path("link"), true},
            {longChain, true},    {path("copy"), false}, {path("missing"), false},
            {tooLong, false}, // refused by every write, so it cannot replace the file
        };
    for (const Case& c : cases)
        EXPECT_EQ(sameFile(c.output, path("real")), c.same) << c.output;
    // A missing file is the same as nothing, even when the other name exists.
    EXPECT_FALSE(sameFile(path("real"), path("missing")));
}

TEST_F(FileInfoTest, WriteTargetsAreTheFilesTheWritesReach) {
    writeBytes(path("real"), bytesOf("x"));
    fs::create_directory(path("folder"));
    fs::create_symlink("real", path("link"));
    fs::create_symlink("folder/new", path("dangling"));
    fs::create_symlink("folder", path("folder-link"));
    // A link that names itself, the shortest possible loop.
    fs::create_symlink("loop", path("loop"));
    const std::string longChain = makeLinkChain(path("folder"), 41, "../real");

    // An existing file is the same target by any name: itself, a link, a chain of links.
    const auto real = existingFile(path("real"));
    ASSERT_TRUE(real);
    // An empty newName marks a target that already exists; otherwise it holds the name to be
    // created in the folder.
    EXPECT_EQ(real->newName, "");
    for (const std::string& name : {path("link"), longChain})
        EXPECT_EQ(writeTarget(name), real) << name;
    // A name not there yet is its folder's, reached through any link, and the name in it.
    const auto made = writeTarget(path("folder/new"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->newName, "new");
    // "dangling" points at "folder/new", so a write through it would create that very file; the
    // target is therefore equal although the names differ.
    EXPECT_EQ(writeTarget(path("dangling")), made);
    EXPECT_EQ(writeTarget(path("folder-link/new")), made);
    // Same folder but another new name: the folder alone does not make two targets equal.
    EXPECT_NE(writeTarget(path("folder/other")), made);
    // Still no file here, which also shows that asking for a write target creates nothing.
    EXPECT_FALSE(existingFile(path("folder/new")));
    // What no write can reach has no target.
    for (const std::string& name : {path("loop"), path("missing/new"), path("real/new")})
        EXPECT_EQ(writeTarget(name), std::nullopt) << name;
}

TEST_F(FileInfoTest, LookUpErrorsSayWhyANameCannotBeLookedUp) {
    writeBytes(path("real"), bytesOf("x"));
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    EXPECT_FALSE(lookUpError(path("real")));
    EXPECT_EQ(lookUpError(path("missing")).kind, IoErrorKind::NotFound);
    // A path that runs through a regular file is reported like a missing name, not as an error of
    // its own.
    EXPECT_EQ(lookUpError(path("real/below")).kind, IoErrorKind::NotFound);
    // The loop is told apart by its system error, since it is neither found nor missing.
    EXPECT_EQ(lookUpError(path("loop-a")).sysError, ELOOP);
}

} // namespace
} // namespace logowerk::io
