#pragma once
// A test fixture with a fresh folder of its own, and a small disk that fills up.

#include "temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <vector>

namespace logowerk::testing {

namespace fs = std::filesystem;

// A test with a temporary folder of its own (a TempDir), made before the test and removed
// after it.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.emplace();
        dir_ = folder_->path();
    }
    void TearDown() override {
        if (!mounted_.empty())
            ::umount2(mounted_.c_str(), MNT_DETACH);
        folder_.reset();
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
    std::optional<TempDir> folder_;
    fs::path dir_;
    fs::path mounted_;
};

} // namespace logowerk::testing
