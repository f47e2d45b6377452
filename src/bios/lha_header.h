#pragma once
// One LHA file header (levels 0 and 1) as Award BIOS images store their modules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace logowerk::bios {

// The largest module and the largest image the tool accepts: far above any Award BIOS.
inline constexpr std::size_t MaxImageSize = 16U * 1024U * 1024U;

struct LhaHeader {
    std::size_t offset = 0;       // first byte of the header in the image
    int level = 0;                // 0 or 1
    std::string method;           // the five characters, e.g. "-lh5-"
    std::string storedName;       // the name bytes as stored, unconverted
    std::uint32_t packedSize = 0; // bytes of packed data, extended headers not counted
    std::uint32_t unpackedSize = 0;
    std::uint16_t crc = 0;      // CRC-16 of the unpacked bytes
    std::size_t dataOffset = 0; // first byte of the packed data
    std::size_t endOffset = 0;  // one past the module's last byte; may lie past the image
    bool truncated = false;     // the image ends before endOffset
};

// Whether method names a method this tool can unpack: -lh0-, -lh1-, -lh4- to -lh7-,
// -lzs-, -lz4-, -lz5-.
bool isKnownMethod(std::string_view method);

// Whether method stores the bytes unpacked (-lh0-, -lz4-).
bool isStoredMethod(std::string_view method);

// The header at offset when the bytes there are a sound level-0 or level-1 header: its
// base header lies inside the image, its checksum (sum of the bytes after the first two,
// modulo 256) matches, the method is known, the name is 1 or more bytes and fits the header
// size, the packed size is no larger than the image, the unpacked size is at most
// MaxImageSize, a stored method has equal sizes, and a level-1 list of at most 16 extended
// headers fits the packed size. A header that passes but whose module runs past the end of the
// image comes back with truncated set. Anything else is not a header: nullopt.
std::optional<LhaHeader> parseLhaHeader(std::span<const std::uint8_t> image, std::size_t offset);

// Whether the bytes at offset would be a sound header (as parseLhaHeader takes it) but for their
// header sum, byte 1: a module the board skips.
[[nodiscard]] bool hasWrongHeaderSum(std::span<const std::uint8_t> image, std::size_t offset);

} // namespace logowerk::bios
