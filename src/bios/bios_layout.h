#pragma once
// The layouts of Award BIOS images whose module chain this tool can rewrite: where the chains
// lie, how far each may grow, where the decompression block is and which sums the board checks.

#include "bios/lha_header.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace logowerk::bios {

// The time-stamp field (header offset 15) tells the BIOS what a module is.
inline constexpr std::uint32_t LogoSlotType = 0x40020000;
inline constexpr std::uint32_t FullScreenType = 0x40000000; // a picture drawn over the screen
inline constexpr std::uint32_t SystemBiosType = 0x50000000;

// The two image sizes whose layouts are known.
inline constexpr std::size_t SmallImageSize = 0x20000; // 128 KiB: one chain, system BIOS first
inline constexpr std::size_t LargeImageSize = 0x40000; // 256 KiB: chain A at 0, chain B here
inline constexpr std::size_t SecondChainStart = 0x20000;

struct ChainModule {
    LhaHeader header;
    std::uint32_t type = 0; // the header's time-stamp field
    std::size_t end = 0;    // one past the bytes that follow the module: its 00 and, after the
                            // system BIOS, its sum byte
};

struct ModuleChain {
    std::size_t start = 0; // the first header
    std::vector<ChainModule> modules;
    std::size_t end = 0;   // one past the last module's trailing bytes; 0xFF from here on
    std::size_t limit = 0; // one past that run of 0xFF: the chain may grow up to here
};

// A byte that holds the 8-bit sum of the bytes [begin, end).
struct ByteSum {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t at = 0;
};

struct BiosLayout {
    ModuleChain logoChain;                  // the chain at 0, which holds or gets the logo
    std::optional<ModuleChain> systemChain; // 256 KiB: the chain at 0x20000
    std::size_t decompressionBlock = 0;     // the 4 KiB block that starts with its text
    // The sums that hold in this image, in the order they must be written after a change
    // (a later one may cover the byte of an earlier one).
    std::vector<ByteSum> sums;
};

// The time-stamp field of the module whose sound header is header.
[[nodiscard]] std::uint32_t moduleType(std::span<const std::uint8_t> image,
                                       const LhaHeader& header);

// The layout of image when it is one this tool understands: 128 KiB with one chain at 0 that
// starts with the system BIOS, or 256 KiB with chain A at 0 (no system BIOS) and chain B at
// 0x20000 that starts with it; every module a sound level-1 header, each followed by 00 (the
// system BIOS by 00 and its sum byte), each chain ended by 0xFF; the decompression block found
// by its text on a 4 KiB boundary after the chains. nullopt for anything else.
[[nodiscard]] std::optional<BiosLayout> readLayout(std::span<const std::uint8_t> image);

// Whether the byte at sum.at holds the sum of its range.
[[nodiscard]] bool sumHolds(std::span<const std::uint8_t> image, const ByteSum& sum);

// Sets the byte at sum.at to the sum of its range.
void writeSum(std::span<std::uint8_t> image, const ByteSum& sum);

} // namespace logowerk::bios
