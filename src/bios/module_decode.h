#pragma once
// Unpacking one module with liblhasa and checking it against its header.

#include "bios/lha_header.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace logowerk::bios {

enum class ModuleCondition {
    Intact,      // unpacked to the header's length and CRC
    CrcMismatch, // unpacked bytes disagree with the header's CRC
    WrongLength, // the packed data gave more or fewer bytes than the header says
    Truncated,   // the image ends before the module does
    Unreadable,  // the unpacker refused the header
    NotChecked,  // left packed to bound the work on an image of many large modules
};

struct DecodedModule {
    ModuleCondition condition = ModuleCondition::Unreadable;
    std::vector<std::uint8_t> bytes; // the unpacked bytes when asked for and intact
};

// What liblhasa's decoder made of one packed stream.
struct UnpackedStream {
    std::size_t length = 0;          // the bytes it gave, at most one more than expected
    std::uint16_t crc = 0;           // their CRC-16
    std::vector<std::uint8_t> bytes; // with keepBytes: those bytes
};

// Unpacks packed, a stream of method (e.g. "-lh5-"), asking for one byte more than expected so
// that a stream which holds more shows. nullopt when the decoder refuses the method or the
// stream. keepBytes: keep the unpacked bytes; otherwise only their length and CRC are kept.
[[nodiscard]] std::optional<UnpackedStream> unpackStream(std::string_view method,
                                                         std::span<const std::uint8_t> packed,
                                                         std::size_t expected, bool keepBytes);

// Unpacks the module of header, reading no byte outside [header.offset, header.endOffset),
// and checks length and CRC. A truncated header is not unpacked. keepBytes: return the
// unpacked bytes of an intact module; otherwise they are only checked.
DecodedModule decodeModule(std::span<const std::uint8_t> image, const LhaHeader& header,
                           bool keepBytes);

} // namespace logowerk::bios
