#include "bios/board_sums.h"

#include <numeric>

namespace logowerk::bios {
namespace {

// The bytes 0x00000 to 0x37FFD of some 256 KiB boot blocks, chain A and the logo with them.
constexpr std::size_t WholeImageSumAt = 0x37FFE;
constexpr std::size_t WholeImageSize = 0x40000;

std::optional<ByteSum> systemBiosSum(const SumPlaces& places) {
    if (!places.systemBiosBegin)
        return std::nullopt;
    return ByteSum{*places.systemBiosBegin, places.systemBiosEnd, places.systemBiosEnd,
                   SumKind::SystemBios};
}

std::optional<ByteSum> wholeImageSum(const SumPlaces& places) {
    if (places.imageSize != WholeImageSize)
        return std::nullopt;
    return ByteSum{0, WholeImageSumAt, WholeImageSumAt, SumKind::WholeImage};
}

std::optional<ByteSum> decompressionBlockSum(const SumPlaces& places) {
    const std::size_t at = blockSumAt(places.decompressionBlock);
    return ByteSum{places.decompressionBlock, at, at, SumKind::DecompressionBlock};
}

// The rules in the order their bytes must be written. A board family with a sum of its own is
// one more line here.
constexpr std::optional<ByteSum> (*SumRules[])(const SumPlaces&) = {
    systemBiosSum,
    wholeImageSum,
    decompressionBlockSum,
};

std::uint8_t sumOf(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U));
}

} // namespace

std::vector<ByteSum> possibleSums(const SumPlaces& places) {
    std::vector<ByteSum> sums;
    for (const auto rule : SumRules) {
        const auto sum = rule(places);
        if (sum && sum->at < places.imageSize && sum->begin <= sum->end)
            sums.push_back(*sum);
    }
    return sums;
}

bool sumHolds(std::span<const std::uint8_t> image, const ByteSum& sum) {
    if (sum.at >= image.size() || sum.end > image.size() || sum.begin > sum.end)
        return false;
    return sumOf(image.subspan(sum.begin, sum.end - sum.begin)) == image[sum.at];
}

void writeSum(std::span<std::uint8_t> image, const ByteSum& sum) {
    image[sum.at] = sumOf(image.subspan(sum.begin, sum.end - sum.begin));
}

} // namespace logowerk::bios
