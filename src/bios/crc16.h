#pragma once
// The CRC-16 that LHA archives keep of every file's original bytes.

#include <cstdint>
#include <span>

namespace logowerk::bios {

// Continues the CRC-16 (polynomial 0x8005, bit-reversed, initial value 0) from crc over bytes.
// crc16(0, whole file) is the value an LHA header stores.
std::uint16_t crc16(std::uint16_t crc, std::span<const std::uint8_t> bytes);

} // namespace logowerk::bios
