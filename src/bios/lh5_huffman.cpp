#include "bios/lh5_huffman.h"

#include <algorithm>
#include <array>

namespace logowerk::bios {

namespace {

// Huffman's code lengths for the used symbols, ordered by count (the two-queue method).
std::vector<std::uint8_t> huffmanLengths(std::span<const std::uint32_t> counts,
                                         std::span<const std::uint32_t> used) {
    const std::size_t n = used.size();
    // Nodes 0..n-1 are the leaves, n.. the merged ones in the order they are made; merged
    // weights never decrease, so two queues stand in for a heap.
    std::vector<std::uint64_t> weight(2 * n - 1);
    std::vector<std::uint32_t> parent(2 * n - 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = counts[used[i]];
    std::size_t leaf = 0;
    std::size_t merged = n;
    auto take = [&](std::size_t made) {
        if (leaf < n && (merged >= made || weight[leaf] <= weight[merged]))
            return leaf++;
        return merged++;
    };
    for (std::size_t made = n; made < 2 * n - 1; ++made) {
        const std::size_t a = take(made);
        const std::size_t b = take(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<std::uint32_t>(made);
    }
    std::vector<std::uint8_t> depth(2 * n - 1, 0);
    for (std::size_t node = 2 * n - 1; node-- > 0;)
        if (node != 2 * n - 2)
            depth[node] = static_cast<std::uint8_t>(std::min(255, depth[parent[node]] + 1));
    depth.resize(n);
    return depth;
}

// Package-merge: the best lengths of at most maxLength, for when Huffman's go deeper.
std::vector<std::uint8_t> packageMergeLengths(std::span<const std::uint32_t> counts,
                                              std::span<const std::uint32_t> used, int maxLength) {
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
    std::vector<std::uint8_t> lengths(n, 0);
    std::size_t chosen = 2 * n - 2;
    for (std::size_t level = levels.size(); level-- > 0 && chosen > 0;) {
        std::size_t packages = 0;
        for (std::size_t i = 0; i < chosen && i < levels[level].size(); ++i) {
            if (levels[level][i].leaf >= 0)
                ++lengths[static_cast<std::size_t>(levels[level][i].leaf)];
            else
                ++packages;
        }
        chosen = 2 * packages;
    }
    return lengths;
}

} // namespace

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
    std::vector<std::uint8_t> byCount = huffmanLengths(counts, used);
    if (byCount.front() > maxLength) // the rarest symbol sits deepest
        byCount = packageMergeLengths(counts, used, maxLength);
    for (std::size_t i = 0; i < used.size(); ++i)
        lengths[used[i]] = byCount[i];
    return lengths;
}

std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths) {
    // The first code of each length follows the last of the length before, one bit longer.
    std::array<std::uint32_t, 257> count{};
    for (const std::uint8_t length : lengths)
        ++count[length];
    count[0] = 0;
    std::array<std::uint32_t, 257> next{};
    for (std::size_t length = 1; length < next.size(); ++length)
        next[length] = (next[length - 1] + count[length - 1]) << 1;
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] != 0)
            codes[symbol] = static_cast<std::uint16_t>(next[lengths[symbol]]++);
    return codes;
}

} // namespace logowerk::bios
