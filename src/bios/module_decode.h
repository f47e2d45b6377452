#pragma once
// Unpacking one module with liblhasa and checking it against its header.

#include "bios/lha_header.h"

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

// Unpacks the module of header, reading no byte outside [header.offset, header.endOffset),
// and checks length and CRC. A truncated header is not unpacked. keepBytes: return the
// unpacked bytes of an intact module; otherwise they are only checked.
DecodedModule decodeModule(std::span<const std::uint8_t> image, const LhaHeader& header,
                           bool keepBytes);

} // namespace logowerk::bios
