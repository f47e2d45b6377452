#pragma once
// Building BIOS images for the tests: packed modules made with jlha (fixtures/make-fixtures.sh),
// stored modules made here, filler between them; temporary folders from the shared support.

#include "awbm_pictures.h"
#include "bios/slot_kind.h"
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

// A system BIOS module: stored bytes of the given length, type 0x50000000, with named (the
// text that names a generation, e.g. "Award Modular BIOS v6.00PG") written in from byte 256.
std::vector<std::uint8_t> systemBiosModule(std::size_t length = 40000,
                                           std::string_view named = {});

// What follows the system BIOS's 00: its sum byte (4.51PG), a byte that is not its sum (the
// 128 KiB 6.00PG builds), or the next module right away.
enum class SystemBiosTail { Sum, OtherByte, None };

// An Award BIOS image as boards have them. chainA from 0, each module followed by 00 (the last
// one's left out with lastZero false), the system BIOS's 00 by systemBiosTail; 0xFF up to
// roomEnd, then code up to the decompression block D (its text, code, its sum byte at the end
// of its 4 KiB block) and code to the end. 256 KiB with chainB: chainB at 0x20000 (the system
// BIOS first), 0xFF, code from the 4 KiB block before D's. wholeImageSum sets 0x37FFE to the sum
// of the bytes before it. Defaults: 128 KiB roomEnd 0x1A000 and D 0x1B000; 256 KiB D 0x37000
// and roomEnd 0x20000 with chainB, 0x1000 before D's block without.
struct AwardImage {
    std::vector<std::vector<std::uint8_t>> chainA;
    std::vector<std::vector<std::uint8_t>> chainB;
    std::size_t size = 0x20000;
    std::size_t roomEnd = 0;            // 0: the default above
    std::size_t decompressionBlock = 0; // 0: the default above
    bool wholeImageSum = false;
    SystemBiosTail systemBiosTail = SystemBiosTail::Sum;
    bool lastZero = true;
    std::vector<std::uint8_t> build() const;
};

// The layouts of the images seen, around the given modules of the chain at 0 (the logo chain):
// 128 KiB 4.51PG (the system BIOS first, its sum byte), 128 KiB 6.00PG (D at 0x1C400, the
// byte after the system BIOS's 00 not its sum, the last module without 00), 256 KiB one chain
// across 0x20000 (a system BIOS of 140000 bytes first, 0x37FFE, D at 0x37400), and two chains
// (the system BIOS alone at 0x20000) with D and 0x37FFE as given.
AwardImage award451(std::vector<std::vector<std::uint8_t>> others);
AwardImage award600Small(std::vector<std::vector<std::uint8_t>> others);
AwardImage award600OneChain(std::vector<std::vector<std::uint8_t>> others);
AwardImage twoChains(std::vector<std::vector<std::uint8_t>> chainA, std::size_t block,
                     bool wholeImageSum);

using logowerk::testing::awbmPicture;

// A -lh5- module of the given type and name holding content.
std::vector<std::uint8_t> slotModule(std::uint32_t type, std::string_view name,
                                     std::span<const std::uint8_t> content);

// What the module of the slot of kind holds, unpacked (empty when there is none), the room
// readSlots gives the slot, and the packed size of its module (0 when there is none). Here,
// apart from image_slots.h, for tests whose toolkit's keyword macros would not let it in.
std::vector<std::uint8_t> slotContent(std::span<const std::uint8_t> image, SlotKind kind);
std::size_t slotRoomOf(std::span<const std::uint8_t> image, SlotKind kind);
std::uint32_t slotPackedSize(std::span<const std::uint8_t> image, SlotKind kind);

// The 8-bit sum of bytes [begin, end) of image.
std::uint8_t byteSum(std::span<const std::uint8_t> image, std::size_t begin, std::size_t end);

using logowerk::testing::exists;
using logowerk::testing::readBytes;
using logowerk::testing::TempDir;
using logowerk::testing::writeBytes;

// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::string& path);

} // namespace logowerk::bios::test
