#pragma once
// A fresh folder per test, removed with everything in it at the end, and small file helpers.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

namespace logowerk::testing {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes patternBytes(std::size_t count, unsigned seed = 1) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

inline void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned modeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A chain of symbolic links in folder: "link0" points at "link1" and so on, the last at target.
// Returns the path of link0.
inline std::string makeLinkChain(const fs::path& folder, int links, const std::string& target) {
    for (int i = 0; i < links; ++i)
        fs::create_symlink(i + 1 == links ? target : "link" + std::to_string(i + 1),
                           folder / ("link" + std::to_string(i)));
    return (folder / "link0").string();
}

class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && *base ? base : "/tmp") + "/logowerk-io-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!mounted_.empty())
            ::umount2(mounted_.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    const fs::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Names in a folder, so that a test can see that nothing was left behind.
    static std::set<std::string> entries(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Mounts a tmpfs of the given size at a new folder in the test folder; empty when the
    // system does not let this process mount (not root, or no mount namespace rights).
    fs::path mountTinyDisk(const std::string& size) {
        const fs::path point = dir_ / "disk";
        fs::create_directory(point);
        const std::string options = "size=" + size;
        if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return {};
        mounted_ = point;
        return point;
    }

    // Fills the mounted disk until a write fails for lack of space.
    static void fillDisk(const fs::path& disk) {
        std::ofstream out(disk / "filler", std::ios::binary);
        const std::vector<char> block(512, 'x');
        for (int i = 0; i < 1 << 16 && out.good(); ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.close();
        // Take up single bytes that were left in a partly filled block as well.
        std::ofstream tail(disk / "filler", std::ios::binary | std::ios::app);
        for (int i = 0; i < 1 << 12 && tail.good(); ++i)
            tail.put('x').flush();
    }

  private:
    fs::path dir_;
    fs::path mounted_;
};

} // namespace logowerk::testing
