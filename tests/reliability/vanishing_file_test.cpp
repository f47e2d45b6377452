// A file that vanishes or changes between the size check and the read.
//
// The workflow measures a file and reads it in one action with no port call in between, so
// no test hook can land exactly in that gap. Two real ways in instead: the io calls the
// workflow makes, with the file replaced between them; and the whole open action, run many
// times while another thread keeps replacing, removing and growing the file. Whatever moment
// the change hits, the user gets a whole file of the size that was measured, or a message.

#include "fault_support.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace logowerk::testing {
namespace {

class VanishingFileTest : public WorkflowTest {};

TEST_F(VanishingFileTest, ReadAfterTheSizeCheckSeesWhatIsThereNow) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        io::IoErrorKind error;
        std::size_t bytesRead;
    };
    const Case cases[] = {
        {"removed", [](const std::string& p) { fs::remove(p); }, io::IoErrorKind::NotFound, 0},
        {"replaced by a folder",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         io::IoErrorKind::NotRegularFile, 0},
        {"replaced by a FIFO",
         [](const std::string& p) {
             fs::remove(p);
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         io::IoErrorKind::NotRegularFile, 0},
        {"cut short", [](const std::string& p) { fs::resize_file(p, 100); }, io::IoErrorKind::None,
         100},
        {"grown", [](const std::string& p) { fs::resize_file(p, 5000); }, io::IoErrorKind::None,
         2368},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("logo.epa");
        fs::remove_all(file);
        writeBytes(file, patternBytes(2367));
        const io::FileInfo info = io::fileInfo(file);
        ASSERT_EQ(info.kind, io::FileKind::Regular);
        ASSERT_EQ(info.size, 2367u);
        c.change(file);
        // One byte more than measured, as the workflow asks, shows a grown file too.
        const io::ReadResult read = io::readFile(file, 2368);
        EXPECT_EQ(read.error.kind, c.error);
        EXPECT_EQ(read.bytes.size(), c.bytesRead);
        EXPECT_NE(read.bytes.size(), info.size) << "the change must be visible to the caller";
    }
}

// Keeps replacing the file at target by whole versions of it (each put in place by a
// rename, so at every moment the name holds one whole version or nothing) until stopped.
class Changer {
  public:
    Changer(std::string target, std::vector<Bytes> versions)
        : target_(std::move(target)), versions_(std::move(versions)), thread_([this] { run(); }) {}
    ~Changer() {
        stop_ = true;
        thread_.join();
    }

  private:
    void run() {
        const std::string staging = target_ + ".staging";
        for (std::size_t turn = 0; !stop_; ++turn) {
            const Bytes& version = versions_[turn % versions_.size()];
            if (version.empty()) {
                std::remove(target_.c_str());
                continue;
            }
            std::FILE* out = std::fopen(staging.c_str(), "wb");
            if (!out)
                continue;
            std::fwrite(version.data(), 1, version.size(), out);
            std::fclose(out);
            std::rename(staging.c_str(), target_.c_str());
        }
    }

    std::string target_;
    std::vector<Bytes> versions_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

constexpr int Rounds = 5000;

TEST_F(VanishingFileTest, EpaReplacedRemovedOrGrownWhileItIsOpened) {
    start();
    wf->backupToggled(false);
    wf->saveCheckToggled(false);
    const Bytes tall = patternBytes(2367, 1);
    const Bytes shortLogo = patternBytes(1602, 2);
    Bytes grown = patternBytes(2367 + 50, 3); // a tall logo's size once more would be taken
    const std::string target = path("race.epa");
    writeBytes(target, tall);

    std::map<std::string, int> outcomes;
    {
        Changer changer(target, {tall, {}, shortLogo, grown});
        for (int round = 0; round < Rounds; ++round) {
            dialogs.calls.clear();
            openEpa(target);
            const auto messages = dialogs.of(DialogCall::Message);
            ASSERT_LE(messages.size(), 1u);
            if (messages.empty()) {
                // Opened: exactly one whole version of the measured size, nothing else.
                const bool isTall = wf->logoVariant() == LogoVariant::Tall;
                Bytes expected = isTall ? tall : shortLogo;
                expected.resize(EpaImageSize, 0);
                ASSERT_EQ(imageBytes(), expected) << "round " << round << ": a mixed or cut file";
                ASSERT_EQ(wf->currentEpaName(), target);
                ASSERT_TRUE(wf->controls().sichEpaEnabled);
                ++outcomes[isTall ? "tall" : "short"];
                continue;
            }
            const DialogCall& box = messages.front();
            ASSERT_EQ(wf->currentEpaName(), "") << box.text;
            ASSERT_EQ(wf->controls().epaNameAnzeige, "");
            ASSERT_EQ(imageBytes(), Bytes(EpaImageSize, 0));
            if (box.icon == MessageIcon::Information) {
                ASSERT_TRUE(box.title == "Wrong Filesize - 0 bytes" ||
                            box.title == "Wrong Filesize - 2417 bytes")
                    << box.title;
                ++outcomes[box.title];
            } else {
                ASSERT_EQ(box.icon, MessageIcon::Error);
                const std::string start = "The file " + target + " could not be read.\r\n";
                ASSERT_EQ(box.text.substr(0, start.size()), start);
                const std::string reason = box.text.substr(start.size());
                ASSERT_TRUE(reason == "File or folder not found." ||
                            reason == "The file changed while it was read.")
                    << reason;
                ++outcomes[reason];
            }
        }
    }
    for (const auto& [outcome, count] : outcomes)
        std::printf("  %-40s %d\n", outcome.c_str(), count);
}

TEST_F(VanishingFileTest, BitmapReplacedRemovedOrGrownWhileItIsLoaded) {
    start();
    const std::string tallPath = bitmapFile("tall.bmp", LogoVariant::Tall);
    const std::string shortPath = bitmapFile("short.bmp", LogoVariant::Short, 0x5A);
    const Bytes tall = readBytes(tallPath);
    const Bytes shortBitmap = readBytes(shortPath);
    Bytes grown = tall;
    grown.resize(tall.size() + 40, 0xEE);
    std::fill(grown.begin() + 62, grown.begin() + 200, 0x11);
    const std::string target = path("race.bmp");
    writeBytes(target, tall);

    std::map<std::string, int> outcomes;
    {
        Changer changer(target, {tall, {}, shortBitmap, grown});
        for (int round = 0; round < Rounds; ++round) {
            dialogs.calls.clear();
            loadBitmap(target);
            const auto messages = dialogs.of(DialogCall::Message);
            ASSERT_LE(messages.size(), 1u);
            if (messages.empty()) {
                ASSERT_TRUE(wf->controls().logowerkEnabled);
                const bool isTall = wf->bitmapVariant() == LogoVariant::Tall;
                const Bytes& expected = isTall ? tall : shortBitmap;
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), wf->bmpImage().begin()))
                    << "round " << round << ": a mixed or cut bitmap";
                ++outcomes[isTall ? "tall" : "short"];
                continue;
            }
            const DialogCall& box = messages.front();
            ASSERT_FALSE(wf->controls().logowerkEnabled) << box.text;
            if (box.icon == MessageIcon::Information) {
                ASSERT_TRUE(box.title == "Wrong Filesize - 0 bytes" ||
                            box.title == "Wrong Filesize - 2622 bytes")
                    << box.title;
                ++outcomes[box.title];
            } else {
                ASSERT_EQ(wf->currentBmpName(), "");
                const auto reason = box.text.find("\r\n");
                ++outcomes[reason == std::string::npos ? "not a picture"
                                                       : box.text.substr(reason + 2)];
            }
        }
    }
    for (const auto& [outcome, count] : outcomes)
        std::printf("  %-40s %d\n", outcome.c_str(), count);
}

} // namespace
} // namespace logowerk::testing
