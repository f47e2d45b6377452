/*
 * Walks an -lh5- stream block by block and counts the bytes its codes stand for, without
 * rebuilding them. For each block readStrictly reads three trees, then that many codes as the
 * block's count says, all from one shared Bits cursor, so every field must be taken in stream
 * order. The tree readers return a fault text, empty on success, and end in complete, which fills
 * the tables that decode needs. The first fault stops the walk, and the counts reached so far stay
 * in the result.
 */
#include "lh5_strict_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace logowerk::bios::test {
namespace {

// A cursor over borrowed bytes, which must outlive it. A take that runs out has already used up
// the bits before the end, so callers give up rather than retry.
class Bits {
  public:
    explicit Bits(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // n bits, most significant first; nothing once the stream has ended.
    std::optional<unsigned> take(unsigned n) {
        unsigned value = 0;
        for (unsigned k = 0; k < n; ++k) {
            if (position_ / 8 >= bytes_.size())
                return std::nullopt;
            // Position 10, for example, is byte 1 shifted right by 5, its third bit from the top.
            value = value << 1 | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1U);
            ++position_;
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// A prefix code read back from its lengths, or the one symbol it names.
struct Code {
    std::vector<std::uint8_t> lengths;
    // When 0 or more, decode returns this symbol without reading a bit and the tables below stay
    // empty.
    int single = -1;
    std::array<unsigned, 17> counts{}; // codes of each length
    std::vector<int> sorted;           // the symbols by length, then by value
};

constexpr unsigned MaxLength = 16;

// Empty when the lengths form a complete code of at most 16 bits; then ready to decode.
std::string complete(Code& code) {
    std::uint64_t kraft = 0; // in units of 2^-16
    for (const std::uint8_t length : code.lengths) {
        // Must come before the shift below, where a longer length would wrap the unsigned
        // subtraction.
        if (length > MaxLength)
            return "a code longer than 16 bits";
        if (length > 0)
            kraft += std::uint64_t{1} << (MaxLength - length);
    }
    if (kraft != (std::uint64_t{1} << MaxLength))
        return "a tree that is not complete";
    // This order, by length and then by symbol, is the order in which canonical codes are given
    // out; decode relies on it.
    for (unsigned length = 1; length <= MaxLength; ++length)
        for (std::size_t s = 0; s < code.lengths.size(); ++s)
            if (code.lengths[s] == length) {
                ++code.counts[length];
                code.sorted.push_back(static_cast<int>(s));
            }
    return "";
}

// Adds a bit at a time until the value falls among the codes of that length. With lengths 1, 0, 3,
// 3, 2, sorted is 0, 4, 2, 3; the bits 110 miss at lengths 1 and 2, then meet first = 6 and index
// = 2, which gives symbol 2.
std::optional<int> decode(Bits& in, const Code& code) {
    if (code.single >= 0)
        return code.single;
    unsigned value = 0;
    unsigned first = 0;    // the first code of the current length
    std::size_t index = 0; // of that code's symbol in sorted
    for (unsigned length = 1; length <= MaxLength; ++length) {
        const auto bit = in.take(1);
        if (!bit)
            return std::nullopt;
        value = value << 1 | *bit;
        // The value is never below first here, as a shorter code would have matched already, so
        // the unsigned difference cannot wrap.
        if (value - first < code.counts[length])
            return code.sorted[index + value - first];
        index += code.counts[length];
        first = (first + code.counts[length]) << 1;
    }
    return std::nullopt;
}

// Three bits give 0 to 7; after a 7 each further 1 bit adds one and a 0 bit ends it, so 111110
// reads as 9.
std::optional<unsigned> smallLength(Bits& in) {
    auto length = in.take(3);
    if (length && *length == 7)
        for (;;) {
            const auto bit = in.take(1);
            if (!bit)
                return std::nullopt;
            if (*bit == 0)
                break;
            // Returns 17 at once, which ends a long run of ones and leaves the refusal to
            // complete.
            if (++*length > MaxLength)
                return *length;
        }
    return length;
}

// The code-length tree (19 symbols, 5-bit count, two bits after the third) or the position
// tree (14 symbols, 4-bit count).
std::string readSmallTree(Bits& in, unsigned symbols, unsigned countBits, bool skipAfterThird,
                          Code& code) {
    const auto n = in.take(countBits);
    if (!n)
        return "the stream ends in a tree";
    // A count of 0 means that one symbol follows in place of lengths, and it costs no bits when
    // used.
    if (*n == 0) {
        const auto symbol = in.take(countBits);
        if (!symbol || *symbol >= symbols)
            return "a single symbol out of range";
        code.single = static_cast<int>(*symbol);
        return "";
    }
    if (*n > symbols)
        return "a tree larger than the method's";
    // Symbols the stream does not list, at the end or in the skip, keep length 0 and so get no
    // code.
    code.lengths.assign(symbols, 0);
    for (unsigned i = 0; i < *n; ++i) {
        const auto length = smallLength(in);
        if (!length)
            return "the stream ends in a tree";
        code.lengths[i] = static_cast<std::uint8_t>(std::min(*length, 255U));
        if (skipAfterThird && i == 2) {
            const auto zeros = in.take(2);
            // With five lengths a skip of 2 is the largest allowed: i goes from 2 to 4 and the
            // loop then ends at 5.
            if (!zeros || i + *zeros >= *n)
                return "a skip past the tree's end";
            i += *zeros;
        }
    }
    return complete(code);
}

std::string readLiteralTree(Bits& in, const Code& lengthCode, Code& code) {
    // 256 literals and 254 copy lengths, from 3 to 256 bytes.
    constexpr unsigned Symbols = 510;
    const auto n = in.take(9);
    if (!n)
        return "the stream ends in a tree";
    if (*n == 0) {
        const auto symbol = in.take(9);
        if (!symbol || *symbol >= Symbols)
            return "a single symbol out of range";
        code.single = static_cast<int>(*symbol);
        return "";
    }
    if (*n > Symbols)
        return "a tree larger than the method's";
    code.lengths.assign(Symbols, 0);
    // The loop steps i itself, since one item may cover a single symbol or a whole run.
    for (unsigned i = 0; i < *n;) {
        const auto item = decode(in, lengthCode);
        if (!item)
            return "the stream ends in a tree";
        unsigned zeros = 0;
        if (*item == 0) {
            zeros = 1;
        } else if (*item <= 2) {
            // Item 1 stands for 3 to 18 unused symbols, item 2 for 20 or more; item 0 is a single
            // one.
            const auto extra = in.take(*item == 1 ? 4 : 9);
            if (!extra)
                return "the stream ends in a tree";
            zeros = *extra + (*item == 1 ? 3 : 20);
        } else {
            // Items 0 to 2 are taken by the runs, so lengths are stored two higher: 3 means 1 bit
            // and 18 means 16.
            code.lengths[i++] = static_cast<std::uint8_t>(*item - 2);
            continue;
        }
        if (i + zeros > *n)
            return "a run of unused symbols past the tree's end";
        i += zeros;
    }
    return complete(code);
}

} // namespace

StrictReading readStrictly(std::span<const std::uint8_t> stream, std::size_t size,
                           std::size_t maxDistance) {
    StrictReading reading;
    Bits in(stream);
    // For a size of 0 nothing is read, so an empty stream is accepted.
    while (reading.unpacked < size) {
        const auto count = in.take(16);
        if (!count) {
            reading.fault = "the stream ends before its bytes do";
            return reading;
        }
        if (*count == 0) {
            reading.fault = "a block of no codes";
            return reading;
        }
        ++reading.blocks;
        // Made anew for each block, because complete adds to the tables it is given.
        Code lengthCode;
        Code literals;
        Code positions;
        if (reading.fault = readSmallTree(in, 19, 5, true, lengthCode); !reading.fault.empty())
            return reading;
        // Needs lengthCode ready, as the literal tree's lengths are themselves coded with it.
        if (reading.fault = readLiteralTree(in, lengthCode, literals); !reading.fault.empty())
            return reading;
        if (reading.fault = readSmallTree(in, 14, 4, false, positions); !reading.fault.empty())
            return reading;
        // Reads the full count even once size is reached, so that surplus codes show up in the
        // check after the loop.
        for (unsigned k = 0; k < *count; ++k) {
            const auto symbol = decode(in, literals);
            if (!symbol) {
                reading.fault = "a code that is cut off";
                return reading;
            }
            if (*symbol < 256) {
                ++reading.unpacked;
                continue;
            }
            const auto bitsOfOffset = decode(in, positions);
            if (!bitsOfOffset) {
                reading.fault = "a code that is cut off";
                return reading;
            }
            std::size_t offset = static_cast<std::size_t>(*bitsOfOffset);
            // 0 and 1 are the offset itself. Above that the symbol is the offset's bit count and
            // the top 1 bit is implied: 5 takes four more bits and gives 16 to 31, a distance of
            // 17 to 32.
            if (*bitsOfOffset > 1) {
                const auto low = in.take(static_cast<unsigned>(*bitsOfOffset - 1));
                if (!low) {
                    reading.fault = "a code that is cut off";
                    return reading;
                }
                offset = (std::size_t{1} << (*bitsOfOffset - 1)) + *low;
            }
            const std::size_t distance = offset + 1;
            // Compared before this copy's own bytes are added, since a copy may start only from
            // bytes already produced.
            if (distance > reading.unpacked) {
                reading.fault = "a copy from before the start";
                return reading;
            }
            if (distance > maxDistance) {
                reading.fault = "a copy from too far back";
                return reading;
            }
            reading.farthest = std::max(reading.farthest, distance);
            reading.unpacked += static_cast<std::size_t>(*symbol - 256 + 3);
        }
    }
    // The last block may overshoot: with size 5, a 3-byte copy after 4 bytes makes 7.
    if (reading.unpacked != size)
        reading.fault = "the codes stand for more bytes than the stream holds";
    return reading;
}

} // namespace logowerk::bios::test
