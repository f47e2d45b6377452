#pragma once
// Packing bytes as an LHA -lh5- stream, and checking a stream against the bytes it must give.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace logowerk::bios {

// Packs data as one -lh5- stream. Never fails; the empty input gives an empty stream.
// Positions are counted in 32 bits: data must stay below 4 GiB (images are at most 16 MiB).
[[nodiscard]] std::vector<std::uint8_t> packLh5(std::span<const std::uint8_t> data);

// Unpacks stream with liblhasa's -lh5- decoder and reports whether it gives back exactly
// `original` (same length, same bytes, same CRC-16). Never throws on any bytes.
[[nodiscard]] bool lh5StreamUnpacksTo(std::span<const std::uint8_t> stream,
                                      std::span<const std::uint8_t> original);

// packLh5, then lh5StreamUnpacksTo: the stream, or nothing when it would not give data back.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
packLh5Verified(std::span<const std::uint8_t> data);

} // namespace logowerk::bios
