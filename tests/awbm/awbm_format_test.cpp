/*
 * Pins the AWBM byte layout and its colours. Hand-built files go through readAwbm() to a picture
 * and back through awbmFileBytes(), which must return the same bytes without padding bits or
 * trailing data; made pictures take the opposite way round and must come back equal. The header
 * holds no colour depth, so several sizes test how the reader tells 16 from 256 colours by the
 * palette's place and length. Malformed files must yield a fault in place of a picture, and
 * impossible pictures an exception.
 */
#include "awbm/awbm_format.h"
#include "awbm_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace logowerk::awbm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::awbmHeader;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The trailing space belongs to the tag. With it a palette adds 4 + 16 x 3 = 52 bytes for 16
// colours or 4 + 256 x 3 = 772 for 256.
Bytes tag() {
    return {'R', 'G', 'B', ' '};
}

// --- Files written out byte by byte, with the pixels they must give -------------------------

TEST(ReadAwbm, SixteenColoursWithoutPaletteGivesEachPixelFromItsFourPlanes) {
    // 3 x 2: row 0 is 1 2 15, row 1 is 8 0 5. Each row: plane 0, 1, 2, 3, one byte each, the
    // leftmost pixel in the high bit.
    const Bytes file = awbmHeader(3, 2) + Bytes{0xA0, 0x60, 0x20, 0x20, 0x20, 0x00, 0x20, 0x80};
    // Row 0 in bits from the left: plane 0 is 101, plane 1 is 011, planes 2 and 3 are 001. Plane n
    // gives bit n, so the first column reads 1, the second 2 and the third 1 + 2 + 4 + 8 = 15.
    const ReadResult result = readAwbm(file);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->width, 3);
    EXPECT_EQ(result.picture->height, 2);
    EXPECT_EQ(result.picture->depth, Depth::Colors16);
    EXPECT_EQ(result.picture->pixels, (Bytes{1, 2, 15, 8, 0, 5}));
    EXPECT_TRUE(result.picture->palette.empty());
    EXPECT_EQ(result.ignoredBytes, 0u);
    EXPECT_EQ(awbmFileBytes(*result.picture), file);
}

TEST(ReadAwbm, SixteenColourPaletteIsStoredBlueGreenRed) {
    // 9 x 1, pixels 0 to 8: two bytes per plane, the ninth pixel in the second byte's high bit.
    Bytes palette(48, 0);
    palette[0] = 1; // entry 0: blue 1, green 2, red 3
    palette[1] = 2;
    palette[2] = 3;
    palette[3] = 0x40; // entry 1: levels above 63, kept as stored
    palette[4] = 0x7F;
    palette[5] = 0xFF;
    palette[45] = 63; // entry 15: blue
    const Bytes file =
        awbmHeader(9, 1) + Bytes{0x55, 0x00, 0x33, 0x00, 0x0F, 0x00, 0x00, 0x80} + tag() + palette;
    const ReadResult result = readAwbm(file);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->pixels, (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(result.picture->palette.size(), 16u);
    EXPECT_EQ(result.picture->palette[0], (DacLevels{3, 2, 1}));
    EXPECT_EQ(result.picture->palette[1], (DacLevels{0xFF, 0x7F, 0x40}));
    EXPECT_EQ(result.picture->palette[15], (DacLevels{0, 0, 63}));
    EXPECT_EQ(awbmFileBytes(*result.picture), file);

    // The DAC takes six bits of each level; the board shows entry 15 white whatever it holds.
    const auto stored = shownColors(*result.picture, Shown::AsStored);
    ASSERT_EQ(stored.size(), 16u);
    EXPECT_EQ(stored[0], (Color{12, 8, 4}));
    // Entry 1 keeps 0xFF, 0x7F and 0x40 when read; only here do the upper two bits drop, leaving
    // 63, 63 and 0, so its blue turns to nothing.
    EXPECT_EQ(stored[1], (Color{255, 255, 0}));
    EXPECT_EQ(stored[15], (Color{0, 0, 255}));
    const auto board = shownColors(*result.picture, Shown::AsTheBoardShows);
    EXPECT_EQ(board[15], (Color{255, 255, 255}));
    EXPECT_EQ(board[1], stored[1]);
}

TEST(ReadAwbm, TwoHundredFiftySixColoursAreOneBytePerPixelAndARedGreenBluePalette) {
    Bytes palette(768, 0);
    palette[200 * 3] = 10; // entry 200: red 10, green 20, blue 30
    palette[200 * 3 + 1] = 20;
    palette[200 * 3 + 2] = 30;
    palette[255 * 3] = 63;
    const Bytes file = awbmHeader(2, 2) + Bytes{0, 200, 255, 17} + tag() + palette;
    // Here the tag follows 2 x 2 = 4 pixel bytes, where 16 colours would need 2 rows x 4 planes =
    // 8, so the picture has 256 colours.
    const ReadResult result = readAwbm(file);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->depth, Depth::Colors256);
    EXPECT_EQ(result.picture->pixels, (Bytes{0, 200, 255, 17}));
    ASSERT_EQ(result.picture->palette.size(), 256u);
    EXPECT_EQ(result.picture->palette[200], (DacLevels{10, 20, 30}));
    EXPECT_EQ(result.picture->palette[255], (DacLevels{63, 0, 0}));
    EXPECT_EQ(awbmFileBytes(*result.picture), file);
    const auto colors = shownColors(*result.picture, Shown::AsStored);
    ASSERT_EQ(colors.size(), 256u);
    EXPECT_EQ(colors[200], (Color{40, 81, 121}));
    // Only 16-colour pictures are known to show entry 15 white on the board.
    EXPECT_EQ(shownColors(*result.picture, Shown::AsTheBoardShows), colors);
}

TEST(ReadAwbm, PaddingBitsAtTheRowEndAreNotPixels) {
    const Bytes clean = awbmHeader(3, 2) + Bytes{0xA0, 0x60, 0x20, 0x20, 0x20, 0x00, 0x20, 0x80};
    // Three pixels use the high three bits of a byte. The low five hold stray bits here, as in
    // 0xA0 becoming 0xBF; reading drops them and writing puts zeros there.
    const Bytes noisy = awbmHeader(3, 2) + Bytes{0xBF, 0x7F, 0x3F, 0x3F, 0x3F, 0x1F, 0x21, 0x9F};
    const ReadResult a = readAwbm(clean);
    const ReadResult b = readAwbm(noisy);
    ASSERT_TRUE(a.picture && b.picture);
    EXPECT_EQ(a.picture->pixels, b.picture->pixels);
    EXPECT_EQ(awbmFileBytes(*b.picture), clean);
}

// --- Bytes after the picture: the board never reads them ---------------------------------

TEST(ReadAwbm, BytesAfterThePictureAreIgnoredAndCounted) {
    const Bytes pixels16{0xA0, 0x60, 0x20, 0x20, 0x20, 0x00, 0x20, 0x80};
    const Bytes palette16 = tag() + Bytes(48, 7);
    const Bytes palette256 = tag() + Bytes(768, 9);
    // Its first byte is not R, so in the case without a palette no tag follows the pixels, and the
    // R, G, B at the end lacks the tag's space.
    const Bytes extra{0x00, 0xFF, 'R', 'G', 'B'};
    struct Case {
        const char* name;
        Bytes file;
        Depth depth;
        bool palette;
    };
    const Case cases[] = {
        {"16 colours, no palette", awbmHeader(3, 2) + pixels16 + extra, Depth::Colors16, false},
        {"16 colours, palette", awbmHeader(3, 2) + pixels16 + palette16 + extra, Depth::Colors16,
         true},
        {"256 colours", awbmHeader(3, 2) + Bytes(6, 1) + palette256 + extra, Depth::Colors256,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readAwbm(c.file);
        ASSERT_TRUE(result.picture);
        EXPECT_EQ(result.picture->depth, c.depth);
        EXPECT_EQ(result.picture->palette.empty(), !c.palette);
        EXPECT_EQ(result.ignoredBytes, extra.size());
        const Bytes written = awbmFileBytes(*result.picture);
        EXPECT_EQ(written, Bytes(c.file.begin(), c.file.end() - static_cast<long>(extra.size())));
    }
}

// --- Made pictures of many sizes: the file size, and back to the same picture ---------------

struct SizeCase {
    int width;
    int height;
    Depth depth;
    bool palette;
    // Only the size test reads this; tests that need a picture for something else pass 0. For 137
    // x 48 with a palette: 137 pixels take 18 bytes a plane, so 8 + 48 x 4 x 18 + 52 = 3516.
    std::size_t fileSize;
};

// 16 colours: 8 + height x 4 x ceil(width / 8), then 52 with a palette; 256 colours: 8 +
// width x height + 772. The first three are the sizes of real logo files.
constexpr SizeCase SizeCases[] = {
    {136, 84, Depth::Colors16, true, 5772},    {136, 126, Depth::Colors16, true, 8628},
    {640, 480, Depth::Colors16, true, 153660}, {1, 1, Depth::Colors16, false, 12},
    {1, 3, Depth::Colors16, true, 72},         {3, 5, Depth::Colors16, false, 28},
    {4, 7, Depth::Colors16, true, 88}, // the 16-colour tag stands where a 256-colour one would
    {7, 2, Depth::Colors16, false, 16},        {8, 1, Depth::Colors16, false, 12},
    {9, 2, Depth::Colors16, true, 76},         {15, 4, Depth::Colors16, false, 40},
    {17, 3, Depth::Colors16, true, 96},        {135, 84, Depth::Colors16, false, 5720},
    {137, 48, Depth::Colors16, true, 3516},    {319, 9, Depth::Colors16, false, 1448},
    {639, 479, Depth::Colors16, true, 153340}, {1024, 1024, Depth::Colors16, false, 524296},
    {1, 1, Depth::Colors256, true, 781},       {3, 3, Depth::Colors256, true, 789},
    {4, 7, Depth::Colors256, true, 808},       {137, 5, Depth::Colors256, true, 1465},
    {639, 1, Depth::Colors256, true, 1419},    {640, 480, Depth::Colors256, true, 307980},
};

Picture patterned(const SizeCase& c) {
    Picture picture;
    picture.width = c.width;
    picture.height = c.height;
    picture.depth = c.depth;
    const int colors = colorCount(c.depth);
    // Pixels go in row by row from the top, and the remainder keeps each below the colour count: x
    // 6, y 1 gives 42 + 3 + 1 = 46, which is 14 in 16 colours.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            picture.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % colors));
    // Each channel follows its own formula, so entry 1 is 1, 254, 5 and a change of channel order
    // cannot go unnoticed. Green runs above 63, which checks that levels are stored without being
    // cut to six bits.
    if (c.palette)
        for (int i = 0; i < colors; ++i)
            picture.palette.push_back(DacLevels{static_cast<std::uint8_t>(i % 64),
                                                static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i * 5 % 64)});
    return picture;
}

class SizesTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizesTest, WritesTheSizeAndReadsBackTheSamePicture) {
    const Picture picture = patterned(GetParam());
    const Bytes file = awbmFileBytes(picture);
    EXPECT_EQ(file.size(), GetParam().fileSize);
    // The two 4 x 7 cases both have 28 pixel bytes, which puts the tag at byte 36 in either depth;
    // only what follows it, 48 or 768 bytes, tells them apart.
    const ReadResult result = readAwbm(file);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(*result.picture, picture);
    EXPECT_EQ(result.ignoredBytes, 0u);
}

TEST_P(SizesTest, OneBitSetShowsOnlyItsOwnPixel) {
    // Catches a plane, byte or bit that lands on a neighbour, most of all in a row's last byte.
    SizeCase c = GetParam();
    Picture picture = patterned(c);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0);
    const std::size_t last = picture.pixels.size() - 1;
    // 9 sets planes 0 and 3 and leaves 1 and 2 clear; 201 needs more than four bits. Both stay
    // below their depth's colour count.
    const std::uint8_t value = c.depth == Depth::Colors16 ? 9 : 201;
    // The picture's last pixel and then the first row's last one, which are the same pixel when
    // the height is 1.
    picture.pixels[last] = value;
    picture.pixels[static_cast<std::size_t>(c.width - 1)] = value;
    const ReadResult result = readAwbm(awbmFileBytes(picture));
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->pixels, picture.pixels);
}

// googletest wants unique names of letters, digits and underscores. Depth and palette are part of
// them because sizes such as 4 x 7 occur in both depths: 4x7_16_palette and 4x7_256_palette.
INSTANTIATE_TEST_SUITE_P(AwbmFormat, SizesTest, ::testing::ValuesIn(SizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             const SizeCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    (c.depth == Depth::Colors16 ? "_16" : "_256") +
                                    (c.palette ? "_palette" : "_vga");
                         });

// --- Files that are not AWBM pictures ----------------------------------------------------

struct BadCase {
    const char* name;
    Bytes file;
    FaultKind kind;
    // The file length the reader would have needed, or 0 where the fault is not a matter of
    // length. A 3 x 2 picture with a cut 16-colour palette needs 8 + 8 + 52 = 68.
    std::size_t needed;
};

TEST(ReadAwbm, RefusesMalformedFilesAndSaysWhy) {
    const Bytes pixels3x2(8, 0);
    const BadCase cases[] = {
        {"empty", {}, FaultKind::NoSignature, 0},
        {"other signature", Bytes{'A', 'W', 'B', 'N', 1, 0, 1, 0, 0, 0, 0, 0},
         FaultKind::NoSignature, 0},
        {"signature only", Bytes{'A', 'W', 'B', 'M'}, FaultKind::HeaderCut, 8},
        {"header cut", Bytes{'A', 'W', 'B', 'M', 3, 0, 2}, FaultKind::HeaderCut, 8},
        {"width 0", awbmHeader(0, 2) + pixels3x2, FaultKind::SizeOutOfRange, 0},
        {"height 0", awbmHeader(3, 0) + pixels3x2, FaultKind::SizeOutOfRange, 0},
        {"width 1025", awbmHeader(1025, 1) + Bytes(516, 0), FaultKind::SizeOutOfRange, 0},
        {"height 65535", awbmHeader(1, 65535), FaultKind::SizeOutOfRange, 0},
        {"no pixels", awbmHeader(3, 2), FaultKind::PixelsCut, 16},
        {"one pixel byte short", awbmHeader(3, 2) + Bytes(7, 0), FaultKind::PixelsCut, 16},
        {"tag only", awbmHeader(3, 2) + pixels3x2 + tag(), FaultKind::PaletteCut, 68},
        {"16-colour palette one byte short", awbmHeader(3, 2) + pixels3x2 + tag() + Bytes(47, 0),
         FaultKind::PaletteCut, 68},
        {"256-colour palette one byte short",
         awbmHeader(20, 2) + Bytes(40, 0) + tag() + Bytes(767, 0), FaultKind::PaletteCut, 820},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readAwbm(c.file);
        EXPECT_FALSE(result.picture);
        EXPECT_EQ(result.fault.kind, c.kind);
        EXPECT_EQ(result.fault.needed, c.needed);
        EXPECT_EQ(result.fault.actual, c.file.size());
    }
}

TEST(ReadAwbm, CutShortPaletteNamesTheDepthAndSize) {
    const ReadResult cut = readAwbm(awbmHeader(20, 2) + Bytes(40, 0) + tag() + Bytes(100, 0));
    ASSERT_FALSE(cut.picture);
    // The 100 bytes after the tag would fill a 16-colour palette, but the tag stands after 40
    // pixel bytes, where 16 colours would have it after 2 x 4 x 3 = 24, so the reader settles on
    // 256.
    EXPECT_EQ(cut.fault.depth, Depth::Colors256);
    EXPECT_EQ(cut.fault.width, 20);
    EXPECT_EQ(cut.fault.height, 2);
}

TEST(ReadAwbm, LargestSideIsAccepted) {
    // 1024 pixels fill 128 bytes in each of four planes, 512 in all, and with all bits set every
    // pixel is 15. One more column is refused above.
    const ReadResult result = readAwbm(awbmHeader(1024, 1) + Bytes(512, 0xFF));
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->pixels, Bytes(1024, 15));
}

TEST(AwbmFileBytes, RefusesPicturesNoFileCanHold) {
    const Picture good = patterned({5, 2, Depth::Colors16, true, 0});
    struct Case {
        const char* name;
        void (*spoil)(Picture&);
    };
    const Case cases[] = {
        {"width 0", [](Picture& p) { p.width = 0; }},
        {"height 1025", [](Picture& p) { p.height = 1025; }},
        {"pixel count", [](Picture& p) { p.pixels.pop_back(); }},
        {"index 16 in 16 colours", [](Picture& p) { p.pixels[3] = 16; }},
        {"palette of 15", [](Picture& p) { p.palette.pop_back(); }},
        {"256 colours without palette",
         [](Picture& p) {
             // Both change together: the pixels stay valid in 256 colours, so the missing palette
             // alone is the fault.
             p.depth = Depth::Colors256;
             p.palette.clear();
         }},
        {"256 colours with 16 entries", [](Picture& p) { p.depth = Depth::Colors256; }},
    };
    // Without this, a picture already faulty would let all the cases below pass for the wrong
    // reason.
    EXPECT_EQ(pictureProblem(good), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture bad = good;
        c.spoil(bad);
        EXPECT_NE(pictureProblem(bad), "");
        EXPECT_THROW((void)awbmFileBytes(bad), std::invalid_argument);
    }
}

// --- Colours -------------------------------------------------------------------------------

TEST(AwbmColours, SixBitLevelsBecomeEightBitsRounded) {
    struct Case {
        std::uint8_t level;
        std::uint8_t value;
    };
    // The upper two bits drop first, so 64 counts as 0 and 0x52 as 18, which gives 72.86, rounded
    // to 73. 31 and 32 show rounding both ways: 125.48 and 129.52.
    constexpr Case cases[] = {{0, 0},    {1, 4},    {21, 85}, {31, 125},  {32, 130},   {42, 170},
                              {62, 251}, {63, 255}, {64, 0},  {0x52, 73}, {0x7F, 255}, {0xFF, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(to8Bit(c.level), c.value) << "level " << int{c.level};
}

TEST(AwbmColours, WithoutPaletteThePixelsShowTheVgaColours) {
    Picture picture = patterned({4, 4, Depth::Colors16, false, 0});
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (Shown shown : {Shown::AsStored, Shown::AsTheBoardShows}) {
        const auto colors = shownColors(picture, shown);
        ASSERT_EQ(colors.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            const Color c = colors[static_cast<std::size_t>(i)];
            EXPECT_EQ((c.red << 16) | (c.green << 8) | c.blue, expected[i]) << "entry " << i;
        }
    }
}

TEST(AwbmColours, PixelsOfEntry15ShowWhiteOnTheBoardWhenItHoldsAnotherColour) {
    Picture picture = patterned({16, 16, Depth::Colors16, true, 0}); // uses every value 0 to 15
    picture.palette[15] = {63, 0, 0};
    // The result is the colour the file holds, which the board hides behind white. Each variant
    // below takes away one condition and must give none: a colour other than white, a pixel using
    // the entry, a palette, and 16 colours.
    EXPECT_EQ(colorShownWhite(picture), (Color{255, 0, 0}));
    Picture white = picture;
    white.palette[15] = {63, 63, 63};
    EXPECT_FALSE(colorShownWhite(white));
    Picture unused = picture;
    std::replace(unused.pixels.begin(), unused.pixels.end(), std::uint8_t{15}, std::uint8_t{14});
    EXPECT_FALSE(colorShownWhite(unused));
    Picture vga = picture;
    vga.palette.clear();
    EXPECT_FALSE(colorShownWhite(vga));
    // Pixel 0 of row 5 is 3 x 5 = 15 here too, so the depth alone makes the difference.
    Picture deep = patterned({16, 16, Depth::Colors256, true, 0});
    deep.palette[15] = {63, 0, 0};
    EXPECT_FALSE(colorShownWhite(deep));
}

} // namespace
} // namespace logowerk::awbm
