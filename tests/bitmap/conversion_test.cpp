/*
 * Checks the conversion between a BMP file image and an EPA logo in both directions, for the tall
 * and the short height. Each parameterised test takes a Geometry with the expected offsets, builds
 * a bitmap or a logo image with known bytes, converts it and compares positions. The helpers and
 * several tests share fileByte for the bottom-up row order, so a change there moves many
 * expectations at once; the corner test also uses fixed offsets. Glyph bytes have to follow the
 * picture, while header, attributes, trailer and padding have to stay out of it.
 */
#include "bitmap/conversion.h"

#include <algorithm>
#include <bitset>
#include <gtest/gtest.h>
#include <vector>

namespace logowerk {
namespace {

// The numbers are written out instead of being asked from the code under test. They hang together:
// a logo has height / 14 * 17 cells, glyphs is 2 plus one attribute byte per cell, and trailer
// follows 14 bytes per cell. For the tall logo that is 153 cells, 2 + 153 = 155 and 155 + 153 * 14
// = 2297.
struct Geometry {
    LogoVariant variant;
    std::size_t height, glyphs, trailer, bmpSize, topRowOffset;
};
constexpr Geometry Tall{LogoVariant::Tall, 126, 155, 2297, 2582, 2562};
constexpr Geometry Short{LogoVariant::Short, 84, 104, 1532, 1742, 1722};

// The fill reaches data and padding alike; the header is copied over it last.
std::vector<std::uint8_t> emptyBitmap(const Geometry& g, std::uint8_t fill = 0) {
    std::vector<std::uint8_t> file(g.bmpSize, fill);
    const BmpHeader header = bmpHeader(g.variant);
    std::copy(header.begin(), header.end(), file.begin());
    return file;
}

// Byte c of picture row y in a file image.
std::uint8_t& fileByte(std::vector<std::uint8_t>& file, const Geometry& g, std::size_t y,
                       std::size_t c) {
    // Row 0 is the top of the picture but the last row in the file. y must be below height, as the
    // subtraction is unsigned.
    return file[62 + (g.height - 1 - y) * 20 + c];
}

// Every data byte of the picture set from its position (all 256 values occur, and neighbouring
// bytes differ); padding bytes get a marker.
std::vector<std::uint8_t> patternedBitmap(const Geometry& g, std::uint8_t padding) {
    // The fill survives only in the three padding bytes of each row, since the loops overwrite the
    // 17 data bytes.
    auto file = emptyBitmap(g, padding);
    for (std::size_t y = 0; y < g.height; ++y)
        for (std::size_t c = 0; c < 17; ++c)
            fileByte(file, g, y, c) = static_cast<std::uint8_t>((y * 17 + c) * 7 + 1);
    return file;
}

class ConversionTest : public ::testing::TestWithParam<Geometry> {};

TEST_P(ConversionTest, CellsTakeTheirLinesFromThePictureRows) {
    const Geometry g = GetParam();
    auto file = patternedBitmap(g, 0);
    const EpaImage image = bitmapToLogo(file, g.variant, false);
    for (std::size_t r = 0; r < g.height / 14; ++r)
        for (std::size_t c = 0; c < 17; ++c)
            for (std::size_t y = 0; y < 14; ++y)
                ASSERT_EQ(image[g.glyphs + (r * 17 + c) * 14 + y], fileByte(file, g, r * 14 + y, c))
                    << "cell row " << r << " column " << c << " line " << y;
}

TEST_P(ConversionTest, CornerPixelsAndTheSecondCellRow) {
    const Geometry g = GetParam();
    auto file = emptyBitmap(g);
    file[g.topRowOffset] = 0x80; // top-left pixel
    file[78] = 0x01;             // bottom-right pixel
    // Picture row 14 is the first line of the second cell row, 17 cells of 14 bytes after the
    // first glyph byte.
    fileByte(file, g, 14, 0) = 0x42;
    const EpaImage image = bitmapToLogo(file, g.variant, false);
    EXPECT_EQ(image[g.glyphs], 0x80);
    EXPECT_EQ(image[g.trailer - 1], 0x01);
    EXPECT_EQ(image[g.glyphs + 17 * 14], 0x42); // 393 tall, 342 short
    // Exactly three set bytes means that nothing was copied to a second place.
    EXPECT_EQ(std::count_if(image.begin() + g.glyphs, image.begin() + g.trailer,
                            [](std::uint8_t b) { return b != 0; }),
              3);
}

TEST_P(ConversionTest, HeaderAttributesAndTrailerComeFromTheFixedTables) {
    const Geometry g = GetParam();
    // Neither the header nor the padding of the file may matter.
    auto file = patternedBitmap(g, 0xFF);
    // The variant is passed as an argument, so a file with a ruined header must convert just as
    // well.
    std::fill(file.begin(), file.begin() + 62, 0xEE);
    const EpaImage image = bitmapToLogo(file, g.variant, false);
    const EpaImage fresh = newEpaImage(g.variant);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + g.glyphs, fresh.begin()));
    EXPECT_TRUE(std::equal(image.begin() + g.trailer, image.end(), fresh.begin() + g.trailer));
    EXPECT_EQ(image[1], 9);
    EXPECT_EQ(image, bitmapToLogo(patternedBitmap(g, 0), g.variant, false));
}

TEST_P(ConversionTest, PaddingNeverReachesTheLogo) {
    const Geometry g = GetParam();
    const auto file = emptyBitmap(g, 0xFF); // every data byte 0xFF as well as the padding
    auto cleared = file;
    for (std::size_t y = 0; y < g.height; ++y)
        for (std::size_t c = 0; c < 17; ++c)
            fileByte(cleared, g, y, c) = 0;
    // A picture of zeros must equal a new image, whose glyph bytes are therefore zero. Any 0xFF
    // taken from the padding would break the equality.
    EXPECT_EQ(bitmapToLogo(cleared, g.variant, false), newEpaImage(g.variant));
}

TEST_P(ConversionTest, NegativeComplementsGlyphsOnly) {
    const Geometry g = GetParam();
    auto ones = emptyBitmap(g, 0xFF);
    const EpaImage plain = bitmapToLogo(ones, g.variant, false);
    const EpaImage negative = bitmapToLogo(ones, g.variant, true);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Attribute and trailer bytes lie outside this range and must be the same in both
        // conversions.
        const bool glyph = i >= g.glyphs && i < g.trailer;
        ASSERT_EQ(plain[i], glyph ? 0xFF : newEpaImage(g.variant)[i]) << i;
        ASSERT_EQ(negative[i], glyph ? 0x00 : plain[i]) << i;
    }
    // On a mixed picture every glyph byte is the complement of the plain conversion's.
    const auto mixed = patternedBitmap(g, 0);
    const EpaImage a = bitmapToLogo(mixed, g.variant, false);
    const EpaImage b = bitmapToLogo(mixed, g.variant, true);
    for (std::size_t i = g.glyphs; i < g.trailer; ++i)
        ASSERT_EQ(b[i], static_cast<std::uint8_t>(~a[i])) << i;
}

TEST_P(ConversionTest, EveryByteValueSurvivesBitmapToLogoToBitmap) {
    const Geometry g = GetParam();
    for (int value = 0; value < 256; ++value) {
        // Each value at every position, mixed with its position so that a moved byte shows.
        auto file = emptyBitmap(g);
        // The cast wraps at 256: value 250 at position 3 gives 259, stored as 3. The padding stays
        // 0, which the comparison of whole files needs, because written files have zero padding.
        for (std::size_t y = 0; y < g.height; ++y)
            for (std::size_t c = 0; c < 17; ++c)
                fileByte(file, g, y, c) = static_cast<std::uint8_t>(value + (y * 17 + c) * 3);
        for (bool negative : {false, true}) {
            EpaImage image = bitmapToLogo(file, g.variant, negative);
            if (negative) // inverting twice gives the picture back
                for (std::size_t i = g.glyphs; i < g.trailer; ++i)
                    image[i] = static_cast<std::uint8_t>(~image[i]);
            ASSERT_EQ(logoToBitmapFile(image, g.variant), file)
                << "value " << value << (negative ? " negative" : "");
        }
    }
}

TEST_P(ConversionTest, WrittenFileHasTheFixedHeaderAndZeroPadding) {
    const Geometry g = GetParam();
    EpaImage image{};
    // Glyph bytes get the same value as the rest, so the 17 data bytes of a row must show 0x5A
    // while header and padding must not take it over.
    std::fill(image.begin(), image.end(), 0x5A); // header and trailer bytes must not leak
    const auto file = logoToBitmapFile(image, g.variant);
    ASSERT_EQ(file.size(), g.bmpSize);
    const BmpHeader header = bmpHeader(g.variant);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
    for (std::size_t m = 0; m < g.height; ++m)
        for (std::size_t i = 0; i < 20; ++i)
            ASSERT_EQ(file[62 + 20 * m + i], i < 17 ? 0x5A : 0) << "stored row " << m;
}

TEST_P(ConversionTest, FirstStoredRowIsLineThirteenOfTheLastCellRow) {
    const Geometry g = GetParam();
    const std::size_t cells = g.height / 14 * 17;
    EpaImage image{};
    for (std::size_t k = 0; k < cells; ++k)
        for (std::size_t y = 0; y < 14; ++y)
            image[g.glyphs + 14 * k + y] = static_cast<std::uint8_t>(k * 14 + y);
    const auto file = logoToBitmapFile(image, g.variant);
    for (std::size_t c = 0; c < 17; ++c)
        EXPECT_EQ(file[62 + c], static_cast<std::uint8_t>((cells - 17 + c) * 14 + 13)) << c;
}

TEST_P(ConversionTest, AttributesDoNotMatterForTheBitmap) {
    const Geometry g = GetParam();
    EpaImage image = bitmapToLogo(patternedBitmap(g, 0), g.variant, false);
    const auto white = logoToBitmapFile(image, g.variant);
    // Overwrites one attribute byte per cell, beginning at offset 2, with differing values. The
    // bitmap must not change, as it takes its bits from the glyphs alone.
    for (std::size_t k = 0; k < g.glyphs - 2; ++k)
        image[2 + k] = static_cast<std::uint8_t>(k);
    EXPECT_EQ(logoToBitmapFile(image, g.variant), white);
}

INSTANTIATE_TEST_SUITE_P(BothHeights, ConversionTest, ::testing::Values(Tall, Short),
                         [](const auto& info) {
                             return info.param.variant == LogoVariant::Tall ? "Tall" : "Short";
                         });

// Both heights use the same EpaImage type, so a short logo leaves part of it unused. Its trailer
// begins at 1532, and from 1602 on the image must be zero even though the source picture was all
// ones.
TEST(Conversion, ShortLogoLeavesTheRestOfTheImageZero) {
    const EpaImage image = bitmapToLogo(emptyBitmap(Short, 0xFF), LogoVariant::Short, false);
    EXPECT_EQ(image[1], 9);
    EXPECT_TRUE(
        std::all_of(image.begin() + 1602, image.end(), [](std::uint8_t b) { return b == 0; }));
}

} // namespace
} // namespace logowerk
