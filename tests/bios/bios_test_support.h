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

// module with its time-stamp field, the module's type for the BIOS, set to type.
std::vector<std::uint8_t> typedModule(std::vector<std::uint8_t> module, std::uint32_t type);

// The packed data of a fixture archive: its -lh5- stream alone.
std::vector<std::uint8_t> fixtureStream(const std::vector<std::uint8_t>& archive);

// A level-1 logo module as the images hold them, around a fixture archive's stream, typed for
// the logo slot.
std::vector<std::uint8_t> logoModule(const std::vector<std::uint8_t>& archive);

// A system BIOS module: stored bytes of the given length, type 0x50000000.
std::vector<std::uint8_t> systemBiosModule(std::size_t length = 40000);

// An Award BIOS image as boards have them. 128 KiB: chainA from 0, its first module the system
// BIOS (followed by 00 and its sum byte), the others by 00; 0xFF up to roomEnd, then code up to
// the decompression block (its text, code, its sum byte) and code to the end. 256 KiB: chainA
// at 0 with 0xFF up to roomEnd (default 0x20000), chainB at 0x20000 (the system BIOS first),
// 0xFF, code from 0x1000 before the decompression block; wholeImageSum sets 0x37FFE to the sum
// of the bytes before it.
struct AwardImage {
    std::vector<std::vector<std::uint8_t>> chainA;
    std::vector<std::vector<std::uint8_t>> chainB;
    std::size_t size = 0x20000;
    std::size_t roomEnd = 0;            // 0: 0x1A000 for 128 KiB, 0x20000 for 256 KiB
    std::size_t decompressionBlock = 0; // 0: 0x1B000 for 128 KiB, 0x37000 for 256 KiB
    bool wholeImageSum = false;
    std::vector<std::uint8_t> build() const;
};

// The 8-bit sum of bytes [begin, end) of image.
std::uint8_t byteSum(std::span<const std::uint8_t> image, std::size_t begin, std::size_t end);

using logowerk::test::exists;
using logowerk::test::readBytes;
using logowerk::test::TempDir;
using logowerk::test::writeBytes;

// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::string& path);

} // namespace logowerk::bios::test
