/*
 * Pins the fixed header and trailer tables, then follows an image through its life: newEpaImage
 * builds it, refillEpaImage overlays file bytes, epaFileBytes turns it into what is saved. The
 * image has room for a tall logo, 2367 bytes, whichever variant it holds; a short one uses the
 * first 1602. Saving a short logo also changes the image passed in, so tests compare it with a
 * copy taken before.
 */
#include "logo/epa_image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <sstream>
#include <string>

namespace logowerk {
namespace {

std::vector<std::uint8_t> fromHex(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::uint8_t> bytes;
    // Read as unsigned because extracting into a uint8_t would take single characters, not
    // numbers: "1F" must become 31. Reading stops at the end or at the first word that is not
    // hexadecimal.
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// A recognisable image: every offset holds a value derived from its position.
EpaImage patternedImage() {
    EpaImage image{};
    // Values wrap at 256 and repeat only after 256 bytes, so a small shift is noticed. Offset 1
    // holds 10, which is neither the tall row count 9 nor the short 6.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

TEST(FixedTables, DefaultHeaderIsSeventeenNineAndFifteens) {
    // Two leading bytes and one attribute for each of the 153 cells of a tall logo.
    ASSERT_EQ(DefaultEpaHeader.size(), 155u);
    EXPECT_EQ(DefaultEpaHeader[0], 17);
    EXPECT_EQ(DefaultEpaHeader[1], 9);
    EXPECT_TRUE(std::all_of(DefaultEpaHeader.begin() + 2, DefaultEpaHeader.end(),
                            [](std::uint8_t b) { return b == 15; }));
}

TEST(FixedTables, TrailerHoldsTheFiveGlyphRuns) {
    // Five rows of 14 bytes, one glyph each, 70 in all; the size check below catches a slip in
    // this text.
    const auto expected = fromHex("07 1F 1F 3F 3F 7F 7F 7F 3F 3F 1F 1F 07 00 "
                                  "80 E0 E0 F0 F0 F8 F8 F8 F0 F0 E0 E0 80 00 "
                                  "00 0E 1D 3D 7B FB 07 07 0F 0F 1E 18 20 00 "
                                  "00 FF FF FF FF FF FF EF C7 03 03 03 01 00 "
                                  "00 E0 E0 E0 C0 C0 C0 80 80 80 00 00 00 00");
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(std::vector<std::uint8_t>(EpaTrailer.begin(), EpaTrailer.end()), expected);
    EXPECT_EQ(fromHex("07 1F 1F 3F"),
              std::vector<std::uint8_t>(EpaTrailer.begin(), EpaTrailer.begin() + 4));
    EXPECT_EQ(fromHex("80 00 00 00 00"),
              std::vector<std::uint8_t>(EpaTrailer.end() - 5, EpaTrailer.end()));
}

TEST(NewEpaImage, StartsWithTheDefaultHeaderAndEndsWithTheTrailer) {
    struct Case {
        LogoVariant variant;
        std::size_t glyphs, trailer;
    };
    // The short header is the default one cut off after 2 + 102 bytes. Its 102 glyphs of 14 bytes
    // then end at 104 + 1428 = 1532, where the trailer starts.
    constexpr Case cases[] = {{LogoVariant::Tall, 155, 2297}, {LogoVariant::Short, 104, 1532}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyphs);
        const EpaImage image = newEpaImage(c.variant);
        EXPECT_EQ(image[0], 17);
        EXPECT_EQ(image[1], 9); // the short row count is written only when saving
        EXPECT_TRUE(std::all_of(image.begin() + 2, image.begin() + c.glyphs,
                                [](std::uint8_t b) { return b == 15; }));
        EXPECT_TRUE(std::all_of(image.begin() + c.glyphs, image.begin() + c.trailer,
                                [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(EpaTrailer.begin(), EpaTrailer.end(), image.begin() + c.trailer));
        // Empty for a tall logo, whose trailer ends at 2367; for a short one it covers the 765
        // bytes from 1602 on.
        EXPECT_TRUE(std::all_of(image.begin() + c.trailer + 70, image.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(RefillEpaImage, CopiesFromTheStartAndKeepsTheRest) {
    struct Case {
        std::size_t fileLength;
        std::size_t copied;
    };
    // Shorter than the image (a short logo among them), exactly as long, and longer.
    constexpr Case cases[] = {{0, 0}, {1, 1}, {1602, 1602}, {2367, 2367}, {4000, 2367}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileLength);
        std::vector<std::uint8_t> file(c.fileLength);
        // Counts up from 100 and wraps. At no offset does this equal the pattern of the image,
        // since 100 + i and 7i + 3 differ by an odd number, so every byte shows which side it came
        // from.
        std::iota(file.begin(), file.end(), std::uint8_t{100});
        const EpaImage before = patternedImage();
        EpaImage image = before;
        refillEpaImage(image, file);
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + c.copied, file.begin()));
        EXPECT_TRUE(std::equal(image.begin() + c.copied, image.end(), before.begin() + c.copied));
    }
}

TEST(EpaFileBytes, TallKeepsItsOwnHeaderAndTrailer) {
    // The pattern matches neither fixed table, so a default header or trailer slipped in on saving
    // would be seen.
    EpaImage image = patternedImage();
    const EpaImage before = image;
    const auto bytes = epaFileBytes(image, LogoVariant::Tall);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(before.begin(), before.end()));
    EXPECT_EQ(image, before);
}

TEST(EpaFileBytes, ShortGetsRowCountSixAndTheFixedTrailer) {
    EpaImage image = patternedImage();
    const EpaImage before = image;
    const auto bytes = epaFileBytes(image, LogoVariant::Short);
    ASSERT_EQ(bytes.size(), 1602u);
    EXPECT_EQ(bytes[0], before[0]);
    EXPECT_EQ(bytes[1], 6);
    EXPECT_TRUE(std::equal(bytes.begin() + 2, bytes.begin() + 1532, before.begin() + 2));
    // The trailer comes from the table, not from the image, which holds pattern bytes there and
    // keeps them.
    EXPECT_TRUE(std::equal(EpaTrailer.begin(), EpaTrailer.end(), bytes.begin() + 1532));
    // The row count changes in memory too, and nothing else does.
    EpaImage expected = before;
    expected[1] = 6;
    EXPECT_EQ(image, expected);
}

TEST(EpaFileBytes, ConvertedShortLogoSavesAsAShortFile) {
    // A new short image still has 9 at offset 1; saving is what turns it into 6.
    EpaImage image = newEpaImage(LogoVariant::Short);
    const auto bytes = epaFileBytes(image, LogoVariant::Short);
    ASSERT_EQ(bytes.size(), 1602u);
    EXPECT_EQ(bytes[1], 6);
    EXPECT_EQ(image[1], 6);
    EXPECT_TRUE(std::equal(EpaTrailer.begin(), EpaTrailer.end(), bytes.end() - 70));
}

} // namespace
} // namespace logowerk
