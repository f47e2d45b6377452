// Writes killed at random moments: every output is whole (the old content or the new one), a
// run that writes through an unnamed file leaves nothing else behind, and whatever a killed
// run left is removed by the next write to the same name.
#include "temporary_kinds.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace logowerk::testing {
namespace {

class KilledWriteTest : public BothTemporaryKinds {
  protected:
    void SetUp() override {
        BothTemporaryKinds::SetUp();
        const int fd = ::open(dir().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && !GetParam())
            GTEST_SKIP() << "the test folder's file system has no unnamed files";
        if (fd >= 0)
            ::close(fd);
    }

    // Starts a process that runs write(i) for i = 0, 1, 2, ... and kills it after a random
    // few milliseconds.
    template <typename Write> void killWhileWriting(Write write) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10); // never outlives the test, whatever happens to the parent
            for (int i = 0;; ++i)
                write(i);
        }
        pause(std::uniform_int_distribution<int>(0, 12000)(random_));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    static void pause(int microseconds) { ::usleep(static_cast<useconds_t>(microseconds)); }

    std::mt19937 random_{20261222};
};

const Bytes First = patternBytes(256 * 1024, 1);
const Bytes Second = patternBytes(256 * 1024, 2);

TEST_P(KilledWriteTest, NewFilesAreWholeOrAbsent) {
    for (int run = 0; run < 25; ++run) {
        const fs::path folder = dir() / ("run" + std::to_string(run));
        fs::create_directory(folder);
        killWhileWriting([&](int i) {
            (void)io::writeFileAtomically((folder / ("out-" + std::to_string(i))).string(), First);
        });
        std::vector<std::string> leftovers;
        for (const auto& name : entries(folder)) {
            if (name.rfind("out-", 0) == 0)
                EXPECT_EQ(readBytes(folder / name), First) << name;
            else
                leftovers.push_back(name);
        }
        if (!GetParam()) {
            EXPECT_TRUE(leftovers.empty()) << "run " << run << " left " << leftovers.front();
            continue;
        }
        // A named temporary file may be left; the next write to its name takes it away.
        for (const auto& leftover : leftovers) {
            const auto end = leftover.find(".logowerk-tmp.");
            ASSERT_NE(end, std::string::npos) << leftover;
            EXPECT_FALSE(
                io::writeFileAtomically((folder / leftover.substr(1, end - 1)).string(), Second));
        }
        for (const auto& name : entries(folder))
            EXPECT_EQ(name.rfind("out-", 0), 0u) << "run " << run << " still holds " << name;
    }
}

TEST_P(KilledWriteTest, AReplacedFileIsOldOrNewAndTheNextWriteLeavesItAlone) {
    for (int run = 0; run < 25; ++run) {
        const fs::path folder = dir() / ("run" + std::to_string(run));
        fs::create_directory(folder);
        const std::string out = (folder / "out").string();
        writeBytes(out, First);
        killWhileWriting(
            [&](int i) { (void)io::writeFileAtomically(out, i % 2 ? First : Second); });
        const Bytes now = readBytes(out);
        EXPECT_TRUE(now == First || now == Second) << "run " << run << ": " << now.size();
        EXPECT_FALSE(io::writeFileAtomically(out, First));
        EXPECT_EQ(entries(folder), (std::set<std::string>{"out"})) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, KilledWriteTest, ::testing::Bool(), temporaryKindName);

} // namespace
} // namespace logowerk::testing
