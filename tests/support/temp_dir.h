#pragma once
// A temporary folder of a test's own and the few file helpers the tests use inside it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace logowerk::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder (TMPDIR, else /tmp), removed with
// everything in it. Throws when it cannot be made, so that no test goes on without it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "logowerk-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored; // a test that failed half-way may leave odd files
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
};

// Writes bytes as the whole file; throws when that fails, so that no test goes on without its
// fixture.
inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

// The whole file; empty when it cannot be read.
inline Bytes readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether anything stands at path, a dangling link included.
inline bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

inline Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// count bytes of a pattern varied by seed.
inline Bytes patternBytes(std::size_t count, unsigned seed = 1) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

// The permission bits of path itself (not of what a link points at); 0 when it is missing.
inline unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A chain of symbolic links in folder: "link0" points at "link1" and so on, the last at target.
// Returns the path of link0.
inline std::string makeLinkChain(const std::filesystem::path& folder, int links,
                                 const std::string& target) {
    for (int i = 0; i < links; ++i)
        std::filesystem::create_symlink(i + 1 == links ? target : "link" + std::to_string(i + 1),
                                        folder / ("link" + std::to_string(i)));
    return (folder / "link0").string();
}

} // namespace logowerk::testing
