#pragma once
// Reads an -lh5- stream as the strictest decoders do, so that the tests see faults liblhasa
// lets pass: codes longer than 16 bits, trees that are not complete, tables larger than the
// method's, copies from before the start or from farther back than the packer may reach.

#include <cstdint>
#include <span>
#include <string>

namespace logowerk::bios::test {

struct StrictReading {
    std::string fault;        // empty when the stream keeps every rule
    std::size_t blocks = 0;   // blocks read
    std::size_t unpacked = 0; // bytes the codes stand for
    std::size_t farthest = 0; // the farthest copy's distance
};

// Walks stream's blocks until `size` bytes are accounted for; copies must reach at most
// maxDistance back.
[[nodiscard]] StrictReading readStrictly(std::span<const std::uint8_t> stream, std::size_t size,
                                         std::size_t maxDistance);

} // namespace logowerk::bios::test
