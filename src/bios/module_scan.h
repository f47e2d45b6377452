#pragma once
// Looking through a BIOS image for the LHA headers of its modules.

#include "bios/lha_header.h"

#include <optional>

namespace logowerk::bios {

// The first sound header (see parseLhaHeader) at offset from or after it; header-like bytes
// that fail the header's checks are passed over. nullopt when there is none.
std::optional<LhaHeader> findHeader(std::span<const std::uint8_t> image, std::size_t from);

} // namespace logowerk::bios
