#include "cli_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace logowerk::cli::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "logowerk-cli-test-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored; // a test that failed half-way may leave odd files; remove what can be
    std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

Bytes readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

Bytes expectedBmpHeader(bool tall) {
    Bytes header{66, 77,  22, 10, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,   40, 0, 0,   0,   136, 0,  0,
                 0,  126, 0,  0,  0, 1, 0, 1, 0, 0, 0,  0, 0, 216, 9,  0, 0,   18,  11,  0,  0,
                 18, 11,  0,  0,  2, 0, 0, 0, 2, 0, 0,  0, 0, 0,   0,  0, 255, 255, 255, 255};
    if (!tall) {
        header[2] = 206;
        header[3] = 6;
        header[22] = 84;
        header[34] = 144;
        header[35] = 6;
    }
    return header;
}

Bytes expectedTrailer() {
    return {0x07, 0x1F, 0x1F, 0x3F, 0x3F, 0x7F, 0x7F, 0x7F, 0x3F, 0x3F, 0x1F, 0x1F, 0x07, 0x00,
            0x80, 0xE0, 0xE0, 0xF0, 0xF0, 0xF8, 0xF8, 0xF8, 0xF0, 0xF0, 0xE0, 0xE0, 0x80, 0x00,
            0x00, 0x0E, 0x1D, 0x3D, 0x7B, 0xFB, 0x07, 0x07, 0x0F, 0x0F, 0x1E, 0x18, 0x20, 0x00,
            0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xC7, 0x03, 0x03, 0x03, 0x01, 0x00,
            0x00, 0xE0, 0xE0, 0xE0, 0xC0, 0xC0, 0xC0, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00};
}

} // namespace logowerk::cli::test
