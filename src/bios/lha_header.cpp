#include "bios/lha_header.h"

#include <array>

namespace logowerk::bios {
namespace {

// Offsets inside a level-0 or level-1 base header.
constexpr std::size_t SizeAt = 0;     // header bytes after the first two
constexpr std::size_t ChecksumAt = 1; // sum of those bytes modulo 256
constexpr std::size_t MethodAt = 2;
constexpr std::size_t MethodLength = 5;
constexpr std::size_t PackedAt = 7; // level 1: packed data plus extended headers
constexpr std::size_t UnpackedAt = 11;
constexpr std::size_t LevelAt = 20;
constexpr std::size_t NameLengthAt = 21;
constexpr std::size_t NameAt = 22;
// The least header size (bytes after the first two) without the name: the name is followed
// by the CRC (2 bytes); level 1 adds the system byte and the size of the first extended
// header (2 bytes), which always closes its base header.
constexpr std::size_t Level0Fixed = NameAt + 2 - 2;
constexpr std::size_t Level1Fixed = NameAt + 2 + 1 + 2 - 2;
// An extended header holds at least its type byte and the size of the next one.
constexpr std::size_t MinExtendedHeader = 3;
// Real headers carry a few extended headers (name, folder, attributes); a longer list is no
// header, so that a scan that tries every offset follows each list only this far.
constexpr int MaxExtendedHeaders = 16;

constexpr std::array<std::string_view, 9> KnownMethods{"-lh0-", "-lh1-", "-lh4-", "-lh5-", "-lh6-",
                                                       "-lh7-", "-lzs-", "-lz4-", "-lz5-"};

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Whether the header sum (byte 1) of the header that begins bytes holds for its headerSize
// bytes after the first two, all of which bytes holds.
bool headerSumHolds(std::span<const std::uint8_t> bytes, std::size_t headerSize) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < headerSize + 2; ++i)
        sum += bytes[i];
    return (sum & 0xFFU) == bytes[ChecksumAt];
}

enum class HeaderSum { Checked, Ignored };

// parseLhaHeader, with the header sum checked or, to tell a header whose sum alone is wrong,
// ignored.
std::optional<LhaHeader> parseHeader(std::span<const std::uint8_t> image, std::size_t offset,
                                     HeaderSum sum) {
    if (offset >= image.size() || image.size() - offset < NameAt)
        return std::nullopt;
    const auto bytes = image.subspan(offset);
    const std::string_view method(reinterpret_cast<const char*>(bytes.data() + MethodAt),
                                  MethodLength);
    if (!isKnownMethod(method))
        return std::nullopt;
    const int level = bytes[LevelAt];
    if (level != 0 && level != 1)
        return std::nullopt;

    const std::size_t headerSize = bytes[SizeAt];
    const std::size_t nameLength = bytes[NameLengthAt];
    const std::size_t fixed = level == 0 ? Level0Fixed : Level1Fixed;
    if (nameLength == 0 || headerSize < fixed + nameLength || bytes.size() < headerSize + 2)
        return std::nullopt;
    if (sum == HeaderSum::Checked && !headerSumHolds(bytes, headerSize))
        return std::nullopt;

    LhaHeader header;
    header.offset = offset;
    header.level = level;
    header.method = std::string(method);
    header.storedName.assign(reinterpret_cast<const char*>(bytes.data() + NameAt), nameLength);
    header.unpackedSize = le32(bytes, UnpackedAt);
    header.crc = le16(bytes, NameAt + nameLength);
    const std::uint32_t packedField = le32(bytes, PackedAt);
    if (packedField > image.size() || header.unpackedSize > MaxImageSize)
        return std::nullopt;

    // Level 1 counts its extended headers into the packed size; they lie before the data.
    std::size_t extended = 0;
    const std::size_t baseEnd = headerSize + 2;
    if (level == 1) {
        std::size_t next = le16(bytes, headerSize);
        std::size_t at = baseEnd;
        for (int count = 0; next != 0; ++count) {
            if (count == MaxExtendedHeaders || next < MinExtendedHeader ||
                extended + next > packedField)
                return std::nullopt;
            if (bytes.size() < at + next) {
                // The image ends inside the header chain: the module cannot be whole.
                header.truncated = true;
                break;
            }
            extended += next;
            at += next;
            next = le16(bytes, at - 2);
        }
    }
    header.packedSize = static_cast<std::uint32_t>(packedField - extended);
    if (isStoredMethod(header.method) && !header.truncated &&
        header.packedSize != header.unpackedSize)
        return std::nullopt;
    header.dataOffset = offset + baseEnd + extended;
    header.endOffset = offset + baseEnd + packedField;
    if (header.endOffset > image.size())
        header.truncated = true;
    return header;
}

} // namespace

bool isKnownMethod(std::string_view method) {
    for (const auto known : KnownMethods) {
        if (method == known)
            return true;
    }
    return false;
}

bool isStoredMethod(std::string_view method) {
    return method == "-lh0-" || method == "-lz4-";
}

std::optional<LhaHeader> parseLhaHeader(std::span<const std::uint8_t> image, std::size_t offset) {
    return parseHeader(image, offset, HeaderSum::Checked);
}

bool hasWrongHeaderSum(std::span<const std::uint8_t> image, std::size_t offset) {
    const auto header = parseHeader(image, offset, HeaderSum::Ignored);
    return header && !headerSumHolds(image.subspan(offset), image[offset + SizeAt]);
}

} // namespace logowerk::bios
