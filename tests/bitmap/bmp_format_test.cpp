/*
 * Checks the fixed BMP headers of the two logo heights and the copying of pixel rows out of and
 * into a BMP file image. The file stores its rows from the bottom up, 20 bytes each after a
 * 62-byte header, while PixelRows holds them from the top down with 17 bytes each. The row tests
 * run once per height, mostly on a patterned file in which a misplaced byte shows.
 */
#include "bitmap/bmp_format.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace logowerk {
namespace {

// The tall header as the format describes it, in decimal.
constexpr std::uint8_t TallHeaderBytes[62] = {
    66, 77,  22, 10, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,   40, 0, 0,   0,   136, 0,  0,
    0,  126, 0,  0,  0, 1, 0, 1, 0, 0, 0,  0, 0, 216, 9,  0, 0,   18,  11,  0,  0,
    18, 11,  0,  0,  2, 0, 0, 0, 2, 0, 0,  0, 0, 0,   0,  0, 255, 255, 255, 255};

TEST(BmpHeader, TallIsTheFixedByteList) {
    const BmpHeader header = bmpHeader(LogoVariant::Tall);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), std::begin(TallHeaderBytes)));
}

// Derived from the tall list so that the bytes not set here must be equal. The short picture has
// 84 rows of 20 bytes, which is 1680, and with the 62 header bytes 1742; both are stored low byte
// first, as 6 * 256 + 206 for 1742.
TEST(BmpHeader, ShortDiffersOnlyInSizeHeightAndDataSize) {
    BmpHeader expected;
    std::copy(std::begin(TallHeaderBytes), std::end(TallHeaderBytes), expected.begin());
    expected[2] = 206; // 1742
    expected[3] = 6;
    expected[22] = 84;
    expected[34] = 144; // 1680
    expected[35] = 6;
    EXPECT_EQ(bmpHeader(LogoVariant::Short), expected);
}

// A file image whose every byte is distinct from its neighbours, padding included.
std::vector<std::uint8_t> patternedFile(LogoVariant variant) {
    std::vector<std::uint8_t> file(static_cast<std::size_t>(cellGrid(variant).bmpFileSize));
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return file;
}

class PixelRowsTest : public ::testing::TestWithParam<LogoVariant> {};

// Picture row y is stored as row height - 1 - y. In the tall file, row 0 therefore comes from
// offset 62 + 125 * 20 = 2562.
TEST_P(PixelRowsTest, ExtractionFollowsTheRowRelation) {
    const LogoVariant variant = GetParam();
    const int height = cellGrid(variant).pictureHeight;
    const auto file = patternedFile(variant);
    const PixelRows rows = extractPixelRows(file, variant);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(17 * height));
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < 17; ++c)
            ASSERT_EQ(rows[static_cast<std::size_t>(y * 17 + c)],
                      file[static_cast<std::size_t>(62 + (height - 1 - y) * 20 + c)])
                << "row " << y << " byte " << c;
}

TEST_P(PixelRowsTest, PlacementIsTheInverseWithZeroPaddingAndLeavesTheHeader) {
    const LogoVariant variant = GetParam();
    const auto original = patternedFile(variant);
    const PixelRows rows = extractPixelRows(original, variant);
    // Filled with a marker so that both rules show: the header must still hold 0xA5 afterwards,
    // and the padding must have been set to 0 and not merely left alone.
    std::vector<std::uint8_t> placed(original.size(), 0xA5);
    placePixelRows(rows, variant, placed);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const bool header = i < 62;
        const bool padding = !header && (i - 62) % 20 >= 17;
        const std::uint8_t expected = header ? 0xA5 : padding ? 0 : original[i];
        ASSERT_EQ(placed[i], expected) << "offset " << i;
    }
}

TEST_P(PixelRowsTest, TopRowIsTheLastStoredRow) {
    const LogoVariant variant = GetParam();
    // The last row starts at 62 + 125 * 20 or 62 + 83 * 20. Written as plain numbers, these check
    // the row order without repeating its formula.
    const std::size_t lastStored = variant == LogoVariant::Tall ? 2562 : 1722;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(cellGrid(variant).bmpFileSize), 0);
    file[lastStored] = 0x80; // top-left pixel
    // The first stored row is the bottom one, and its 17th and last data byte is at 62 + 16.
    file[78] = 0x01;         // bottom-right pixel
    const PixelRows rows = extractPixelRows(file, variant);
    EXPECT_EQ(rows.front(), 0x80);
    EXPECT_EQ(rows.back(), 0x01);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](std::uint8_t b) { return b != 0; }), 2);
}

INSTANTIATE_TEST_SUITE_P(BothHeights, PixelRowsTest,
                         ::testing::Values(LogoVariant::Tall, LogoVariant::Short),
                         [](const auto& info) {
                             return info.param == LogoVariant::Tall ? "Tall" : "Short";
                         });

} // namespace
} // namespace logowerk
