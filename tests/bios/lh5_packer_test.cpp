// The -lh5- packer: every stream it makes must unpack with liblhasa to exactly its input, and
// the checker must tell a stream that does from one that does not.

#include "bios/lh5_huffman.h"
#include "bios/lh5_packer.h"
#include "lh5_strict_reader.h"
#include "logo/epa_image.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>

namespace logowerk::bios {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::size_t size, unsigned seed, unsigned alphabet = 256) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % alphabet);
    return bytes;
}

Bytes repeated(const Bytes& unit, std::size_t times) {
    Bytes bytes;
    for (std::size_t i = 0; i < times; ++i)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

// A logo as the editor makes one: a ring drawn into the glyphs, a few coloured cells.
Bytes logoLike(LogoVariant variant) {
    EpaImage image = newEpaImage(variant);
    const CellGrid& grid = cellGrid(variant);
    for (int y = 0; y < grid.pictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const int dx = x - PictureWidth / 2;
            const int dy = y - grid.pictureHeight / 2;
            const int r2 = dx * dx + dy * dy;
            if (r2 > 30 * 30 && r2 < 38 * 38)
                image[static_cast<std::size_t>(pixelByteOffset(variant, x, y))] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    for (int cell = 0; cell < grid.cellCount; cell += 5)
        image[static_cast<std::size_t>(cellAttributeOffset(cell))] =
            static_cast<std::uint8_t>(cell % 16);
    return epaFileBytes(image, variant);
}

// Data with matches and literals side by side: two fresh bytes, then three copied from
// 5000 bytes back, over and over; far more than one block's 65535 codes.
Bytes interleaved(std::size_t size) {
    Bytes bytes = randomBytes(5000, 7);
    std::mt19937 random(8);
    while (bytes.size() < size) {
        bytes.push_back(static_cast<std::uint8_t>(random()));
        bytes.push_back(static_cast<std::uint8_t>(random()));
        for (int k = 0; k < 3; ++k)
            bytes.push_back(bytes[bytes.size() - 5000]);
    }
    bytes.resize(size);
    return bytes;
}

struct RoundTrip {
    std::string name;
    Bytes data;
};

class PackRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PackRoundTrip, UnpacksToTheInputAndKeepsTheStrictRules) {
    const Bytes& data = GetParam().data;
    const Bytes stream = packLh5(data);
    EXPECT_TRUE(lh5StreamUnpacksTo(stream, data));
    const test::StrictReading reading = test::readStrictly(stream, data.size(), 8191);
    EXPECT_EQ(reading.fault, "");
    EXPECT_EQ(reading.unpacked, data.size());
    const auto verified = packLh5Verified(data);
    ASSERT_TRUE(verified.has_value());
    EXPECT_EQ(*verified, stream);
}

INSTANTIATE_TEST_SUITE_P(
    Data, PackRoundTrip,
    ::testing::Values(RoundTrip{"Empty", {}}, RoundTrip{"OneByte", {0x41}},
                      RoundTrip{"TwoBytes", {0, 0xFF}}, RoundTrip{"ThreeSame", {7, 7, 7}},
                      RoundTrip{"FourSame", {7, 7, 7, 7}},
                      RoundTrip{"AllByteValues",
                                [] {
                                    Bytes b(256);
                                    std::iota(b.begin(), b.end(), std::uint8_t{0});
                                    return b;
                                }()},
                      RoundTrip{"Random1000", randomBytes(1000, 1)},
                      RoundTrip{"Random128K", randomBytes(128 * 1024, 2)},
                      RoundTrip{"FourLetters128K", randomBytes(128 * 1024, 3, 4)},
                      RoundTrip{"Zeros128K", Bytes(128 * 1024, 0)},
                      RoundTrip{"Ones257", Bytes(257, 0xFF)},
                      RoundTrip{"ShortPeriod", repeated({1, 2, 3, 4, 5}, 3000)},
                      RoundTrip{"TallLogo", logoLike(LogoVariant::Tall)},
                      RoundTrip{"ShortLogo", logoLike(LogoVariant::Short)},
                      // Repeats a whole window apart, one byte farther and one nearer.
                      RoundTrip{"PeriodOfTheWindow", repeated(randomBytes(8192, 4), 3)},
                      RoundTrip{"PeriodBeyondTheWindow", repeated(randomBytes(8193, 5), 3)},
                      RoundTrip{"PeriodInsideTheWindow", repeated(randomBytes(8191, 6), 3)},
                      RoundTrip{"ManyBlocks", interleaved(200 * 1024)}),
    [](const auto& info) { return info.param.name; });

TEST(Lh5Packer, CopiesFromTheFarEndOfTheWindowButNotBeyond) {
    // Without copies 8191 bytes back the second half would cost as much as the first.
    const Bytes data = repeated(randomBytes(8191, 9), 2);
    const Bytes stream = packLh5(data);
    EXPECT_LT(stream.size(), 8191U + 300U);
    EXPECT_EQ(test::readStrictly(stream, data.size(), 8191).farthest, 8191U);
    // A copy a whole window back would do here too; the packer stops one byte short of it.
    const Bytes window = repeated(randomBytes(8192, 10), 2);
    const test::StrictReading reading = test::readStrictly(packLh5(window), window.size(), 8192);
    EXPECT_EQ(reading.fault, "");
    EXPECT_LE(reading.farthest, 8191U);
}

TEST(Lh5Packer, SplitsIntoBlocksOfAtMost65535Codes) {
    // Random bytes are nearly all literals: some 140000 codes need three blocks.
    const Bytes data = randomBytes(140000, 13);
    const test::StrictReading reading = test::readStrictly(packLh5(data), data.size(), 8191);
    EXPECT_EQ(reading.fault, "");
    EXPECT_EQ(reading.blocks, 3U);
}

TEST(Lh5StrictReader, CatchesWhatLiblhasaLetsPass) {
    // One block of one code, every tree a single symbol: a copy of 3 bytes from 1 back at
    // the very start. liblhasa copies from its ring buffer of spaces; another decoder would
    // copy whatever its buffer held.
    const Bytes copyBeforeStart{0x00, 0x01, 0x00, 0x00, 0x10, 0x00, 0x00};
    EXPECT_TRUE(lh5StreamUnpacksTo(copyBeforeStart, Bytes(3, ' ')));
    EXPECT_EQ(test::readStrictly(copyBeforeStart, 3, 8191).fault, "a copy from before the start");
}

TEST(Lh5Packer, PacksRepetitiveDataSmall) {
    EXPECT_LT(packLh5(Bytes(128 * 1024, 0)).size(), 100U);
    const Bytes logo = logoLike(LogoVariant::Tall);
    EXPECT_LT(packLh5(logo).size(), logo.size() / 4);
}

TEST(Lh5StreamCheck, RefusesStreamsThatDoNotGiveTheOriginal) {
    const Bytes data = logoLike(LogoVariant::Short);
    const Bytes stream = packLh5(data);
    ASSERT_TRUE(lh5StreamUnpacksTo(stream, data));

    Bytes longer = data;
    longer.push_back(0);
    EXPECT_FALSE(lh5StreamUnpacksTo(stream, longer));
    EXPECT_FALSE(lh5StreamUnpacksTo(stream, std::span(data).first(data.size() - 1)));
    Bytes changed = data;
    changed[800] ^= 1;
    EXPECT_FALSE(lh5StreamUnpacksTo(stream, changed));

    EXPECT_FALSE(lh5StreamUnpacksTo(std::span(stream).first(stream.size() / 2), data));
    EXPECT_FALSE(lh5StreamUnpacksTo({}, data));
    EXPECT_TRUE(lh5StreamUnpacksTo({}, {}));
}

TEST(Lh5StreamCheck, NoticesEveryFlippedBit) {
    // Random bytes and one copy of 40 of them leave no bit to spare: a flip in the tables or
    // the codes changes the bytes. (In repetitive data another distance may copy the same
    // bytes, and a larger count of codes only makes the decoder wait for codes it never
    // needs; so the count's 16 bits are left out, as are the last byte's filler bits.)
    Bytes data = randomBytes(300, 11);
    data.insert(data.end(), data.begin() + 50, data.begin() + 90);
    const Bytes tail = randomBytes(50, 12);
    data.insert(data.end(), tail.begin(), tail.end());
    const Bytes stream = packLh5(data);
    ASSERT_TRUE(lh5StreamUnpacksTo(stream, data));
    for (std::size_t bit = 16; bit < stream.size() * 8 - 8; ++bit) {
        Bytes flipped = stream;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(0x80 >> (bit % 8));
        EXPECT_FALSE(lh5StreamUnpacksTo(flipped, data)) << "bit " << bit;
    }
}

TEST(Lh5StreamCheck, SurvivesGarbage) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        const Bytes garbage = randomBytes(1 + seed * 7, seed);
        const Bytes original = randomBytes(seed * 13, seed + 1000);
        EXPECT_FALSE(lh5StreamUnpacksTo(garbage, original) && !original.empty());
    }
}

TEST(Lh5Huffman, LimitsLengthsAndKeepsTheCodeComplete) {
    // Fibonacci counts make an unlimited Huffman code 29 deep.
    std::vector<std::uint32_t> counts(30);
    counts[0] = counts[1] = 1;
    for (std::size_t i = 2; i < counts.size(); ++i)
        counts[i] = counts[i - 1] + counts[i - 2];
    const auto unlimited = limitedCodeLengths(counts, 32);
    EXPECT_EQ(unlimited[0], 29);
    EXPECT_EQ(unlimited[1], 29);
    EXPECT_EQ(unlimited[29], 1);

    const auto lengths = limitedCodeLengths(counts, 16);
    double kraft = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ASSERT_GE(lengths[i], 1);
        ASSERT_LE(lengths[i], 16);
        if (i > 0) {
            EXPECT_LE(lengths[i], lengths[i - 1]) << "a commoner symbol got a longer code";
        }
        kraft += std::ldexp(1.0, -lengths[i]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0);
}

TEST(Lh5Huffman, LengthsAndCodesOfASmallAlphabet) {
    const std::vector<std::uint32_t> counts{5, 0, 1, 1, 2, 0};
    const auto lengths = limitedCodeLengths(counts, 16);
    EXPECT_EQ(lengths, (std::vector<std::uint8_t>{1, 0, 3, 3, 2, 0}));
    EXPECT_EQ(canonicalCodes(lengths), (std::vector<std::uint16_t>{0b0, 0, 0b110, 0b111, 0b10, 0}));
    // One used symbol, or none, has no tree.
    EXPECT_EQ(limitedCodeLengths(std::vector<std::uint32_t>{0, 9, 0}, 16),
              (std::vector<std::uint8_t>{0, 0, 0}));
}

} // namespace
} // namespace logowerk::bios
