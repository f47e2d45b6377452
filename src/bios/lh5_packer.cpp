#include "bios/lh5_packer.h"

#include "bios/lh5_huffman.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace logowerk::bios {
namespace {

// One short of the 8 KiB window: as far back as the streams that boards unpack are seen to
// copy from, so that no decoder's handling of the very edge is put to the test.
constexpr std::size_t MaxDistance = 8191;
constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 256;
constexpr std::size_t LiteralLengthSymbols = 256 + MaxMatch - MinMatch + 1; // 510
constexpr std::size_t PositionSymbols = 14;   // bit lengths 0..13 of a distance - 1
constexpr std::size_t CodeLengthSymbols = 19; // three kinds of zero runs, lengths 1..16
constexpr int MaxCodeLength = 16;
constexpr std::size_t MaxBlockCodes = 65535; // the block's count is 16 bits

// One code of the stream: a literal byte (symbol < 256), or a copy of symbol - 253 bytes
// starting offset + 1 bytes back.
struct Code {
    std::uint16_t symbol;
    std::uint16_t offset;
};

std::size_t positionSymbol(std::size_t offset) {
    return static_cast<std::size_t>(std::bit_width(offset));
}

// Extra bits after a position symbol: the distance's bits below its top one.
std::size_t positionExtraBits(std::size_t symbol) {
    return symbol > 1 ? symbol - 1 : 0;
}

// Bits go out most significant first, as LHA decoders read them.
class BitWriter {
  public:
    void put(std::uint32_t value, std::size_t count) {
        buffer_ = (buffer_ << count) | (value & ((std::uint64_t{1} << count) - 1));
        bits_ += count;
        while (bits_ >= 8) {
            bits_ -= 8;
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ >> bits_));
        }
    }
    std::vector<std::uint8_t> finish() {
        if (bits_ > 0)
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ << (8 - bits_)));
        bits_ = 0;
        return std::move(bytes_);
    }

  private:
    std::uint64_t buffer_ = 0;
    std::size_t bits_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// A prefix code of one block. With fewer than two used symbols the block names the one
// symbol (or 0) instead, and its codes take no bits.
struct Tree {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;
    std::size_t single = 0;
    bool isSingle = false;

    void put(BitWriter& out, std::size_t symbol) const {
        if (!isSingle)
            out.put(codes[symbol], lengths[symbol]);
    }
    std::size_t bits(std::size_t symbol) const { return isSingle ? 0 : lengths[symbol]; }
};

Tree makeTree(std::span<const std::uint32_t> counts) {
    Tree tree;
    tree.lengths = limitedCodeLengths(counts, MaxCodeLength);
    if (std::all_of(tree.lengths.begin(), tree.lengths.end(), [](auto l) { return l == 0; })) {
        tree.isSingle = true;
        const auto used = std::find_if(counts.begin(), counts.end(), [](auto c) { return c != 0; });
        tree.single = used == counts.end() ? 0 : static_cast<std::size_t>(used - counts.begin());
    } else {
        tree.codes = canonicalCodes(tree.lengths);
    }
    return tree;
}

// How many of lengths are sent: up to the last non-zero one.
std::size_t sentCount(std::span<const std::uint8_t> lengths) {
    std::size_t n = lengths.size();
    while (n > 0 && lengths[n - 1] == 0)
        --n;
    return n;
}

// A length of the code-length and position trees: three bits, and from 7 on ones and a 0.
std::size_t smallLengthBits(std::size_t length) {
    return length < 7 ? 3 : length - 3;
}

void putSmallLength(BitWriter& out, std::size_t length) {
    if (length < 7) {
        out.put(static_cast<std::uint32_t>(length), 3);
    } else {
        out.put(7, 3);
        out.put((1U << (length - 6)) - 2, length - 6);
    }
}

// The code-length tree, or the position tree (skipAfterThird false): the count of lengths,
// then each; after the third length of the code-length tree two bits skip up to three zeros.
std::size_t smallTreeBits(const Tree& tree, std::size_t countBits, bool skipAfterThird) {
    if (tree.isSingle)
        return 2 * countBits;
    const std::size_t n = sentCount(tree.lengths);
    std::size_t bits = countBits;
    for (std::size_t i = 0; i < n; ++i) {
        bits += smallLengthBits(tree.lengths[i]);
        if (skipAfterThird && i == 2) {
            bits += 2;
            while (i + 1 < 6 && i + 1 < n && tree.lengths[i + 1] == 0)
                ++i;
        }
    }
    return bits;
}

void putSmallTree(BitWriter& out, const Tree& tree, std::size_t countBits, bool skipAfterThird) {
    if (tree.isSingle) {
        out.put(0, countBits);
        out.put(static_cast<std::uint32_t>(tree.single), countBits);
        return;
    }
    const std::size_t n = sentCount(tree.lengths);
    out.put(static_cast<std::uint32_t>(n), countBits);
    for (std::size_t i = 0; i < n; ++i) {
        putSmallLength(out, tree.lengths[i]);
        if (skipAfterThird && i == 2) {
            std::size_t zeros = 0;
            while (i + 1 < 6 && i + 1 < n && tree.lengths[i + 1] == 0) {
                ++i;
                ++zeros;
            }
            out.put(static_cast<std::uint32_t>(zeros), 2);
        }
    }
}

// The literal/length code lengths as code-length symbols: 2 + length for a used symbol, and
// for a run of unused ones 0 (one), 1 with 4 bits (3 to 18) or 2 with 9 bits (20 to 531).
struct LengthItem {
    std::uint8_t symbol;
    std::uint16_t extra;
};

constexpr std::array<std::size_t, 3> RunExtraBits{0, 4, 9};

// Splits every run of zeros in lengths into the pieces that cost least at symbolBits.
std::vector<LengthItem> lengthItems(std::span<const std::uint8_t> lengths,
                                    const std::array<std::size_t, CodeLengthSymbols>& symbolBits) {
    const std::size_t n = sentCount(lengths);
    std::size_t longestRun = 0;
    for (std::size_t i = 0, run = 0; i < n; ++i) {
        run = lengths[i] == 0 ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    // best[r]: the fewest bits for a run of r zeros; piece[r]: the last piece of it.
    std::vector<std::size_t> best(longestRun + 1, 0);
    std::vector<std::uint16_t> piece(longestRun + 1, 0);
    const std::size_t one = symbolBits[0] + RunExtraBits[0];
    const std::size_t some = symbolBits[1] + RunExtraBits[1];
    const std::size_t many = symbolBits[2] + RunExtraBits[2];
    for (std::size_t r = 1; r <= longestRun; ++r) {
        best[r] = best[r - 1] + one;
        piece[r] = 1;
        for (std::size_t k = 3; k <= 18 && k <= r; ++k)
            if (best[r - k] + some < best[r]) {
                best[r] = best[r - k] + some;
                piece[r] = static_cast<std::uint16_t>(k);
            }
        if (r >= 20 && many < best[r]) {
            best[r] = many;
            piece[r] = static_cast<std::uint16_t>(r);
        }
    }
    std::vector<LengthItem> items;
    std::vector<LengthItem> run;
    for (std::size_t i = 0; i < n;) {
        if (lengths[i] != 0) {
            items.push_back({static_cast<std::uint8_t>(lengths[i] + 2), 0});
            ++i;
            continue;
        }
        std::size_t r = 0;
        while (i + r < n && lengths[i + r] == 0)
            ++r;
        i += r;
        run.clear();
        for (std::size_t left = r; left > 0; left -= piece[left]) {
            const std::size_t k = piece[left];
            if (k == 1)
                run.push_back({0, 0});
            else if (k <= 18)
                run.push_back({1, static_cast<std::uint16_t>(k - 3)});
            else
                run.push_back({2, static_cast<std::uint16_t>(k - 20)});
        }
        items.insert(items.end(), run.rbegin(), run.rend());
    }
    return items;
}

// The literal/length tree as sent: its code-length tree and the items coded with it.
struct LengthTable {
    Tree tree;
    std::vector<LengthItem> items;
    std::size_t bits = 0; // the count of lengths, the code-length tree and the items
};

std::size_t itemBits(const Tree& tree, std::span<const LengthItem> items) {
    std::size_t bits = 0;
    for (const LengthItem& item : items)
        bits += tree.bits(item.symbol) + (item.symbol < 3 ? RunExtraBits[item.symbol] : 0);
    return bits;
}

LengthTable makeLengthTable(const Tree& literalTree) {
    std::array<std::size_t, CodeLengthSymbols> symbolBits{};
    symbolBits.fill(4);
    LengthTable best;
    // A few rounds: the code-length tree decides how runs are split best, and the split
    // decides the tree; keep the cheapest.
    for (int round = 0; round < 4; ++round) {
        LengthTable table;
        table.items = lengthItems(literalTree.lengths, symbolBits);
        std::array<std::uint32_t, CodeLengthSymbols> counts{};
        for (const LengthItem& item : table.items)
            ++counts[item.symbol];
        table.tree = makeTree(counts);
        table.bits = 9 + smallTreeBits(table.tree, 5, true) + itemBits(table.tree, table.items);
        if (round > 0 && table.bits >= best.bits)
            break;
        best = std::move(table);
        for (std::size_t s = 0; s < CodeLengthSymbols; ++s)
            symbolBits[s] = best.tree.isSingle          ? (s == best.tree.single ? 0 : 8)
                            : best.tree.lengths[s] != 0 ? best.tree.lengths[s]
                                                        : 8;
    }
    return best;
}

// How often each literal-or-length symbol and each position symbol occurs in codes.
struct SymbolCounts {
    std::array<std::uint32_t, LiteralLengthSymbols> literal{};
    std::array<std::uint32_t, PositionSymbols> position{};
};

SymbolCounts countSymbols(std::span<const Code> codes) {
    SymbolCounts counts;
    for (const Code& code : codes) {
        ++counts.literal[code.symbol];
        if (code.symbol >= 256)
            ++counts.position[positionSymbol(code.offset)];
    }
    return counts;
}

void putBlock(BitWriter& out, std::span<const Code> codes) {
    const SymbolCounts counts = countSymbols(codes);
    const Tree literals = makeTree(counts.literal);
    const Tree positions = makeTree(counts.position);

    out.put(static_cast<std::uint32_t>(codes.size()), 16);
    if (literals.isSingle) {
        out.put(0, 5);
        out.put(0, 5);
        out.put(0, 9);
        out.put(static_cast<std::uint32_t>(literals.single), 9);
    } else {
        const LengthTable table = makeLengthTable(literals);
        putSmallTree(out, table.tree, 5, true);
        out.put(static_cast<std::uint32_t>(sentCount(literals.lengths)), 9);
        for (const LengthItem& item : table.items) {
            table.tree.put(out, item.symbol);
            if (item.symbol < 3)
                out.put(item.extra, RunExtraBits[item.symbol]);
        }
    }
    putSmallTree(out, positions, 4, false);
    for (const Code& code : codes) {
        literals.put(out, code.symbol);
        if (code.symbol >= 256) {
            const std::size_t symbol = positionSymbol(code.offset);
            positions.put(out, symbol);
            out.put(code.offset, positionExtraBits(symbol));
        }
    }
}

// Blocks of at most MaxBlockCodes codes, all of about the same size.
std::vector<std::uint8_t> encode(std::span<const Code> codes) {
    BitWriter out;
    const std::size_t blocks = (codes.size() + MaxBlockCodes - 1) / MaxBlockCodes;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t begin = codes.size() * b / blocks;
        const std::size_t end = codes.size() * (b + 1) / blocks;
        putBlock(out, codes.subspan(begin, end - begin));
    }
    return out.finish();
}

// A match at one position of the data: copying length bytes from offset + 1 back.
struct Candidate {
    std::uint16_t length;
    std::uint16_t offset;
};

// How far the bytes at from and at to agree, knowing the first `known` do, up to limit.
std::size_t matchLength(std::span<const std::uint8_t> data, std::size_t from, std::size_t to,
                        std::size_t known, std::size_t limit) {
    std::size_t length = known;
    while (length + 8 <= limit) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, data.data() + from + length, 8);
        std::memcpy(&b, data.data() + to + length, 8);
        if (a != b) {
            const std::uint64_t differ = a ^ b;
            return length + static_cast<std::size_t>(std::endian::native == std::endian::little
                                                         ? std::countr_zero(differ)
                                                         : std::countl_zero(differ)) /
                                8;
        }
        length += 8;
    }
    while (length < limit && data[from + length] == data[to + length])
        ++length;
    return length;
}

// For each position the matches the search met that are longer than every nearer one,
// nearest first.
struct Matches {
    std::vector<std::size_t> first; // candidates of position i: [first[i], first[i + 1])
    std::vector<Candidate> candidates;
};

// Every position goes into a binary search tree of the positions before it whose first three
// bytes hash alike, ordered by the bytes that follow. The new position becomes the root and
// the old tree is split beneath it on the way down, so every path runs from newer to older
// positions and the walk meets the nearest position sharing each longer prefix. depthLimit
// bounds the walk.
// Positions inside a match of niceLength or more are entered but not searched.
Matches findMatches(std::span<const std::uint8_t> data, std::size_t depthLimit,
                    std::size_t niceLength) {
    constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    const std::size_t n = data.size();
    const std::size_t hashBits = std::clamp<std::size_t>(std::bit_width(n), 8, 16);
    std::vector<std::uint32_t> head(std::size_t{1} << hashBits, None);
    std::vector<std::uint32_t> children(2 * n, None); // smaller, larger
    Matches matches;
    matches.first.reserve(n + 1);
    std::size_t searchFrom = 0;
    for (std::size_t i = 0; i < n; ++i) {
        matches.first.push_back(matches.candidates.size());
        if (i + MinMatch > n)
            continue;
        const std::size_t limit = std::min(MaxMatch, n - i);
        const bool search = i >= searchFrom;
        const std::uint32_t key =
            (std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2]) *
            2654435761U;
        std::uint32_t& root = head[key >> (32 - hashBits)];
        std::uint32_t candidate = root;
        root = static_cast<std::uint32_t>(i);
        // The new node's two subtrees are filled as the walk splits the old tree.
        std::uint32_t* smaller = &children[2 * i];
        std::uint32_t* larger = &children[2 * i + 1];
        std::size_t smallerLength = 0;
        std::size_t largerLength = 0;
        std::size_t longest = MinMatch - 1;
        for (std::size_t depth = 0;; ++depth) {
            if (candidate == None || i - candidate > MaxDistance || depth >= depthLimit) {
                *smaller = None;
                *larger = None;
                break;
            }
            const std::size_t length =
                matchLength(data, candidate, i, std::min(smallerLength, largerLength), limit);
            if (length > longest) {
                longest = length;
                if (search)
                    matches.candidates.push_back({static_cast<std::uint16_t>(length),
                                                  static_cast<std::uint16_t>(i - candidate - 1)});
            }
            if (length == limit) {
                // The same bytes as far as can be told: the new node takes the old one's place.
                *smaller = children[2 * candidate];
                *larger = children[2 * candidate + 1];
                break;
            }
            if (data[candidate + length] < data[i + length]) {
                *smaller = candidate;
                smaller = &children[2 * candidate + 1];
                smallerLength = length;
                candidate = *smaller;
            } else {
                *larger = candidate;
                larger = &children[2 * candidate];
                largerLength = length;
                candidate = *larger;
            }
        }
        if (search && longest >= niceLength)
            searchFrom = i + longest;
    }
    matches.first.push_back(matches.candidates.size());
    return matches;
}

// Bits of each symbol in the code to parse for.
struct Costs {
    std::array<std::uint32_t, LiteralLengthSymbols> literal{};
    std::array<std::uint32_t, PositionSymbols> position{}; // with the extra bits
};

// Costs from the code lengths the counts give; an unused symbol is priced a little above
// the longest used one, so that a parse may still take it up.
template <std::size_t N>
void pricesFromCounts(const std::array<std::uint32_t, N>& counts,
                      std::array<std::uint32_t, N>& bits) {
    const std::vector<std::uint8_t> lengths = limitedCodeLengths(counts, MaxCodeLength);
    const std::uint8_t longest = *std::max_element(lengths.begin(), lengths.end());
    for (std::size_t s = 0; s < N; ++s)
        bits[s] = lengths[s] != 0 ? lengths[s] : counts[s] != 0 ? 1U : longest + 2U;
}

Costs costsOf(std::span<const Code> codes) {
    const SymbolCounts counts = countSymbols(codes);
    Costs costs;
    pricesFromCounts(counts.literal, costs.literal);
    pricesFromCounts(counts.position, costs.position);
    for (std::size_t s = 0; s < PositionSymbols; ++s)
        costs.position[s] += static_cast<std::uint32_t>(positionExtraBits(s));
    return costs;
}

// A first guess before any parse: literals as often as their bytes, matches at a flat price.
Costs startingCosts(std::span<const std::uint8_t> data) {
    std::array<std::uint32_t, LiteralLengthSymbols> counts{};
    for (const std::uint8_t byte : data)
        ++counts[byte];
    for (std::size_t s = 256; s < LiteralLengthSymbols; ++s)
        counts[s] = static_cast<std::uint32_t>(std::max<std::size_t>(1, data.size() / 512));
    std::array<std::uint32_t, PositionSymbols> positionCounts{};
    positionCounts.fill(1);
    Costs costs;
    pricesFromCounts(counts, costs.literal);
    pricesFromCounts(positionCounts, costs.position);
    for (std::size_t s = 0; s < PositionSymbols; ++s)
        costs.position[s] += static_cast<std::uint32_t>(positionExtraBits(s));
    return costs;
}

// The cheapest parse at costs: a shortest path over the positions of the data.
std::vector<Code> parse(std::span<const std::uint8_t> data, const Matches& matches,
                        const Costs& costs) {
    const std::size_t n = data.size();
    constexpr std::uint32_t Unreached = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> cost(n + 1, Unreached);
    std::vector<Code> via(n + 1);
    std::vector<std::uint16_t> step(n + 1, 1);
    cost[0] = 0;
    struct Choice {
        std::size_t length;
        std::uint16_t offset;
        std::uint32_t bits;
    };
    std::array<Choice, MaxMatch> frontier{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t base = cost[i];
        const std::uint32_t literal = base + costs.literal[data[i]];
        if (literal < cost[i + 1]) {
            cost[i + 1] = literal;
            via[i + 1] = {data[i], 0};
            step[i + 1] = 1;
        }
        // Of the candidates, keep those no longer one is cheaper than, longest first.
        std::size_t kept = 0;
        for (std::size_t c = matches.first[i + 1]; c-- > matches.first[i];) {
            const Candidate& candidate = matches.candidates[c];
            const std::uint32_t bits = costs.position[positionSymbol(candidate.offset)];
            if (kept == 0 || bits < frontier[kept - 1].bits)
                frontier[kept++] = {candidate.length, candidate.offset, bits};
        }
        for (std::size_t f = 0; f < kept; ++f) {
            const std::size_t shortest = f + 1 < kept ? frontier[f + 1].length + 1 : MinMatch;
            for (std::size_t length = frontier[f].length; length >= shortest; --length) {
                const std::uint32_t total =
                    base + frontier[f].bits + costs.literal[256 + length - MinMatch];
                if (total < cost[i + length]) {
                    cost[i + length] = total;
                    via[i + length] = {static_cast<std::uint16_t>(256 + length - MinMatch),
                                       frontier[f].offset};
                    step[i + length] = static_cast<std::uint16_t>(length);
                }
            }
        }
    }
    std::vector<Code> codes;
    for (std::size_t at = n; at > 0; at -= step[at])
        codes.push_back(via[at]);
    std::reverse(codes.begin(), codes.end());
    return codes;
}

} // namespace

std::vector<std::uint8_t> packLh5(std::span<const std::uint8_t> data) {
    if (data.empty())
        return {};
    // Measured on the logos and modules of real images. A logo is mostly runs, where a deep
    // tree walk costs time and finds nothing better; a large module gains from a deeper walk,
    // while long matches there are taken whole and a fifth round gains a few bytes in a
    // hundred thousand.
    const bool small = data.size() <= 32 * 1024;
    const std::size_t depthLimit = small ? 16 : 48;
    const std::size_t niceLength = small ? MaxMatch : 64;
    const int rounds = small ? 8 : 4;

    const Matches matches = findMatches(data, depthLimit, niceLength);
    // Each parse is priced with the codes the one before it gave; this settles within a few
    // rounds, and stops at the first round that gains nothing.
    Costs costs = startingCosts(data);
    std::vector<std::uint8_t> best;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<Code> codes = parse(data, matches, costs);
        std::vector<std::uint8_t> stream = encode(codes);
        if (!best.empty() && stream.size() >= best.size())
            break;
        best = std::move(stream);
        costs = costsOf(codes);
    }
    return best;
}

} // namespace logowerk::bios
