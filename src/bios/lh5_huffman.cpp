#include "bios/lh5_huffman.h"

#include <algorithm>

namespace logowerk::bios {

std::vector<std::uint8_t> limitedCodeLengths(std::span<const std::uint32_t> counts, int maxLength) {
    std::vector<std::uint8_t> lengths(counts.size(), 0);
    std::vector<std::uint32_t> used;
    for (std::uint32_t symbol = 0; symbol < counts.size(); ++symbol)
        if (counts[symbol] != 0)
            used.push_back(symbol);
    if (used.size() < 2)
        return lengths;
    std::stable_sort(used.begin(), used.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return counts[a] < counts[b]; });

    // Each level is a list sorted by weight of leaves (the used symbols) and packages (pairs
    // of the level below). An item is a leaf's index into `used`, or -1 for a package.
    struct Item {
        std::uint64_t weight;
        int leaf;
    };
    const std::size_t n = used.size();
    std::vector<std::vector<Item>> levels(static_cast<std::size_t>(maxLength));
    for (std::size_t i = 0; i < n; ++i)
        levels[0].push_back({counts[used[i]], static_cast<int>(i)});
    for (std::size_t level = 1; level < levels.size(); ++level) {
        const std::vector<Item>& below = levels[level - 1];
        std::vector<Item>& items = levels[level];
        items.reserve(n + below.size() / 2);
        std::size_t leaf = 0;
        std::size_t pair = 0;
        while (leaf < n || pair + 1 < below.size()) {
            const bool takeLeaf =
                pair + 1 >= below.size() ||
                (leaf < n && counts[used[leaf]] <= below[pair].weight + below[pair + 1].weight);
            if (takeLeaf) {
                items.push_back({counts[used[leaf]], static_cast<int>(leaf)});
                ++leaf;
            } else {
                items.push_back({below[pair].weight + below[pair + 1].weight, -1});
                pair += 2;
            }
        }
    }
    // The first 2n - 2 items of the top list are the chosen ones; every leaf among the
    // chosen items of a level adds one to its symbol's length, and the packages among them
    // choose twice as many items of the level below.
    std::size_t chosen = 2 * n - 2;
    for (std::size_t level = levels.size(); level-- > 0 && chosen > 0;) {
        std::size_t packages = 0;
        for (std::size_t i = 0; i < chosen && i < levels[level].size(); ++i) {
            if (levels[level][i].leaf >= 0)
                ++lengths[used[static_cast<std::size_t>(levels[level][i].leaf)]];
            else
                ++packages;
        }
        chosen = 2 * packages;
    }
    return lengths;
}

std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths) {
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    const std::uint8_t longest =
        lengths.empty() ? std::uint8_t{0} : *std::max_element(lengths.begin(), lengths.end());
    std::uint32_t next = 0;
    for (std::uint8_t length = 1; length <= longest; ++length) {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol] == length)
                codes[symbol] = static_cast<std::uint16_t>(next++);
        next <<= 1;
    }
    return codes;
}

} // namespace logowerk::bios
