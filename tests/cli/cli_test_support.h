#pragma once
// Temporary folders, files and the layouts the tests compute on their own.

#include <cstdint>
#include <string>
#include <vector>

namespace logowerk::cli::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void writeBytes(const std::string& path, const Bytes& bytes);
Bytes readBytes(const std::string& path); // empty when the file cannot be read
bool exists(const std::string& path);

// The 62 header bytes of a tall bitmap as a byte list, and the short one's from it.
Bytes expectedBmpHeader(bool tall);

// The 70 bytes that close every logo.
Bytes expectedTrailer();

} // namespace logowerk::cli::test
