/*
 * Checks the two ways of reading a file into memory: readFile takes up to a limit and accepts a
 * shorter file, while readMeasuredFile insists on the exact size measured earlier. Failed reads
 * must name their cause and hand back no bytes, and a FIFO must be refused without waiting on it.
 */
#include "io/file_io.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

using namespace logowerk::testing;

class ReadFileTest : public TempFolder {};

TEST_F(ReadFileTest, ReadsAtMostTheLimitFromTheStart) {
    const Bytes content = patternBytes(100);
    writeBytes(path("file"), content);
    struct Case {
        std::size_t limit, expected;
    };
    // The limits sit around the file's 100 bytes: 99 cuts off the last byte, 100 fits exactly, and
    // 101 returns 100 bytes without an error. A limit of 0 is a valid read of nothing.
    constexpr Case cases[] = {{0, 0},     {1, 1},     {10, 10},   {99, 99},
                              {100, 100}, {101, 100}, {5000, 100}};
    for (const Case& c : cases) {
        const ReadResult result = readFile(path("file"), c.limit);
        EXPECT_FALSE(result.error) << c.limit;
        EXPECT_EQ(result.bytes, Bytes(content.begin(), content.begin() + c.expected)) << c.limit;
    }
}

TEST_F(ReadFileTest, MeasuredFileIsTakenWholeOrNotAtAll) {
    const Bytes content = patternBytes(2367);
    writeBytes(path("logo.epa"), content);
    const ReadResult same = readMeasuredFile(path("logo.epa"), 2367);
    EXPECT_FALSE(same.error) << describe(same.error);
    EXPECT_EQ(same.bytes, content);
    // Sizes measured before the file shrank or grew: a grown file must not pass for one cut
    // to the measured size.
    for (const std::uintmax_t measured : {0u, 1u, 1602u, 2366u, 2368u, 5000u}) {
        // With 2366 measured, a read of that many bytes succeeds in full and only the one byte
        // left over gives the growth away; with 2368 the read comes up one byte short.
        const ReadResult read = readMeasuredFile(path("logo.epa"), measured);
        EXPECT_EQ(read.error.kind, IoErrorKind::Changed) << measured;
        EXPECT_TRUE(read.bytes.empty()) << measured;
    }
    const ReadResult missing = readMeasuredFile(path("missing"), 2367);
    EXPECT_EQ(missing.error.kind, IoErrorKind::NotFound);
    EXPECT_TRUE(missing.bytes.empty());
}

TEST_F(ReadFileTest, ReadsThroughALink) {
    writeBytes(path("file"), bytesOf("logo"));
    fs::create_symlink("file", path("link"));
    const ReadResult result = readFile(path("link"), 2367);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.bytes, bytesOf("logo"));
}

TEST_F(ReadFileTest, RefusesWhatIsNoRegularFileWithoutBlocking) {
    writeBytes(path("file"), bytesOf("x"));
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("fed-fifo").c_str(), 0600), 0);
    // A FIFO with a writer that never writes: reading it would wait for ever.
    const int writer = ::open(path("fed-fifo").c_str(), O_RDWR | O_NONBLOCK);
    // Opening a FIFO for both reading and writing does not wait for a peer on Linux. The
    // descriptor stays open until after the loop, so "fed-fifo" has a writer throughout, while a
    // blocking open of "fifo" would wait for one.
    ASSERT_GE(writer, 0);
    fs::create_symlink("nowhere", path("dangling"));

    struct Case {
        std::string name;
        IoErrorKind kind;
    };
    // "dangling" is NotFound because reading follows the link to a name that is not there.
    const Case cases[] = {
        {"missing", IoErrorKind::NotFound},    {"file/under", IoErrorKind::NotFound},
        {"dangling", IoErrorKind::NotFound},   {"folder", IoErrorKind::NotRegularFile},
        {"fifo", IoErrorKind::NotRegularFile}, {"fed-fifo", IoErrorKind::NotRegularFile},
    };
    for (const Case& c : cases) {
        const ReadResult result = readFile(path(c.name), 2582);
        EXPECT_EQ(result.error.kind, c.kind) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
    }
    ::close(writer);
}

} // namespace
} // namespace logowerk::io
