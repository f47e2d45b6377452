#pragma once
// The 8-bit sums that the boards of Award BIOS images check at power-on. Each sum has one rule
// here: where its range and its byte lie in an image. A layout keeps the sums that hold in the
// image as it came, and a changed image must have each of them written again, in this order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace logowerk::bios {

enum class SumKind {
    SystemBios,         // the system BIOS module's bytes and its 00, into the byte after them
    WholeImage,         // 256 KiB: bytes 0x00000 to 0x37FFD, into 0x37FFE
    DecompressionBlock, // D to the second-last byte of D's 4 KiB block, into its last byte
};

// A byte that holds the 8-bit sum of the bytes [begin, end).
struct ByteSum {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t at = 0;
    SumKind kind = SumKind::DecompressionBlock;
};

// Where the sums of an image would lie.
struct SumPlaces {
    std::size_t imageSize = 0;
    // The system BIOS module: its first header byte and one past the 00 after it.
    std::optional<std::size_t> systemBiosBegin;
    std::size_t systemBiosEnd = 0;
    std::size_t decompressionBlock = 0; // D
};

// Each sum the images seen may have at places, in the order they must be written: a later one
// may cover the byte of an earlier one (D's block holds 0x37FFE). Sums whose byte would lie
// outside the image are left out.
[[nodiscard]] std::vector<ByteSum> possibleSums(const SumPlaces& places);

// The last byte of the 4 KiB block that offset lies in: D's sum byte.
[[nodiscard]] constexpr std::size_t blockSumAt(std::size_t offset) {
    return offset | 0xFFF;
}

// Whether the byte at sum.at holds the sum of its range; false when it lies outside image.
[[nodiscard]] bool sumHolds(std::span<const std::uint8_t> image, const ByteSum& sum);

// Sets the byte at sum.at to the sum of its range.
void writeSum(std::span<std::uint8_t> image, const ByteSum& sum);

} // namespace logowerk::bios
