#include "editor/board_screen.h"
#include "editor/zoom.h"
#include "pixel_grid.h"

#include <gtest/gtest.h>
#include <vector>

namespace logowerk {

void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

namespace {

using testing::pixelsAre;

constexpr Rgb hex(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

// The bytes of an EPA file of this size whose header says `columns` x `rows`.
std::vector<std::uint8_t> fileWithHeader(std::size_t size, int columns, int rows) {
    std::vector<std::uint8_t> file(size, 0);
    file[0] = static_cast<std::uint8_t>(columns);
    file[1] = static_cast<std::uint8_t>(rows);
    return file;
}

PixelBuffer drawnScreen(std::span<const std::uint8_t> file, BlinkPhase phase = BlinkPhase::Shown,
                        int scale = 1, BoardGeneration generation = BoardGeneration::Award451PG) {
    PixelBuffer buffer;
    drawTextScreen(postTextScreen(file, generation), phase, scale, buffer);
    return buffer;
}

// The smallest rectangle holding every pixel that is not black; empty when all are black.
Rect litBox(const PixelBuffer& buffer, int fromX = 0) {
    int left = buffer.width(), top = buffer.height(), right = -1, bottom = -1;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = fromX; x < buffer.width(); ++x)
            if (buffer.rgb(x, y) != Rgb{}) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

// What the board showed, and the rest of the VGA colours: the logo's first cell has this
// attribute and the glyph line 0xF0, so its first pixel row shows four pixels of what set
// bits show and four of what clear bits show.
struct AttributeCase {
    std::uint8_t attribute;
    BlinkPhase phase;
    std::uint32_t setBits;
    std::uint32_t clearBits;
};
constexpr BlinkPhase Shown = BlinkPhase::Shown;
constexpr BlinkPhase Hidden = BlinkPhase::Hidden;
constexpr AttributeCase AttributeCases[] = {
    {0x1E, Shown, 0xFFFF55, 0x0000AA},  // yellow on blue
    {0x4E, Shown, 0xFFFF55, 0xAA0000},  // yellow on red
    {0x7F, Shown, 0xFFFFFF, 0xAAAAAA},  // white on light grey
    {0x7F, Hidden, 0xFFFFFF, 0xAAAAAA}, // no blink bit: both phases alike
    {0xF0, Shown, 0x000000, 0xAAAAAA},  // black on light grey, blinking
    {0xF0, Hidden, 0xAAAAAA, 0xAAAAAA}, // ... and in its other phase only the background
    {0x8F, Hidden, 0x000000, 0x000000}, // blinking white on black vanishes
    {0xDC, Hidden, 0xAA00AA, 0xAA00AA}, // background 5 (bits 4-6) without bit 7's help
    {0xDC, Shown, 0xFF5555, 0xAA00AA},  {0x21, Shown, 0x0000AA, 0x00AA00},
    {0x32, Shown, 0x00AA00, 0x00AAAA},  {0x53, Shown, 0x00AAAA, 0xAA00AA},
    {0x64, Shown, 0xAA0000, 0xAA5500},  {0x05, Shown, 0xAA00AA, 0x000000},
    {0x06, Shown, 0xAA5500, 0x000000},  {0x07, Shown, 0xAAAAAA, 0x000000},
    {0x08, Shown, 0x555555, 0x000000},  {0x09, Shown, 0x5555FF, 0x000000},
    {0x0A, Shown, 0x55FF55, 0x000000},  {0x0B, Shown, 0x55FFFF, 0x000000},
    {0x0C, Shown, 0xFF5555, 0x000000},  {0x0D, Shown, 0xFF55FF, 0x000000},
    {0x0F, Hidden, 0xFFFFFF, 0x000000},
};

TEST(BoardScreen, AttributeByteGivesForegroundBackgroundAndBlink) {
    for (const AttributeCase& c : AttributeCases) {
        auto file = fileWithHeader(TallGrid.fileSize, 17, 9);
        file[cellAttributeOffset(0)] = c.attribute;
        file[glyphByteOffset(LogoVariant::Tall, 0, 0)] = 0xF0;
        const PixelBuffer screen = drawnScreen(file, c.phase);
        const testing::Legend legend = {{'S', hex(c.setBits)}, {'C', hex(c.clearBits)}};
        EXPECT_TRUE(pixelsAre(screen, 480, 14, {"SSSSCCCC"}, legend))
            << "attribute " << int(c.attribute)
            << (c.phase == Hidden ? " hidden phase" : " shown phase");
        // Clear glyph lines show the background.
        EXPECT_TRUE(pixelsAre(screen, 480, 15, {"CCCCCCCC"}, legend)) << int(c.attribute);
    }
}

TEST(BoardScreen, AttributeByteRoundTrips) {
    for (int byte = 0; byte < 256; ++byte) {
        const TextAttribute a = decodeTextAttribute(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(textAttributeByte(a), byte);
        EXPECT_EQ(a.foreground, byte & 15);
        EXPECT_EQ(a.background, (byte >> 4) & 7);
        EXPECT_EQ(a.blink, byte >= 128);
    }
}

TEST(BoardScreen, TrailerIsTheIconInLightBlueAtTheTopLeft) {
    const EpaImage image = newEpaImage(LogoVariant::Short);
    EpaImage copy = image;
    const std::vector<std::uint8_t> file = epaFileBytes(copy, LogoVariant::Short);
    const PixelBuffer screen = drawnScreen(file);
    // Glyphs 1 and 2 at columns 1 and 2 of row 1, glyphs 3 to 5 at columns 0 to 2 of row 2.
    EXPECT_TRUE(
        pixelsAre(screen, 0, 14,
                  {
                      "KKKKKKKKKKKKKBBBBKKKKKKKKKKKKKKK", "KKKKKKKKKKKBBBBBBBBKKKKKKKKKKKKK",
                      "KKKKKKKKKKKBBBBBBBBKKKKKKKKKKKKK", "KKKKKKKKKKBBBBBBBBBBKKKKKKKKKKKK",
                      "KKKKKKKKKKBBBBBBBBBBKKKKKKKKKKKK", "KKKKKKKKKBBBBBBBBBBBBKKKKKKKKKKK",
                      "KKKKKKKKKBBBBBBBBBBBBKKKKKKKKKKK", "KKKKKKKKKBBBBBBBBBBBBKKKKKKKKKKK",
                      "KKKKKKKKKKBBBBBBBBBBKKKKKKKKKKKK", "KKKKKKKKKKBBBBBBBBBBKKKKKKKKKKKK",
                      "KKKKKKKKKKKBBBBBBBBKKKKKKKKKKKKK", "KKKKKKKKKKKBBBBBBBBKKKKKKKKKKKKK",
                      "KKKKKKKKKKKKKBBBBKKKKKKKKKKKKKKK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
                      "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK", "KKKKBBBKBBBBBBBBBBBKKKKKKKKKKKKK",
                      "KKKBBBKBBBBBBBBBBBBKKKKKKKKKKKKK", "KKBBBBKBBBBBBBBBBBBKKKKKKKKKKKKK",
                      "KBBBBKBBBBBBBBBBBBKKKKKKKKKKKKKK", "BBBBBKBBBBBBBBBBBBKKKKKKKKKKKKKK",
                      "KKKKKBBBBBBBBBBBBBKKKKKKKKKKKKKK", "KKKKKBBBBBBKBBBBBKKKKKKKKKKKKKKK",
                      "KKKKBBBBBBKKKBBBBKKKKKKKKKKKKKKK", "KKKKBBBBKKKKKKBBBKKKKKKKKKKKKKKK",
                      "KKKBBBBKKKKKKKBBKKKKKKKKKKKKKKKK", "KKKBBKKKKKKKKKBBKKKKKKKKKKKKKKKK",
                      "KKBKKKKKKKKKKKKBKKKKKKKKKKKKKKKK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
                  },
                  {{'K', hex(0)}, {'B', hex(0x5555FF)}}));
    // A new logo's glyphs are all clear, so nothing but the icon is lit.
    EXPECT_EQ(litBox(screen), (Rect{0, 14, 21, 27}));
}

TEST(BoardScreen, LogoStandsAtItsGenerationsColumnOfRowOneInBothHeights) {
    // 4.51PG and 6.0 boards draw it from column 60, 6.00PG boards flush right from column 63.
    struct Case {
        BoardGeneration generation;
        int left;
    };
    constexpr Case cases[] = {
        {BoardGeneration::Award451PG, 480},
        {BoardGeneration::Award60, 480},
        {BoardGeneration::Award600PG, 504},
    };
    for (const Case& c : cases)
        for (const CellGrid& grid : {TallGrid, ShortGrid}) {
            SCOPED_TRACE(std::string(generationName(c.generation)) + " " +
                         std::to_string(grid.cellsDown));
            auto file = fileWithHeader(static_cast<std::size_t>(grid.fileSize), 17, grid.cellsDown);
            for (int k = 0; k < grid.cellCount; ++k)
                file[cellAttributeOffset(k)] = 0x0F;
            for (int i = grid.glyphOffset; i < grid.trailerOffset; ++i)
                file[static_cast<std::size_t>(i)] = 0xFF;
            const PixelBuffer screen = drawnScreen(file, Shown, 1, c.generation);
            EXPECT_EQ(screen.size(), (Size{640, 350}));
            // y 14 to 139 (tall) or 97 (short); the icon's trailer is all clear.
            EXPECT_EQ(litBox(screen), (Rect{c.left, 14, 136, grid.pictureHeight}));
            EXPECT_EQ(logoScreenOrigin(c.generation), (Point{c.left, 14}));
        }
}

TEST(BoardScreen, OnASixPointZeroZeroBoardAWideHeaderIsCutAtColumn80) {
    // 20 columns from column 63: the last three are left out, nothing wraps into the next row.
    auto file = fileWithHeader(TallGrid.fileSize, 20, 1);
    for (int k = 0; k < 20; ++k) {
        file[cellAttributeOffset(k)] = 0x0F;
        file[2 + 20 + 14 * static_cast<std::size_t>(k)] = 0xFF;
    }
    const PixelBuffer screen = drawnScreen(file, Shown, 1, BoardGeneration::Award600PG);
    EXPECT_EQ(litBox(screen, 3 * CellWidth), (Rect{504, 14, 136, 1}));
}

TEST(BoardScreen, LayoutComesFromTheHeaderBytesNotTheSize) {
    // A file of a tall logo's size whose row byte says 6: the board draws six rows, finds the
    // glyphs right after 102 attributes and the icon after them.
    auto file = fileWithHeader(TallGrid.fileSize, 17, 6);
    for (int k = 0; k < ShortGrid.cellCount; ++k)
        file[cellAttributeOffset(k)] = 0x0F;
    file[static_cast<std::size_t>(ShortGrid.glyphOffset)] = 0x80;   // cell 0, line 0
    file[static_cast<std::size_t>(TallGrid.glyphOffset)] = 0x01;    // cell 3's line 9 for the board
    file[static_cast<std::size_t>(ShortGrid.trailerOffset)] = 0xFF; // icon glyph 1, line 0
    file[static_cast<std::size_t>(TallGrid.trailerOffset)] = 0xFF;  // a glyph line, not the icon
    const PixelBuffer screen = drawnScreen(file);
    EXPECT_TRUE(pixelsAre(screen, 480, 14, {"WKKKKKKK"}, {{'W', hex(0xFFFFFF)}, {'K', {}}}));
    EXPECT_TRUE(pixelsAre(screen, 8, 14, {"BBBBBBBB"}, {{'B', hex(0x5555FF)}, {'K', {}}}));
    EXPECT_TRUE(pixelsAre(screen, 504, 23, {"KKKKKKKW"}, {{'W', hex(0xFFFFFF)}, {'K', {}}}));
    // Offset 2297 is a line of cell 156, past the six rows: nothing else is lit.
    EXPECT_EQ(litBox(screen, 480), (Rect{480, 14, 32, 10}));

    EXPECT_EQ(boardLogoLayout(file).cellCount(), 102);
    EXPECT_EQ(boardLogoLayout(std::span<const std::uint8_t>{}).cellCount(), 0);
}

TEST(BoardScreen, HeaderLargerThanTheScreenIsCutAtItsEdges) {
    // 255 x 255 cells: the screen shows 20 columns and 24 rows of them and nothing wraps to
    // the left; bytes past the file's end read as 0.
    std::vector<std::uint8_t> file(TallGrid.fileSize, 0xFF);
    const PixelBuffer screen = drawnScreen(file);
    // Logo column 19 of row 0: attribute 0xFF (white on light grey), its glyph lies past the
    // file's end, so the cell shows its background.
    EXPECT_TRUE(pixelsAre(screen, 632, 14, {"GGGGGGGG"}, {{'G', hex(0xAAAAAA)}}));
    EXPECT_EQ(litBox(screen, 3 * CellWidth).x, 480);
    // A header of 0 x 0 draws no logo cell at all, only the icon from offset 2 on.
    const auto empty = fileWithHeader(TallGrid.fileSize, 0, 0);
    EXPECT_EQ(litBox(drawnScreen(empty)), Rect{});
}

TEST(BoardScreen, LogoCellUnderAScreenPixel) {
    struct Case {
        BoardLogoLayout layout;
        Point pixel;
        std::optional<int> cell;
        BoardGeneration generation = BoardGeneration::Award451PG;
    };
    constexpr BoardGeneration Late = BoardGeneration::Award600PG;
    const Case cases[] = {
        {{17, 9}, {480, 14}, 0},
        {{17, 9}, {615, 139}, 152},
        {{17, 9}, {488, 28}, 18},
        {{17, 9}, {479, 14}, std::nullopt},
        {{17, 9}, {480, 13}, std::nullopt},
        {{17, 9}, {616, 14}, std::nullopt},
        {{17, 9}, {480, 140}, std::nullopt},
        {{17, 6}, {615, 97}, 101},
        {{17, 6}, {480, 98}, std::nullopt},
        {{16, 9}, {607, 28}, 31},
        {{16, 9}, {608, 28}, std::nullopt},
        {{255, 255}, {639, 349}, 23 * 255 + 19},
        {{255, 255}, {640, 14}, std::nullopt},
        {{17, 9}, {503, 14}, std::nullopt, Late},
        {{17, 9}, {504, 14}, 0, Late},
        {{17, 9}, {639, 139}, 152, Late},
        {{17, 9}, {480, 14}, 0, BoardGeneration::Award60},
        {{255, 255}, {639, 349}, 23 * 255 + 16, Late},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boardLogoCellAt(c.layout, c.pixel, c.generation), c.cell)
            << c.layout.columns << "x" << c.layout.rows << " at " << c.pixel.x << "," << c.pixel.y;
}

TEST(BoardScreen, ScaledDrawingIsTheScreenInBlocks) {
    auto file = fileWithHeader(TallGrid.fileSize, 17, 9);
    for (std::size_t i = 2; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (BlinkPhase phase : {Shown, Hidden}) {
        const PixelBuffer one = drawnScreen(file, phase, 1);
        for (int scale : {2, 3, 4}) {
            const PixelBuffer scaled = drawnScreen(file, phase, scale);
            ASSERT_EQ(scaled.size(), (Size{640 * scale, 350 * scale}));
            EXPECT_TRUE(std::equal(scaled.data(), scaled.data() + 640 * 350 * scale * scale,
                                   scaledBuffer(one, scale).data()))
                << "scale " << scale;
        }
    }
}

TEST(BoardScreen, RedrawingOneCellMatchesAWholeRedraw) {
    auto file = fileWithHeader(TallGrid.fileSize, 17, 9);
    for (std::size_t i = 2; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 13 + 5);
    for (int scale : {1, 3}) {
        TextScreen screen = postTextScreen(file, BoardGeneration::Award451PG);
        PixelBuffer buffer;
        drawTextScreen(screen, Shown, scale, buffer);
        const CellPos changed{5, 67};
        screen[textCellIndex(changed)].attribute = 0xF4;
        screen[textCellIndex(changed)].glyph[3] = 0x5A;
        drawTextCell(screen, changed, Hidden, scale, buffer);
        // The whole screen in the hidden phase, except that only the changed cell was redrawn
        // in it: every other blinking cell still shows its first phase.
        PixelBuffer whole;
        drawTextScreen(screen, Shown, scale, whole);
        PixelBuffer hidden;
        drawTextScreen(screen, Hidden, scale, hidden);
        const Rect r = textCellRect(changed, scale);
        EXPECT_EQ(r, (Rect{67 * 8 * scale, 5 * 14 * scale, 8 * scale, 14 * scale}));
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x) {
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                ASSERT_EQ(buffer.pixel(x, y), inside ? hidden.pixel(x, y) : whole.pixel(x, y))
                    << x << "," << y << " scale " << scale;
            }
    }
}

TEST(BoardScreen, OnlyCellsThatChangeWithThePhaseBlink) {
    TextCell cell;
    cell.glyph[0] = 0x81;
    cell.attribute = 0x1E;
    EXPECT_FALSE(textCellBlinks(cell));
    cell.attribute = 0x9E;
    EXPECT_TRUE(textCellBlinks(cell));
    cell.attribute = 0x80; // black on black: nothing to see in either phase
    EXPECT_FALSE(textCellBlinks(cell));
}

} // namespace
} // namespace logowerk
