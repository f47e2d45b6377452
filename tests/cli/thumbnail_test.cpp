// thumbnail in-process: the board's picture scaled to the size asked for, and the inputs it
// refuses without writing anything. tests/install runs it as a file manager does.
#include "awbm_pictures.h"
#include "cli_test_support.h"
#include "epa_logos.h"

#include <QImage>
#include <gtest/gtest.h>

namespace logowerk::cli::test {
namespace {

using logowerk::testing::diagonal;
using logowerk::testing::epaLogo;

QImage readPng(const std::string& path) {
    const Bytes png = readBytes(path);
    QImage image;
    image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
    return image;
}

Bytes awbmFile(int width, int height) {
    return awbm::awbmFileBytes(diagonal(width, height));
}

Bytes whiteLogo(LogoVariant variant) {
    return epaLogo(
        variant, [](int) { return 0x0F; }, [](int, int) { return 0xFF; });
}

TEST(Thumbnail, TheLongerSideIsTheSizeAskedForAndTheShapeIsKept) {
    const struct {
        const char* what;
        Bytes input;
        int side;
        QSize expected;
    } cases[] = {
        {"tall logo", whiteLogo(LogoVariant::Tall), 128, {128, 119}},
        {"tall logo, largest", whiteLogo(LogoVariant::Tall), 2048, {2048, 1897}},
        {"tall logo, one pixel", whiteLogo(LogoVariant::Tall), 1, {1, 1}},
        {"short logo", whiteLogo(LogoVariant::Short), 100, {100, 62}},
        {"picture taller than wide", awbmFile(10, 40), 20, {5, 20}},
        {"a side that would round to nothing", awbmFile(1, 1024), 128, {1, 128}},
        {"enlarged", awbmFile(136, 84), 256, {256, 158}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("in"), c.input);
        const Outcome result = runTool(
            {"thumbnail", "--size", std::to_string(c.side), dir.file("in"), dir.file("t.png")});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(readPng(dir.file("t.png")).size(), c.expected);
    }
}

// Each target pixel averages the part of the picture under it: a line of one pixel does not
// vanish when the picture is halved, and an enlargement by a whole number gives exact blocks.
TEST(Thumbnail, ScalingAveragesWhatEachPixelCovers) {
    TempDir dir;
    // White on black: in the left eight columns of cells one line at x = 8 c + 1, the rest of
    // the logo white.
    writeBytes(dir.file("lines.epa"),
               epaLogo(
                   LogoVariant::Tall, [](int) { return 0x0F; },
                   [](int k, int) { return k % CellsAcross < 8 ? 0x40 : 0xFF; }));
    ASSERT_EQ(
        runTool({"thumbnail", "--size", "68", dir.file("lines.epa"), dir.file("half.png")}).status,
        0);
    const QImage half = readPng(dir.file("half.png"));
    ASSERT_EQ(half.size(), QSize(68, 63));
    for (int x : {0, 4, 28}) { // each covers a line and the black pixel beside it
        const QColor shade = half.pixelColor(x, 30);
        EXPECT_EQ(shade.red(), 128) << x;
        EXPECT_EQ(shade.green(), 128) << x;
        EXPECT_EQ(shade.blue(), 128) << x;
        EXPECT_EQ(half.pixel(x + 1, 30), qRgb(0, 0, 0)) << x;
    }
    EXPECT_EQ(half.pixel(50, 30), qRgb(255, 255, 255));

    // At its own size the picture is drawn as it is; three times as large, in blocks of 3 x 3.
    writeBytes(dir.file("small.awbm"), awbmFile(3, 2));
    ASSERT_EQ(
        runTool({"thumbnail", "--size", "3", dir.file("small.awbm"), dir.file("same.png")}).status,
        0);
    ASSERT_EQ(
        runTool({"thumbnail", "--size", "9", dir.file("small.awbm"), dir.file("big.png")}).status,
        0);
    const QImage source = readPng(dir.file("same.png"));
    const QImage big = readPng(dir.file("big.png"));
    ASSERT_EQ(source.size(), QSize(3, 2));
    ASSERT_EQ(big.size(), QSize(9, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(big.pixel(x, y), source.pixel(x / 3, y / 3)) << x << "," << y;
}

TEST(Thumbnail, RefusedInputsWriteNothing) {
    TempDir dir;
    Bytes cut = awbmFile(16, 16);
    cut.resize(20);
    writeBytes(dir.file("cut.awbm"), cut);
    writeBytes(dir.file("long.epa"), Bytes(2368, 0));
    writeBytes(dir.file("logo.epa"), whiteLogo(LogoVariant::Short));
    const struct {
        const char* what;
        std::string input;
        std::string output;
        const char* message;
    } cases[] = {
        {"wrong size", dir.file("long.epa"), dir.file("t.png"), "Wrong Filesize - 2368 bytes"},
        {"cut picture", dir.file("cut.awbm"), dir.file("t.png"), "cut.awbm: "},
        {"missing", dir.file("none.epa"), dir.file("t.png"), "none.epa"},
        {"a folder", dir.path(), dir.file("t.png"), "logowerk-cli: "},
        {"output is the input", dir.file("logo.epa"), dir.file("logo.epa"), "the input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome result = runTool({"thumbnail", c.input, c.output});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(exists(dir.file("t.png")));
    }
    EXPECT_EQ(readBytes(dir.file("logo.epa")), whiteLogo(LogoVariant::Short));
}

} // namespace
} // namespace logowerk::cli::test
