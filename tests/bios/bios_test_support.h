#pragma once
// Building BIOS images for the tests: packed modules made with jlha (see fixtures/README.md),
// stored modules made here, filler between them; temporary folders from the shared support.

#include "temp_dir.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk::bios::test {

// The fixture archives, byte for byte; each is one header, its packed data and the
// archive's end byte 0.
extern const std::vector<std::uint8_t> tall_logo_lzh;  // AWARDEPA.BIN, level 1, -lh5-
extern const std::vector<std::uint8_t> short_logo_lzh; // awardepa.epa, level 0, -lh5-
extern const std::vector<std::uint8_t> option_rom_lzh; // OPTION.ROM, level 1, -lh5-

// The files inside the fixtures, rebuilt from the formulas in fixtures/make-fixtures.sh.
std::vector<std::uint8_t> epaPattern(std::size_t size, std::uint8_t rows);
std::vector<std::uint8_t> optionRomPattern();

// A module as Award images store them: a level-0 or level-1 header without extended headers
// (level 1: system byte ' ', next size 0) followed by the packed bytes.
std::vector<std::uint8_t> lhaModule(std::string_view method, std::string_view name,
                                    std::span<const std::uint8_t> packed,
                                    std::uint32_t unpackedSize, std::uint16_t crc, int level = 1);

// A -lh0- module holding content, with its true CRC.
std::vector<std::uint8_t> storedModule(std::string_view name, std::span<const std::uint8_t> content,
                                       int level = 1);

// Recomputes the header checksum of the module at the start of bytes after an edit.
void fixChecksum(std::span<std::uint8_t> module);

// An image put together piece by piece; filler bytes stand for unrelated code.
class ImageBuilder {
  public:
    ImageBuilder& filler(std::size_t count);
    // Appends a module and remembers its offset.
    ImageBuilder& module(std::span<const std::uint8_t> bytes);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::vector<std::size_t>& offsets() const { return offsets_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> offsets_;
};

using logowerk::test::exists;
using logowerk::test::readBytes;
using logowerk::test::TempDir;
using logowerk::test::writeBytes;

// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::string& path);

} // namespace logowerk::bios::test
