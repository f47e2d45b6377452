#pragma once
// Walking a BIOS image for the LHA headers of its modules.

#include "bios/lha_header.h"

#include <vector>

namespace logowerk::bios {

// Every module header in the image, in order of offset. The walk tries each offset; where a
// sound header is found it goes on after that module's packed data, and it stops after a
// truncated one. Header-like bytes that fail the header's checks are passed over.
std::vector<LhaHeader> scanModules(std::span<const std::uint8_t> image);

} // namespace logowerk::bios
