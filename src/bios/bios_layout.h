#pragma once
// The layout of an Award BIOS image as this tool finds it: the module chain walked from offset
// 0 (and a second one at 0x20000 where one starts there), the free space after it, the
// decompression block, and the sums of board_sums.h that hold. When the walk finds something it
// does not understand, the problem says what and where, so that a refusal can name it.

#include "bios/board_sums.h"
#include "bios/lha_header.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk::bios {

// The time-stamp field (header offset 15) tells the BIOS what a module is.
inline constexpr std::uint32_t LogoSlotType = 0x40020000;
inline constexpr std::uint32_t FullScreenType = 0x40000000; // a picture drawn over the screen
inline constexpr std::uint32_t SystemBiosType = 0x50000000;

// The two image sizes whose layouts are known.
inline constexpr std::size_t SmallImageSize = 0x20000; // 128 KiB
inline constexpr std::size_t LargeImageSize = 0x40000; // 256 KiB
// Where a 256 KiB image's second chain starts, when its first ends before.
inline constexpr std::size_t SecondChainStart = 0x20000;

struct ChainModule {
    LhaHeader header;
    std::uint32_t type = 0; // the header's time-stamp field
    std::size_t end = 0;    // one past the bytes that follow the module: its 00 (which the last
                            // module of some chains lacks) and, after the system BIOS, the byte
                            // after that 00 when there is one
};

struct ModuleChain {
    std::size_t start = 0; // the first header
    std::vector<ChainModule> modules;
    std::size_t end = 0;   // one past the last module's trailing bytes; 0xFF from here on
    std::size_t limit = 0; // one past that run of 0xFF: the chain may grow up to here
};

struct BiosLayout {
    ModuleChain logoChain;                  // the chain at 0, which holds or gets the logo
    std::optional<ModuleChain> systemChain; // 256 KiB: a second chain at 0x20000
    std::size_t decompressionBlock = 0;     // D: where its text starts
    // The sums that hold in this image, in the order they must be written after a change
    // (a later one may cover the byte of an earlier one).
    std::vector<ByteSum> sums;
};

// Why an image's layout is not one this tool can change.
enum class LayoutFault {
    None,
    UnknownSize,          // size is neither 128 nor 256 KiB
    NoModuleAtStart,      // no module header at offset 0: byte
    NotAModule,           // where module `module`'s chain goes on, at `at`, byte begins neither
                          // a sound module nor the free space (0xFF)
    WrongHeaderSum,       // where the chain goes on after `module` (none: at offset 0), at `at`,
                          // a header whose header sum `byte` does not hold: the board skips it
    RunsPastEnd,          // module `module` runs past the end of the image
    NotLevel1,            // module `module` has no level-1 header (its level in byte)
    NotArchived,          // module `module` lacks the attribute 0x20 (its value in byte)
    NoZeroAfter,          // module `module` is followed by byte at `at`, not 00
    NoFreeSpace,          // the chain runs to the end of the image without a 0xFF after it
    SystemBiosNotFirst,   // module `module` is a system BIOS but not the first of its chain
    SecondSystemBios,     // module `module` is a second system BIOS
    NoSystemBios,         // no module of the system BIOS's type
    NoDecompressionBlock, // no "= Award Decompression Bios =" after the chains
    SumInsideModule,      // the sum `sum`, which holds, has its byte at `at` inside `module`
    SlotTwice,            // two modules of the slot's type: `module` and the one at `at`
    SlotInSecondChain,    // the slot's module `module` is in the chain at 0x20000
};

// A module as a message names it.
struct ModuleMention {
    std::string storedName;
    std::size_t offset = 0;
};

struct LayoutProblem {
    LayoutFault fault = LayoutFault::None;
    std::size_t size = 0;                      // the image's size
    std::size_t at = 0;                        // the offset the fault is at
    std::uint8_t byte = 0;                     // the byte found there, where the fault is about one
    ModuleMention module;                      // the module concerned, where the fault is about one
    SumKind sum = SumKind::DecompressionBlock; // SumInsideModule: which sum
    std::uint32_t slotType = 0;                // SlotTwice, SlotInSecondChain: the slot's type
};

// Either a layout or the problem that stopped the reading.
struct LayoutReading {
    std::optional<BiosLayout> layout;
    LayoutProblem problem; // fault None when layout is set
};

// The time-stamp field of the module whose sound header is header.
[[nodiscard]] std::uint32_t moduleType(std::span<const std::uint8_t> image,
                                       const LhaHeader& header);

// Reads the layout of a 128 or 256 KiB image: the chain from 0, module after module (sound
// level-1 headers with the attribute 0x20, each followed by 00, the system BIOS by 00 and, where
// the next module does not start right there, one byte more), up to the first 0xFF where a
// header would start (the last module's 00 may be missing); in a 256 KiB image whose chain ends
// before 0x20000, a second chain at 0x20000 when a module starts there. Exactly one system BIOS,
// the first of its chain. D is the first text of the decompression block after the chains whose sum
// holds, or the first such text. Each sum of board_sums.h that holds is kept; a sum byte inside a
// module is a problem, and the free space ends before any sum byte. Never throws on any bytes; the
// work is linear in the image's size.
[[nodiscard]] LayoutReading examineLayout(std::span<const std::uint8_t> image);

// examineLayout's layout alone: nullopt for an image it has a problem with.
[[nodiscard]] std::optional<BiosLayout> readLayout(std::span<const std::uint8_t> image);

// The module of layout whose chain holds it at offset, or nullptr.
[[nodiscard]] const ChainModule* chainModuleAt(const BiosLayout& layout, std::size_t offset);

} // namespace logowerk::bios
