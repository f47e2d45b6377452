#pragma once
// The prefix codes of an -lh5- block: code lengths from symbol counts, and the codes from them.

#include <cstdint>
#include <span>
#include <vector>

namespace logowerk::bios {

// The code lengths that make the sum of count * length smallest with no length above
// maxLength (package-merge). Unused symbols get 0. With fewer than two used symbols every
// length is 0: the block then names its one symbol instead of a tree.
[[nodiscard]] std::vector<std::uint8_t> limitedCodeLengths(std::span<const std::uint32_t> counts,
                                                           int maxLength);

// The canonical codes for lengths, as LHA decoders build them: shorter codes first, and
// among codes of one length the smaller symbol first. Lengths must form a complete code.
[[nodiscard]] std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths);

} // namespace logowerk::bios
