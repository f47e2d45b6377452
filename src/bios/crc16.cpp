/*
 * Computes a CRC-16 one byte at a time through a 256-entry table built at compile time.
 */
#include "bios/crc16.h"

#include <array>

namespace logowerk::bios {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        // Entry 128 shifts down to 1 in seven steps; the eighth gives 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1U) != 0 ? (value >> 1) ^ 0xA001U : value >> 1;
        table[i] = static_cast<std::uint16_t>(value);
    }
    return table;
}

constexpr auto Table = makeTable();

} // namespace

std::uint16_t crc16(std::uint16_t crc, std::span<const std::uint8_t> bytes) {
    // Empty input returns crc unchanged.
    for (const std::uint8_t byte : bytes)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ Table[(crc ^ byte) & 0xFFU]);
    return crc;
}

} // namespace logowerk::bios
