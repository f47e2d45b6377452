#include "bios/bios_layout.h"

#include <algorithm>
#include <string_view>

namespace logowerk::bios {
namespace {

constexpr std::string_view DecompressionText = "= Award Decompression Bios =";
constexpr std::size_t BlockSize = 0x1000;
// Some 256 KiB boot blocks also check the bytes before this one, chain A and the logo with them.
constexpr std::size_t WholeImageSumAt = 0x37FFE;
constexpr std::size_t AttributeAt = 19; // the BIOS takes only modules with 0x20 here
constexpr std::uint8_t Attribute = 0x20;

// The chain from start: module after module, each followed by 00 (the first, when it must be
// the system BIOS, by 00 and its sum byte), up to the first 0xFF where a header would start.
// Everything lies before regionEnd. nullopt for any other byte or an empty chain.
std::optional<ModuleChain> walkChain(std::span<const std::uint8_t> image, std::size_t start,
                                     std::size_t regionEnd, bool systemBiosFirst) {
    ModuleChain chain;
    chain.start = start;
    std::size_t at = start;
    while (at < regionEnd && image[at] != 0xFF) {
        const auto header = parseLhaHeader(image.first(regionEnd), at);
        if (!header || header->truncated || header->level != 1 ||
            image[at + AttributeAt] != Attribute)
            return std::nullopt;
        ChainModule module{*header, moduleType(image, *header), header->endOffset};
        const bool first = chain.modules.empty();
        if ((module.type == SystemBiosType) != (first && systemBiosFirst))
            return std::nullopt;
        module.end += module.type == SystemBiosType ? 2 : 1; // the 00, then the sum byte
        if (module.end > regionEnd || image[header->endOffset] != 0)
            return std::nullopt;
        at = module.end;
        chain.modules.push_back(std::move(module));
    }
    if (chain.modules.empty() || at >= regionEnd)
        return std::nullopt;
    chain.end = at;
    chain.limit = static_cast<std::size_t>(
        std::find_if(image.begin() + static_cast<std::ptrdiff_t>(at),
                     image.begin() + static_cast<std::ptrdiff_t>(regionEnd),
                     [](std::uint8_t byte) { return byte != 0xFF; }) -
        image.begin());
    return chain;
}

std::optional<std::size_t> findDecompressionBlock(std::span<const std::uint8_t> image) {
    const auto found =
        std::search(image.begin(), image.end(), DecompressionText.begin(), DecompressionText.end());
    if (found == image.end())
        return std::nullopt;
    const auto offset = static_cast<std::size_t>(found - image.begin());
    if (offset % BlockSize != 0 || offset + BlockSize > image.size())
        return std::nullopt;
    return offset;
}

ByteSum systemBiosSum(const ChainModule& module) {
    // The module's header and data and the 00 after it, summed into the byte after that.
    return {module.header.offset, module.end - 1, module.end - 1};
}

} // namespace

std::uint32_t moduleType(std::span<const std::uint8_t> image, const LhaHeader& header) {
    constexpr std::size_t TypeAt = 15;
    const auto at = header.offset + TypeAt;
    return static_cast<std::uint32_t>(image[at]) | static_cast<std::uint32_t>(image[at + 1]) << 8 |
           static_cast<std::uint32_t>(image[at + 2]) << 16 |
           static_cast<std::uint32_t>(image[at + 3]) << 24;
}

std::optional<BiosLayout> readLayout(std::span<const std::uint8_t> image) {
    if (image.size() != SmallImageSize && image.size() != LargeImageSize)
        return std::nullopt;
    const auto block = findDecompressionBlock(image);
    if (!block)
        return std::nullopt;
    BiosLayout layout;
    layout.decompressionBlock = *block;
    std::vector<ByteSum> candidates;
    if (image.size() == SmallImageSize) {
        auto chain = walkChain(image, 0, *block, true);
        if (!chain)
            return std::nullopt;
        layout.logoChain = std::move(*chain);
        candidates.push_back(systemBiosSum(layout.logoChain.modules.front()));
    } else {
        if (*block < SecondChainStart)
            return std::nullopt;
        auto chainA = walkChain(image, 0, SecondChainStart, false);
        auto chainB = walkChain(image, SecondChainStart, *block, true);
        if (!chainA || !chainB)
            return std::nullopt;
        layout.logoChain = std::move(*chainA);
        layout.systemChain = std::move(*chainB);
        candidates.push_back(systemBiosSum(layout.systemChain->modules.front()));
        candidates.push_back({0, WholeImageSumAt, WholeImageSumAt});
    }
    candidates.push_back({*block, *block + BlockSize - 1, *block + BlockSize - 1});
    for (const auto& sum : candidates) {
        if (sumHolds(image, sum))
            layout.sums.push_back(sum);
    }
    return layout;
}

bool sumHolds(std::span<const std::uint8_t> image, const ByteSum& sum) {
    unsigned total = 0;
    for (std::size_t i = sum.begin; i < sum.end; ++i)
        total += image[i];
    return static_cast<std::uint8_t>(total) == image[sum.at];
}

void writeSum(std::span<std::uint8_t> image, const ByteSum& sum) {
    unsigned total = 0;
    for (std::size_t i = sum.begin; i < sum.end; ++i)
        total += image[i];
    image[sum.at] = static_cast<std::uint8_t>(total);
}

} // namespace logowerk::bios
