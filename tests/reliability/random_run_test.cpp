// A long randomized run: ten thousand random user actions on the workflow, against real files
// in a folder of their own, with the dialogs answered at random. After every action the
// folder is compared with a model of what may be on disk, and the state with the controls.
//
// Seeded and reproducible: a failure names its seed and step. Other seeds, or a longer run:
//   LOGOWERK_RANDOM_SEEDS="7 8 9" LOGOWERK_RANDOM_STEPS=50000 reliability_random_tests

#include "fault_support.h"
#include "io/file_io.h"
#include "workflow/file_names.h"

#include <cstdlib>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace logowerk::testing {
namespace {

// A name with blanks, quotes, non-ASCII letters and a line break.
constexpr const char* Awkward = "Grüße \"q\" 'x'\n.epa";
// Symbolic links in the run's folder and the names they point to (the second one is not there
// until something is saved through the link).
const std::map<std::string, std::string> Links{{"link.epa", "out1.epa"}, {"ahead.epa", "out4.epa"}};

// The dialogs, answered by the dice; every file dialog's answer is kept for the checks.
class RandomDialogs : public DialogsPort {
  public:
    struct Chosen {
        bool save; // a save dialog
        bool epa;  // its filter is the EPA one
        bool cancelled;
        std::string path;
    };

    RandomDialogs(std::mt19937& random, std::string folder, std::vector<std::string> sources,
                  std::vector<std::string> targets)
        : random_(random), folder_(std::move(folder)), sources_(std::move(sources)),
          targets_(std::move(targets)) {}

    std::vector<DialogCall> calls;
    std::vector<Chosen> chosen;

    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return pick(false, request, sources_);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        return pick(true, request, targets_);
    }
    void message(const std::string& title, const std::string& text, MessageIcon icon) override {
        calls.push_back({DialogCall::Message, {}, title, text, icon});
    }
    Answer question(const std::string& title, const std::string& text) override {
        calls.push_back({DialogCall::Question, {}, title, text, MessageIcon::Question});
        const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
        return answers[random_() % 3];
    }
    std::optional<std::size_t> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& choices) override {
        calls.push_back({DialogCall::Choice, {}, title, text, MessageIcon::Question, choices});
        const std::size_t pressed = random_() % (choices.size() + 1);
        return pressed < choices.size() ? std::optional(pressed) : std::nullopt;
    }
    void beep() override { calls.push_back({DialogCall::Beep, {}, {}, {}, MessageIcon::None}); }

  private:
    std::optional<std::string> pick(bool save, const FileDialogRequest& request,
                                    const std::vector<std::string>& names) {
        calls.push_back({save ? DialogCall::SaveFile : DialogCall::OpenFile,
                         request,
                         {},
                         {},
                         MessageIcon::None});
        const bool epa = request.filter.rfind("(*.epa)", 0) == 0;
        const unsigned dice = random_() % 20;
        if (dice == 0) {
            chosen.push_back({save, epa, true, {}});
            return std::nullopt;
        }
        std::string answer;
        // OK on the name offered, as long as it stays in the run's folder (a default name
        // without a folder would land in the working directory).
        if (dice == 1 && request.initialName.rfind(folder_ + "/", 0) == 0)
            answer = request.initialName;
        else if (dice == 2)
            answer = "";
        else
            answer = names[random_() % names.size()];
        chosen.push_back({save, epa, false, answer});
        return answer;
    }

    std::mt19937& random_;
    std::string folder_;
    std::vector<std::string> sources_;
    std::vector<std::string> targets_;
};

// The bytes a save writes for the logo in memory, worked out from the file layouts.
Bytes expectedEpaFile(const EpaImage& image, LogoVariant variant) {
    if (variant == LogoVariant::Tall)
        return Bytes(image.begin(), image.end());
    Bytes file(image.begin(), image.begin() + 1532);
    file[1] = 6;
    file.insert(file.end(), EpaTrailer.begin(), EpaTrailer.end());
    return file;
}

Bytes expectedBitmapFile(const EpaImage& image, LogoVariant variant) {
    const bool tall = variant == LogoVariant::Tall;
    const int height = tall ? 126 : 84;
    const int glyphs = tall ? 155 : 104;
    const BmpHeader header = bmpHeader(variant);
    Bytes file(header.begin(), header.end());
    for (int m = 0; m < height; ++m) {
        const int y = height - 1 - m;
        for (int c = 0; c < 17; ++c)
            file.push_back(
                image[static_cast<std::size_t>(glyphs + ((y / 14) * 17 + c) * 14 + y % 14)]);
        file.insert(file.end(), 3, 0);
    }
    return file;
}

bool validWrittenSize(std::size_t size) {
    return size == 2367 || size == 1602 || size == 2582 || size == 1742;
}

struct FileState {
    struct stat st {};
    Bytes bytes;
};

class RandomRun {
  public:
    RandomRun(unsigned seed, const fs::path& folder)
        : seed_(seed), folder_(folder), random_(seed),
          dialogs_(random_, folder.string(), sourceNames(folder), targetNames(folder)) {
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch_, 0);
        EXPECT_GE(::inotify_add_watch(watch_, folder.c_str(),
                                      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB),
                  0);
        makeFiles();
        settings_.present = false; // a first run
        model_ = scan(true);
        restart("");
    }

    ~RandomRun() {
        if (watch_ >= 0)
            ::close(watch_);
    }
    RandomRun(const RandomRun&) = delete;
    RandomRun& operator=(const RandomRun&) = delete;

    // Runs the actions; returns an empty text or what went wrong first.
    std::string run(int steps) {
        for (step_ = 0; step_ < steps; ++step_) {
            const std::string action = act();
            const std::string fault = check(action);
            if (!fault.empty()) {
                std::ostringstream out;
                out << "seed " << seed_ << ", step " << step_ << " (" << action << "): " << fault
                    << "\n  reproduce with LOGOWERK_RANDOM_SEEDS=" << seed_
                    << " LOGOWERK_RANDOM_STEPS=" << step_ + 1;
                return out.str();
            }
        }
        return {};
    }

  private:
    std::string p(const std::string& name) const { return (folder_ / name).string(); }

    static std::vector<std::string> sourceNames(const fs::path& f) {
        std::vector<std::string> names;
        for (const char* n : {"tall.epa", "short.epa", "tall.bmp", "short.bmp", "odd.epa",
                              "out0.epa", "out1.epa", "out2.bmp", "out3.bmp", "missing.epa",
                              "folder", "pipe", "*.epa", "*.bmp", "link.epa", "ahead.epa", Awkward})
            names.push_back(std::string(n).find('*') == 0 ? n : (f / n).string());
        return names;
    }
    static std::vector<std::string> targetNames(const fs::path& f) {
        std::vector<std::string> names;
        for (const char* n :
             {"out0.epa", "out1.epa", "out2.bmp", "out3.bmp", "tall.epa", "short.bmp", "folder",
              "pipe", "no folder/x.epa", "*.epa", "link.epa", "ahead.epa", Awkward})
            names.push_back(std::string(n).find('*') == 0 ? n : (f / n).string());
        return names;
    }
    // The name of the file a path reaches in the folder: links are followed.
    static std::string key(const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        for (const auto& [link, target] : Links)
            if (name == link)
                return target;
        return name;
    }
    // Where a save or a read is expected to fail with a box.
    bool faulty(const std::string& path) const {
        return path == p("folder") || path == p("pipe") || path == p("no folder/x.epa");
    }

    void makeFiles() {
        writeBytes(folder_ / "tall.epa", patternBytes(2367, 11));
        writeBytes(folder_ / "short.epa", patternBytes(1602, 12));
        writeBytes(folder_ / "odd.epa", patternBytes(2000, 13));
        for (LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
            EpaImage image{};
            const Bytes glyphs = patternBytes(EpaImageSize, variant == LogoVariant::Tall ? 14 : 15);
            std::copy(glyphs.begin(), glyphs.end(), image.begin());
            writeBytes(folder_ / (variant == LogoVariant::Tall ? "tall.bmp" : "short.bmp"),
                       expectedBitmapFile(image, variant));
        }
        for (const auto& [link, target] : Links)
            fs::create_symlink(target, folder_ / link);
        fs::create_directory(folder_ / "folder");
        ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    }

    // The folder's regular files now. Only the names the kernel reports as touched since the
    // last call are looked at again, unless a full look is asked for or events were lost.
    std::map<std::string, FileState> scan(bool full = false) {
        std::set<std::string> touched;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t n; (n = ::read(watch_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    full = true;
                if (event->len > 0)
                    touched.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        std::map<std::string, FileState> files;
        if (!full) {
            files = model_;
            for (const std::string& name : touched) {
                files.erase(name);
                look(name, files);
            }
            return files;
        }
        for (const auto& entry : fs::directory_iterator(folder_))
            look(entry.path().filename().string(), files);
        return files;
    }
    void look(const std::string& name, std::map<std::string, FileState>& files) const {
        FileState state;
        const fs::path at = folder_ / name;
        if (::lstat(at.c_str(), &state.st) != 0 || !S_ISREG(state.st.st_mode))
            return;
        const auto known = model_.find(name);
        if (known != model_.end() && same(known->second.st, state.st))
            state.bytes = known->second.bytes;
        else
            state.bytes = readBytes(at);
        files[name] = std::move(state);
    }
    static bool same(const struct stat& a, const struct stat& b) {
        return a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    }

    void restart(const std::string& commandLine) {
        wf_ = std::make_unique<MainWorkflow>(dialogs_, settings_, association_, pictures_);
        wf_->startUp(commandLine);
        wf_->activated();
    }

    double coordinate(int limit) {
        // Mostly on the view, sometimes beyond it or far off.
        const unsigned dice = random_() % 10;
        if (dice == 0)
            return -1.0 - random_() % 1000;
        if (dice == 1)
            return limit + random_() % 1000;
        return (random_() % (limit * 8)) / 8.0;
    }

    // One random action; returns its name.
    std::string act() {
        dialogs_.calls.clear();
        dialogs_.chosen.clear();
        before_ = wf_->epaImage();
        beforeVariant_ = wf_->logoVariant();
        beforeLanguage_ = wf_->controls().language;
        switch (random_() % 18) {
        case 0:
        case 1:
            wf_->loadEpaClicked();
            return "Load EPA";
        case 2:
            wf_->saveEpaClicked();
            return "Save EPA";
        case 3:
        case 4:
            wf_->loadBitmapClicked();
            return "Load BMP";
        case 5:
            wf_->convertClicked();
            return "Logowerk";
        case 6:
            wf_->writeBitmapClicked();
            return "EPAtoBMP";
        case 7:
        case 8:
            wf_->mousePressed(coordinate(153), coordinate(135));
            return "paint";
        case 9:
            wf_->mouseMoved(coordinate(153), coordinate(135), random_() % 2);
            return "drag";
        case 10:
            wf_->colourSelected(static_cast<int>(random_() % 18) - 1);
            return "colour";
        case 11:
            wf_->showRasterClicked(!wf_->controls().showRasterChecked);
            return "grid";
        case 12:
            wf_->f5Pressed(random_() % 2);
            return "F5";
        case 13:
            wf_->languageSelected(random_() % 2 ? Language::German : Language::English);
            return "language";
        case 14:
            wf_->backupToggled(!wf_->controls().backupChecked);
            return "backup";
        case 15:
            wf_->saveCheckToggled(!wf_->controls().saveChecked);
            return "messages";
        case 16:
            if (wf_->controls().inversEnabled)
                wf_->inversToggled(!wf_->controls().inversChecked);
            return "negative";
        default: {
            // Exit and start again, now and then with a file on the command line. Cancel, or
            // a save that was not done, keeps the program running.
            if (!wf_->exitClicked())
                return "exit, stayed";
            stored_ = {wf_->controls().backupChecked, wf_->controls().language,
                       wf_->controls().saveChecked, wf_->controls().inversChecked};
            const std::vector<std::string> sources = sourceNames(folder_);
            const std::string file = sources[random_() % sources.size()];
            restarted_ = true;
            restart(random_() % 3 ? "" : "\"" + file + "\"");
            return "exit and start";
        }
        }
    }

    std::string check(const std::string& action) {
        std::ostringstream fault;
        const Controls& c = wf_->controls();
        const std::string language = beforeLanguage_ == Language::German ? "German" : "English";

        // What the user was shown.
        // A box that reports a failure needs a path that can fail: one of the faulty ones, or
        // a name that holds no file (yet).
        bool faultyPath = false;
        for (const auto& chosen : dialogs_.chosen)
            faultyPath = faultyPath || (!chosen.cancelled && faulty(chosen.path)) ||
                         (!chosen.save && !chosen.cancelled && !model_.count(key(chosen.path)));
        for (const DialogCall& call : dialogs_.calls) {
            if (call.kind == DialogCall::OpenFile || call.kind == DialogCall::SaveFile) {
                const bool bmp = call.request.filter.rfind("(*.bmp)", 0) == 0;
                if (call.request.filter !=
                    (bmp ? bmpFileFilter(beforeLanguage_) : epaFileFilter(beforeLanguage_)))
                    fault << "a file dialog not in " << language << ": " << call.request.filter;
            } else if (call.kind == DialogCall::Question) {
                if (call.text.rfind(beforeLanguage_ == Language::German ? "Wollen Sie "
                                                                        : "Save Changes to ",
                                    0) != 0)
                    fault << "a question not in " << language << ": " << call.text;
            } else if (call.kind == DialogCall::Message && call.icon == MessageIcon::Error) {
                if (!faultyPath)
                    fault << "an error box although every path was sound: " << call.text;
            } else if (call.kind == DialogCall::Message) {
                if (call.title.rfind(wrongSizeTitle(beforeLanguage_, 0).substr(0, 16), 0) != 0)
                    fault << "an unexpected box: " << call.title << " / " << call.text;
            }
        }
        if (!fault.str().empty())
            return fault.str();

        // The disk: every file the model knows is as it was, unless this action wrote it,
        // and then it holds exactly the bytes of the logo in memory; new files are backups
        // or written files; no temporary file is left.
        std::map<std::string, Bytes> written;
        for (const auto& chosen : dialogs_.chosen)
            if (chosen.save && !chosen.cancelled && !faulty(chosen.path) && !chosen.path.empty() &&
                chosen.path.find('*') == std::string::npos)
                written[key(chosen.path)] = chosen.epa
                                                ? expectedEpaFile(before_, beforeVariant_)
                                                : expectedBitmapFile(before_, beforeVariant_);
        std::map<std::string, FileState> now = scan();
        // Now and then a full look as well, which must agree with what the events told.
        if (step_ % 500 == 499) {
            const auto full = scan(true);
            const auto bytesOf = [](const std::map<std::string, FileState>& files) {
                std::map<std::string, Bytes> bytes;
                for (const auto& [name, state] : files)
                    bytes[name] = state.bytes;
                return bytes;
            };
            if (bytesOf(full) != bytesOf(now))
                return "the folder holds changes that no event reported";
        }
        for (const auto& [name, state] : now) {
            if (name.front() == '.')
                return "a temporary file was left: " + name;
            const auto known = model_.find(name);
            const auto write = written.find(name);
            const bool unchanged = known != model_.end() && known->second.bytes == state.bytes;
            if (write != written.end()) {
                if (!validWrittenSize(state.bytes.size()))
                    return name + " was written with " + std::to_string(state.bytes.size()) +
                           " bytes";
                if (!unchanged && state.bytes != write->second)
                    return name + " does not hold the logo's bytes for its variant";
                continue;
            }
            if (unchanged)
                continue;
            if (known != model_.end())
                return name + " changed although nothing wrote it";
            if (!isBackup(name, state.bytes, written))
                return "an unexpected new file: " + name;
        }
        for (const auto& [name, state] : model_)
            if (!now.count(name))
                return name + " vanished";
        if (!fs::is_directory(folder_ / "folder") || !fs::is_empty(folder_ / "folder") ||
            !fs::is_fifo(folder_ / "pipe") || fs::exists(folder_ / "no folder") ||
            !fs::is_symlink(folder_ / "link.epa") || !fs::is_symlink(folder_ / "ahead.epa"))
            return "a folder, the FIFO or a link was changed";
        model_ = std::move(now);

        // The state and the controls.
        // Alt+F5 switches the grid alone; the check box sets both.
        if (action == "grid" && wf_->rasterOff() == c.showRasterChecked)
            return "the grid state differs from its check box";
        if (c.logowerkEnabled && !c.inversEnabled)
            return "the convert button is enabled while the negative option is not";
        if (!c.previewFile.empty() && c.bmpNameAnzeige != io::fileNameOf(c.previewFile))
            return "the preview and its label differ";
        if (c.selectedColour < 0 || c.selectedColour >= PaletteSize)
            return "no palette colour selected";
        if (restarted_) {
            restarted_ = false;
            if (c.backupChecked != stored_.backup || c.language != stored_.language ||
                c.saveChecked != stored_.messages || c.inversChecked != stored_.negative)
                return "the options stored at exit did not come back";
        }
        if (action == "Load EPA" && !dialogs_.calls.empty() &&
            dialogs_.calls.back().kind == DialogCall::OpenFile && !dialogs_.chosen.empty() &&
            !dialogs_.chosen.back().cancelled) {
            // The file chosen last was opened: the logo is its bytes, the name is shown.
            const std::string chosen = dialogs_.chosen.back().path;
            const auto file = model_.find(key(chosen));
            if (!faulty(chosen) && file != model_.end() &&
                (file->second.bytes.size() == 2367 || file->second.bytes.size() == 1602)) {
                Bytes expected = file->second.bytes;
                expected.resize(EpaImageSize, 0);
                if (Bytes(wf_->epaImage().begin(), wf_->epaImage().end()) != expected)
                    return "the opened logo is not the file's bytes";
                if (wf_->currentEpaName() != chosen || c.epaNameAnzeige != io::fileNameOf(chosen) ||
                    !c.sichEpaEnabled || !c.epaToBmpEnabled || wf_->logoModified())
                    return "the state after opening " + chosen + " is wrong";
                if ((wf_->logoVariant() == LogoVariant::Tall) !=
                    (file->second.bytes.size() == 2367))
                    return "the variant does not follow the file's size";
            }
        }
        return {};
    }

    // A numbered copy of a file that can be opened: its name less three letters, a number,
    // and the bytes of the file it names, as it was or as this action wrote it (a save at
    // exit, then the next start opening the file saved).
    bool isBackup(const std::string& name, const Bytes& bytes,
                  const std::map<std::string, Bytes>& written) const {
        for (const std::string& source : sourceNames(folder_)) {
            const auto file = model_.find(key(source));
            const auto write = written.find(key(source));
            if ((file != model_.end() && file->second.bytes == bytes) ||
                (write != written.end() && write->second == bytes))
                for (int n = 0; n < 100; ++n)
                    if (io::fileNameOf(backupName(source, n)) == name)
                        return true;
        }
        return false;
    }

    unsigned seed_;
    fs::path folder_;
    std::mt19937 random_;
    RandomDialogs dialogs_;
    MemorySettings settings_;
    FakeAssociation association_;
    FakePictures pictures_;
    std::unique_ptr<MainWorkflow> wf_;

    int watch_ = -1;
    int step_ = 0;
    std::map<std::string, FileState> model_;
    EpaImage before_{};
    LogoVariant beforeVariant_ = LogoVariant::Tall;
    Language beforeLanguage_ = Language::English;
    struct Stored {
        bool backup;
        Language language;
        bool messages;
        bool negative;
    } stored_{};
    bool restarted_ = false;
};

std::vector<unsigned> seeds() {
    std::vector<unsigned> list;
    if (const char* text = std::getenv("LOGOWERK_RANDOM_SEEDS")) {
        std::istringstream in(text);
        for (unsigned seed; in >> seed;)
            list.push_back(seed);
    }
    if (list.empty())
        list = {1, 2, 3, 4};
    return list;
}

int steps() {
    const char* text = std::getenv("LOGOWERK_RANDOM_STEPS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 10000;
}

class RandomRunTest : public TempFolder, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomRunTest, TenThousandActionsKeepEveryFileWholeAndTheStateConsistent) {
    RandomRun run(GetParam(), dir());
    if (HasFatalFailure())
        return;
    const std::string fault = run.run(steps());
    EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRunTest, ::testing::ValuesIn(seeds()));

} // namespace
} // namespace logowerk::testing
