/*
 * Checks the layout numbers of both logo variants, the offsets computed from them and the
 * recognition of a file by its size. Expected values are written out as literals, so a change in
 * the shared arithmetic cannot pass unnoticed.
 */
#include "logo/logo_variant.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

TEST(CellGrid, BothVariantsFollowTheLayoutArithmetic) {
    struct Case {
        LogoVariant variant;
        int cellsDown, cells, glyphs, trailer, size, height, bmpSize;
    };
    // Rows are 17 cells wide. For the short logo: 17 * 6 = 102 cells, glyphs from 2 + 102 = 104,
    // trailer at 104 + 14 * 102 = 1532, file end at 1602. The bitmap has 62 bytes before its
    // pixels and 20 per line (17 padded to a multiple of four): 62 + 84 * 20 = 1742.
    constexpr Case cases[] = {
        {LogoVariant::Tall, 9, 153, 155, 2297, 2367, 126, 2582},
        {LogoVariant::Short, 6, 102, 104, 1532, 1602, 84, 1742},
    };
    for (const Case& c : cases) {
        const CellGrid& g = cellGrid(c.variant);
        SCOPED_TRACE(c.cellsDown);
        EXPECT_EQ(g.variant, c.variant);
        EXPECT_EQ(g.cellsDown, c.cellsDown);
        EXPECT_EQ(g.cellCount, c.cells);
        EXPECT_EQ(g.glyphOffset, c.glyphs);
        EXPECT_EQ(g.trailerOffset, c.trailer);
        EXPECT_EQ(g.fileSize, c.size);
        EXPECT_EQ(g.pictureHeight, c.height);
        EXPECT_EQ(g.bmpFileSize, c.bmpSize);
        // The glyph table ends right before the trailer and the trailer ends the file.
        EXPECT_EQ(g.glyphOffset + CellHeight * g.cellCount, g.trailerOffset);
        EXPECT_EQ(g.trailerOffset + TrailerSize, g.fileSize);
    }
    EXPECT_EQ(EpaImageSize, static_cast<std::size_t>(TallGrid.fileSize));
}

TEST(CellGrid, PixelAndAttributeOffsetsAtTheCorners) {
    struct Case {
        LogoVariant variant;
        int x, y, offset;
    };
    // Glyphs are stored cell by cell, 14 bytes each, not line by line. Tall pixel 8,14 is the top
    // line of cell 17 + 1 = 18, so 155 + 18 * 14 = 407.
    constexpr Case pixels[] = {
        {LogoVariant::Tall, 0, 0, 155},      {LogoVariant::Tall, 135, 125, 2296},
        {LogoVariant::Tall, 8, 14, 407},     {LogoVariant::Tall, 7, 13, 168},
        {LogoVariant::Tall, 0, 14, 393},     {LogoVariant::Short, 0, 0, 104},
        {LogoVariant::Short, 135, 83, 1531}, {LogoVariant::Short, 0, 14, 342},
    };
    for (const Case& c : pixels)
        EXPECT_EQ(pixelByteOffset(c.variant, c.x, c.y), c.offset) << c.x << "," << c.y;

    // Attributes start at 2 in both variants, so no variant is passed; the last one lies right
    // before the first glyph.
    EXPECT_EQ(cellAttributeOffset(0), 2);
    EXPECT_EQ(cellAttributeOffset(152), 154); // row 8, column 16 of a tall logo
    EXPECT_EQ(cellAttributeOffset(101), 103); // last cell of a short logo
    EXPECT_EQ(glyphByteOffset(LogoVariant::Tall, 152, 13), 2296);
    EXPECT_EQ(glyphByteOffset(LogoVariant::Short, 101, 13), 1531);
}

TEST(CellGrid, VariantsAreRecognisedBySizeAlone) {
    struct Case {
        std::uintmax_t size;
        std::optional<LogoVariant> epa, bmp;
    };
    // Near misses by one byte are refused. The last size would become 2367 if it were cut to 32
    // bits.
    const Case cases[] = {
        {2367, LogoVariant::Tall, std::nullopt}, {1602, LogoVariant::Short, std::nullopt},
        {2582, std::nullopt, LogoVariant::Tall}, {1742, std::nullopt, LogoVariant::Short},
        {2366, std::nullopt, std::nullopt},      {2368, std::nullopt, std::nullopt},
        {1601, std::nullopt, std::nullopt},      {2583, std::nullopt, std::nullopt},
        {0, std::nullopt, std::nullopt},         {(std::uintmax_t{1} << 32) + 2367, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(variantForEpaSize(c.size), c.epa) << c.size;
        EXPECT_EQ(variantForBmpSize(c.size), c.bmp) << c.size;
    }
}

} // namespace
} // namespace logowerk
