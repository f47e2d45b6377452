// Reading pictures that would cost too much memory or time, cut files, damaged files, and the
// working copy that every conversion is made from.
#include "import/import_picture.h"
#include "import/picture_reading.h"
#include "picture_fixtures.h"
#include "workflow/picture_import_texts.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace logowerk {
namespace {

using testing::Bytes;
using testing::cut;
using testing::encoded;
using testing::fillRect;
using testing::solid;

QImage indexedWithTransparency(int width, int height) {
    QImage picture(width, height, QImage::Format_Indexed8);
    picture.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)});
    picture.fill(1);
    return picture;
}

QImage deep(int width, int height) {
    QImage picture(width, height, QImage::Format_RGBA64);
    picture.fill(QColor(255, 255, 255));
    return picture;
}

// The start-of-scan markers of a JPEG: coded data never holds 0xFF 0xDA.
int scansOf(const Bytes& jpeg) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        count += jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA;
    return count;
}

TEST(LoadPicture, APictureThatWouldTakeTooMuchMemoryOrTimeIsRefusedAndSaysWhy) {
    // Small files whose headers promise much: each is refused before it is decoded.
    const Bytes rgba = encoded(solid(16, 16, 0xFFFFFFFF), "PNG");
    const Bytes palette = encoded(indexedWithTransparency(16, 16), "PNG");
    const Bytes sixteenBits = encoded(deep(16, 16), "PNG");
    // 2048 x 2048 in one grey; its last scan, a few bytes long, walks all 65536 luminance
    // blocks, and 300 more of it ask for 20 million block visits.
    const Bytes jpeg = testing::progressiveJpeg(solid(2048, 2048, 0xFF808080), 50);
    const Bytes repeatedScans = testing::withLastScanRepeated(jpeg, 300);
    ASSERT_LT(repeatedScans.size(), 1u << 20);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
    };
    const Case cases[] = {
        {"RGBA PNG", testing::withPngSize(rgba, 5792, 5792),
         "the picture is 5792 x 5792 pixels, too large to be read; pictures up to 25000000 "
         "pixels can be imported"},
        {"one row beyond the pixel limit", testing::withPngSize(rgba, 5000, 5001),
         "the picture is 5000 x 5001 pixels, too large to be read; pictures up to 25000000 "
         "pixels can be imported"},
        {"palette PNG with transparency", testing::withPngSize(palette, 5792, 5792),
         "the picture is 5792 x 5792 pixels, too large to be read; pictures up to 25000000 "
         "pixels can be imported"},
        {"16-bit PNG", testing::withPngSize(sixteenBits, 4200, 4200),
         "the picture is 4200 x 4200 pixels of 64 bits, too large to be read; pictures of that "
         "depth can be imported up to 12500000 pixels"},
        {"progressive JPEG of many empty scans", repeatedScans,
         "the JPEG picture is stored in " + std::to_string(scansOf(jpeg) + 300) +
             " scans, too many for its 2048 x 2048 pixels to be read in reasonable time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = importPicture(c.bytes, ImportChoices{});
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(pictureRefusalClause(*result.refusal), c.error);
        EXPECT_TRUE(result.fileBytes.empty());
    }
    // The same JPEG without the repeated scans is read.
    EXPECT_TRUE(loadPicture(jpeg).ok()) << loadPicture(jpeg).reason;
}

TEST(LoadPicture, ALargePictureIsKeptAtFourTimesTheSizeThatCoversTheFrame) {
    // 1500 x 1000: covering 136 x 126 takes 0.126 of it, four times that is 756 x 504. The
    // left two thirds are white, the rest black (or transparent where the format can).
    QImage picture = solid(1500, 1000, 0xFF000000);
    fillRect(picture, 0, 0, 1000, 1000, 0xFFFFFFFF);
    QImage palette = indexedWithTransparency(1500, 1000);
    for (int y = 0; y < 1000; ++y)
        std::fill_n(palette.scanLine(y) + 1000, 500, 0);
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* name;
        Bytes bytes;
        bool transparentRight;
    };
    const Case cases[] = {
        {"RGBA PNG, scaled by its reader", encoded(picture, "PNG"), false},
        {"JPEG, scaled by its decoder", encoded(opaque, "JPEG", 95), false},
        {"palette PNG", encoded(palette, "PNG"), true},
        {"16-bit PNG", encoded(picture.convertToFormat(QImage::Format_RGBA64), "PNG"), false},
        {"bitmap", encoded(opaque, "BMP"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedPicture loaded = loadPicture(c.bytes);
        ASSERT_TRUE(loaded.ok()) << loaded.reason;
        EXPECT_EQ(loaded.width, 1500);
        EXPECT_EQ(loaded.height, 1000);
        EXPECT_EQ(loaded.working.size(), QSize(756, 504));
        EXPECT_FALSE(loaded.incomplete);
        // Well inside each part, and at the edge (column 504 of 756 is where 1000 of 1500 is).
        for (const int y : {0, 250, 503}) {
            EXPECT_GE(qGray(loaded.working.pixel(0, y)), 240);
            EXPECT_GE(qGray(loaded.working.pixel(500, y)), 240);
            const QRgb right = loaded.working.pixel(508, y);
            if (c.transparentRight)
                EXPECT_EQ(qAlpha(right), 0);
            else
                EXPECT_LE(qGray(right), 15);
            EXPECT_LE(qGray(loaded.working.pixel(755, y)), 15);
        }
    }
    // A picture no larger than four times the cover size is kept as it is, pixel for pixel.
    const QImage small = picture.scaled(544, 400);
    const LoadedPicture kept = loadPicture(encoded(small, "PNG"));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept.working, small.convertToFormat(kept.working.format()));
}

TEST(LoadPicture, ACutPictureIsReadAsFarAsItGoesAndIsSaidToBeIncomplete) {
    QImage photo(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            photo.setPixel(x, y, qRgb(255, 2 * x % 256, 2 * y % 256));
    const QImage icon = solid(16, 16, 0xFFFFFFFF);
    const struct {
        const char* name;
        Bytes whole;
    } cases[] = {
        {"JPEG", encoded(photo, "JPEG", 90)},
        {"GIF", testing::gifPicture(160, 120)},
        {"BMP", encoded(photo, "BMP")},
        // The first image is whole; the second, cut, is not the one read.
        {"ICO", testing::iconOfTwo(icon, solid(64, 64, 0xFFFF0000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedPicture whole = loadPicture(c.whole);
        ASSERT_TRUE(whole.ok()) << whole.reason;
        EXPECT_FALSE(whole.incomplete);
        const ImportResult result = importPicture(cut(c.whole, 0.6), ImportChoices{});
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.incomplete);
        EXPECT_EQ(result.fileBytes.size(), 2367u);
    }
    // A bitmap is stored bottom row first: what the cut leaves out at the top is black, the
    // same on every read, not whatever the memory held.
    const Bytes halfBitmap = cut(encoded(photo, "BMP"), 0.5);
    const LoadedPicture first = loadPicture(halfBitmap);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.working.pixel(10, 0), 0xFF000000u);
    EXPECT_EQ(first.working.pixel(10, 119), photo.pixel(10, 119));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(loadPicture(halfBitmap).working, first.working);
    // A PNG cut short cannot be read at all, and says why.
    const ImportResult png = importPicture(cut(encoded(photo, "PNG"), 0.5), ImportChoices{});
    ASSERT_TRUE(png.refusal);
    EXPECT_EQ(pictureRefusalClause(*png.refusal),
              "the picture is incomplete: its file ends before the picture does");
}

TEST(LoadPicture, APngDamagedInsideIsRefusedAsUnreadableNotAsCut) {
    // Signature and header whole, then bytes that are no chunk: the length they give runs far
    // past the end, but the type beside it is no chunk type, so the file is damaged, not cut.
    Bytes damaged = encoded(solid(40, 30, 0xFF3366CC), "PNG");
    damaged.resize(8 + 25);
    const Bytes noChunk = {0x7F, 0x12, 0x9A, 0x03, 0x90, 0x27, 0xFC, 0x47, 0x00, 0xFF, 0x01, 0x02};
    for (int k = 0; k < 40; ++k)
        damaged.insert(damaged.end(), noChunk.begin(), noChunk.end());
    const ImportResult result = importPicture(damaged, ImportChoices{});
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->kind, PictureRefusal::Kind::Unreadable);
    EXPECT_FALSE(result.incomplete);
    // A cut inside a real chunk stays a cut.
    Bytes cutInside = encoded(solid(40, 30, 0xFF3366CC), "PNG");
    cutInside.resize(8 + 25 + 12);
    const ImportResult cutResult = importPicture(cutInside, ImportChoices{});
    ASSERT_TRUE(cutResult.refusal);
    EXPECT_EQ(cutResult.refusal->kind, PictureRefusal::Kind::Incomplete);
}

// Everything written to file descriptor 2 while body runs.
template <typename Body> std::string standardErrorOf(Body body) {
    std::fflush(stderr);
    char name[] = "/tmp/logowerk-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    ::unlink(name);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    body();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text(4096, '\0');
    const ssize_t n = ::pread(file, text.data(), text.size(), 0);
    ::close(file);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

TEST(LoadPicture, WhatTheImageLibrariesSayIsHandedBackNotPrinted) {
    QImage photo(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            photo.setPixel(x, y, qRgb(4 * x, 4 * y, 0));
    Bytes png = encoded(photo, "PNG");
    png[png.size() - 14] ^= 0x55; // the last IDAT chunk's CRC, just before IEND (12 bytes)
    const Bytes tiff = cut(encoded(photo, "TIFF"), 0.5);
    const Bytes jpeg = cut(encoded(photo, "JPEG", 90), 0.5);
    const struct {
        const char* name;
        Bytes bytes;
        const char* said;
    } cases[] = {
        {"PNG with a CRC error (libpng)", png, "CRC error"},
        {"cut TIFF (libtiff)", tiff, "TIFF"},
        {"cut JPEG (libjpeg, through Qt)", jpeg, "JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPicture loaded;
        EXPECT_EQ(standardErrorOf([&] { loaded = loadPicture(c.bytes); }), "");
        ASSERT_FALSE(loaded.libraryMessages.empty());
        std::string all;
        for (const std::string& line : loaded.libraryMessages) {
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(line.find('\n'), std::string::npos);
            all += line + '|';
        }
        EXPECT_NE(all.find(c.said), std::string::npos) << all;
    }
    // The stream works as before afterwards.
    EXPECT_EQ(standardErrorOf([] { std::fputs("after\n", stderr); }), "after\n");
}

} // namespace
} // namespace logowerk
