// Reading LHA headers out of an image, and passing over bytes that only look like one.
#include "bios/crc16.h"
#include "bios/lha_header.h"
#include "bios/module_scan.h"
#include "bios_images.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>

namespace logowerk::bios {
namespace {

using test::ImageBuilder;

std::span<const std::uint8_t> text(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Crc16, MatchesTheArcCheckValues) {
    EXPECT_EQ(crc16(0, {}), 0x0000);
    EXPECT_EQ(crc16(0, text("123456789")), 0xBB3D);
    // Continuing over a second piece gives the CRC of the whole.
    EXPECT_EQ(crc16(crc16(0, text("1234")), text("56789")), 0xBB3D);
}

struct FixtureCase {
    const char* label;
    const std::vector<std::uint8_t>* archive;
    int level;
    const char* name;
    std::uint32_t unpacked;
    std::size_t dataOffset; // header bytes before the packed data
};

// The packed data of each archive ends right before its end byte, so endOffset is fixed by
// the file's length: this checks the size arithmetic of both levels and of extended headers.
constexpr std::size_t Level1WithCommonHeader = 2 + 37 + 5; // jlha adds a 5-byte CRC header
const FixtureCase FixtureCases[] = {
    {"tall", &test::tall_logo_lzh, 1, "AWARDEPA.BIN", 2367, Level1WithCommonHeader},
    {"short", &test::short_logo_lzh, 0, "awardepa.epa", 1602, 2 + 34},
    {"option", &test::option_rom_lzh, 1, "OPTION.ROM", 70000, 2 + 35 + 5},
};

TEST(LhaHeader, ReadsTheFixturesOfBothLevels) {
    for (const auto& c : FixtureCases) {
        SCOPED_TRACE(c.label);
        const auto& archive = *c.archive;
        const auto header = parseLhaHeader(archive, 0);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->level, c.level);
        EXPECT_EQ(header->method, "-lh5-");
        EXPECT_EQ(header->storedName, c.name);
        EXPECT_EQ(header->unpackedSize, c.unpacked);
        EXPECT_EQ(header->dataOffset, c.dataOffset);
        EXPECT_EQ(header->endOffset, archive.size() - 1);
        EXPECT_EQ(header->packedSize, archive.size() - 1 - c.dataOffset);
        EXPECT_FALSE(header->truncated);
    }
}

TEST(LhaHeader, FindsAHeaderAtAnOddOffsetOnlyThere) {
    const auto module = test::storedModule("LOGO.EPA", test::epaPattern(1602, 6));
    ImageBuilder image;
    image.filler(333).module(module).filler(17);
    EXPECT_FALSE(parseLhaHeader(image.bytes(), 332).has_value());
    EXPECT_FALSE(parseLhaHeader(image.bytes(), 334).has_value());
    const auto header = parseLhaHeader(image.bytes(), 333);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->offset, 333U);
    EXPECT_EQ(header->crc, crc16(0, test::epaPattern(1602, 6)));
    EXPECT_EQ(header->endOffset, 333 + module.size());
}

// Edits that make a sound header unsound; fix: whether the checksum is made to match again,
// so that the check under test is the one that refuses it.
struct BrokenHeader {
    const char* label;
    std::function<void(std::vector<std::uint8_t>&)> edit;
    bool fix;
};

void put32(std::vector<std::uint8_t>& m, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The module edited below: a stored level-1 header, name "X.ROM" (5 bytes), 40 data bytes.
constexpr std::size_t NameLength = 5;
constexpr std::size_t NextSizeAt = 22 + NameLength + 3;

const BrokenHeader BrokenHeaders[] = {
    {"checksum off by one", [](auto& m) { ++m[1]; }, false},
    {"unknown method", [](auto& m) { m[5] = '9'; }, true},
    {"folder entry", [](auto& m) { m[5] = 'd'; }, true},
    {"level 2", [](auto& m) { m[20] = 2; }, true},
    {"empty name", [](auto& m) { m[21] = 0; }, true},
    {"name longer than the header", [](auto& m) { m[21] = NameLength + 1; }, true},
    {"stored sizes differ", [](auto& m) { put32(m, 11, 41); }, true},
    {"packed size beyond the image", [](auto& m) { put32(m, 7, 0x01000000); }, true},
    {"unpacked size beyond any image",
     [](auto& m) {
         m[5] = '5';
         put32(m, 11, 0x02000000);
     },
     true},
    {"extended header of 2 bytes", [](auto& m) { m[NextSizeAt] = 2; }, true},
    {"extended headers beyond the packed size", [](auto& m) { m[NextSizeAt] = 41; }, true},
};

void PrintTo(const BrokenHeader& broken, std::ostream* os) {
    *os << broken.label;
}

class NotAHeader : public ::testing::TestWithParam<BrokenHeader> {};

TEST_P(NotAHeader, IsPassedOverAndTheNextModuleStillFound) {
    auto broken = test::storedModule("X.ROM", std::vector<std::uint8_t>(40, 0x55));
    GetParam().edit(broken);
    if (GetParam().fix)
        test::fixChecksum(broken);
    const auto real = test::storedModule("AWARDEPA.BIN", test::epaPattern(2367, 9));
    ImageBuilder image;
    image.filler(5).module(broken).filler(3).module(real).filler(9);

    EXPECT_FALSE(parseLhaHeader(image.bytes(), image.offsets()[0]).has_value());
    const auto found = findHeader(image.bytes(), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->offset, image.offsets()[1]);
    EXPECT_EQ(found->storedName, "AWARDEPA.BIN");
}

INSTANTIATE_TEST_SUITE_P(Bios, NotAHeader, ::testing::ValuesIn(BrokenHeaders),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c != 0; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ModuleScan, IgnoresAHeaderCutOffByTheImageEnd) {
    // Without its whole base header nothing can be checked, so it is not a header at all.
    const auto module = test::storedModule("AWARDEPA.BIN", test::epaPattern(2367, 9));
    const std::size_t baseHeader = 2 + module[0];
    for (const std::size_t keep : {std::size_t{7}, std::size_t{21}, baseHeader - 1}) {
        SCOPED_TRACE(keep);
        ImageBuilder image;
        image.filler(3).module(std::span(module).first(keep));
        EXPECT_FALSE(findHeader(image.bytes(), 0));
    }
}

TEST(ModuleScan, MarksAModuleCutOffByTheImageEnd) {
    const auto& archive = test::tall_logo_lzh;
    // Cut inside the packed data, and inside the extended header that jlha puts before it.
    // The image is larger than the packed size, as any real image is.
    for (const std::size_t keep : {archive.size() - 40, std::size_t{2 + 37 + 2}}) {
        SCOPED_TRACE(keep);
        ImageBuilder image;
        image.filler(1001).module(std::span(archive).first(keep));
        const auto found = findHeader(image.bytes(), 0);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->offset, 1001U);
        EXPECT_TRUE(found->truncated);
    }
}

} // namespace
} // namespace logowerk::bios

namespace logowerk::bios {
namespace {

// A stored level-1 module whose base header is followed by count extended headers of 3 bytes
// (type, size of the next).
std::vector<std::uint8_t> withExtendedHeaders(int count) {
    const std::vector<std::uint8_t> data(40, 0x55);
    auto module = test::storedModule("X.ROM", data);
    const std::size_t baseEnd = 2 + module[0];
    std::vector<std::uint8_t> extended;
    for (int i = 0; i < count; ++i)
        extended.insert(extended.end(),
                        {0x7F, static_cast<std::uint8_t>(i + 1 < count ? 3 : 0), 0});
    module.insert(module.begin() + static_cast<std::ptrdiff_t>(baseEnd), extended.begin(),
                  extended.end());
    module[baseEnd - 2] = count > 0 ? 3 : 0;
    put32(module, 7, static_cast<std::uint32_t>(extended.size() + data.size()));
    test::fixChecksum(module);
    return module;
}

// A scan tries every offset, so each header's list of extended headers is followed only as far
// as real headers go.
TEST(LhaHeader, FollowsSixteenExtendedHeadersAndNoMore) {
    for (const int count : {0, 1, 16, 17, 5000}) {
        SCOPED_TRACE(count);
        ImageBuilder image;
        image.filler(9).module(withExtendedHeaders(count)).filler(9);
        const auto header = parseLhaHeader(image.bytes(), 9);
        ASSERT_EQ(header.has_value(), count <= 16);
        if (header) {
            EXPECT_EQ(header->packedSize, 40U);
            EXPECT_EQ(header->dataOffset, 9 + 2 + 30U + 3U * count);
            EXPECT_FALSE(header->truncated);
        }
    }
}

} // namespace
} // namespace logowerk::bios
