// Unpacking the modules of an image and telling the EPA logos from everything else.
#include "bios/bios_modules.h"
#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"

#include <gtest/gtest.h>

namespace logowerk::bios {
namespace {

using test::ImageBuilder;

TEST(BiosModules, FindsTheLogoAmongOtherModulesAtOddOffsets) {
    const auto ncr = test::storedModule("NCR810.ROM", std::vector<std::uint8_t>(4000, 0xA5));
    ImageBuilder image;
    image.filler(13)
        .module(test::option_rom_lzh)
        .filler(7)
        .module(ncr)
        .filler(3)
        .module(test::tall_logo_lzh)
        .filler(5);

    const auto modules = readModules(image.bytes());
    ASSERT_EQ(modules.size(), 3U);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(modules[i].header.offset, image.offsets()[i]);
        EXPECT_EQ(modules[i].condition, ModuleCondition::Intact);
    }
    EXPECT_FALSE(modules[0].logo); // unpacked over several reads, CRC checked
    EXPECT_FALSE(modules[1].logo);
    ASSERT_EQ(modules[2].logo, LogoVariant::Tall);
    EXPECT_EQ(unpackLogo(image.bytes(), modules[2]), test::epaPattern(2367, 9));

    const auto logos = logoModules(modules);
    ASSERT_EQ(logos.size(), 1U);
    EXPECT_EQ(logos[0], &modules[2]);
}

struct ContentCase {
    const char* label;
    std::vector<std::uint8_t> content;
    int level;
    std::optional<LogoVariant> logo;
};

std::vector<std::uint8_t> withFirst(std::vector<std::uint8_t> bytes, std::uint8_t first) {
    bytes[0] = first;
    return bytes;
}

TEST(BiosModules, ALogoIsExactlyAnEpaFileOfEitherHeight) {
    const ContentCase cases[] = {
        {"tall, level 1", test::epaPattern(2367, 9), 1, LogoVariant::Tall},
        {"short, level 0", test::epaPattern(1602, 6), 0, LogoVariant::Short},
        // The height comes from the length alone, as when an EPA file is opened.
        {"short length, row byte 9", test::epaPattern(1602, 9), 1, LogoVariant::Short},
        {"tall length, not starting with 17", withFirst(test::epaPattern(2367, 9), 0x55), 1,
         std::nullopt},
        {"one byte longer", test::epaPattern(2368, 9), 1, std::nullopt},
        {"one byte shorter", test::epaPattern(1601, 6), 1, std::nullopt},
        {"larger logo format", test::epaPattern(40000, 9), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ImageBuilder image;
        image.filler(9).module(test::storedModule("LOGO.EPA", c.content, c.level)).filler(9);
        const auto modules = readModules(image.bytes());
        ASSERT_EQ(modules.size(), 1U);
        EXPECT_EQ(modules[0].condition, ModuleCondition::Intact);
        EXPECT_EQ(modules[0].logo, c.logo);
        EXPECT_EQ(unpackLogo(image.bytes(), modules[0]),
                  c.logo ? c.content : std::vector<std::uint8_t>{});
    }
}

TEST(BiosModules, ReadsTheShortLevel0Fixture) {
    const auto modules = readModules(test::short_logo_lzh);
    ASSERT_EQ(modules.size(), 1U);
    EXPECT_EQ(modules[0].logo, LogoVariant::Short);
    EXPECT_EQ(unpackLogo(test::short_logo_lzh, modules[0]), test::epaPattern(1602, 6));
}

struct DamageCase {
    const char* label;
    std::vector<std::uint8_t> module;
    std::optional<std::size_t> flip; // offset in module of a byte to invert
    std::size_t keep;                // bytes of the module left in the image
};

TEST(BiosModules, ADamagedModuleIsMarkedAndNeverALogo) {
    const auto stored = test::storedModule("AWARDEPA.BIN", test::epaPattern(2367, 9));
    const auto& packed = test::tall_logo_lzh;
    const std::size_t storedData = 2 + stored[0];
    const DamageCase cases[] = {
        {"stored byte changed", stored, storedData + 1000, stored.size()},
        {"packed byte changed", packed, packed.size() / 2, packed.size()},
        {"packed data cut short", packed, std::nullopt, packed.size() - 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto module = c.module;
        if (c.flip)
            module[*c.flip] ^= 0xFF;
        ImageBuilder image;
        image.filler(21).module(std::span(module).first(c.keep));
        const auto modules = readModules(image.bytes());
        ASSERT_EQ(modules.size(), 1U);
        EXPECT_TRUE(isDamaged(modules[0].condition)) << conditionText(modules[0].condition);
        EXPECT_FALSE(modules[0].logo);
        EXPECT_TRUE(unpackLogo(image.bytes(), modules[0]).empty());
        EXPECT_TRUE(logoModules(modules).empty());
    }
}

TEST(BiosModules, NamesTheKindOfDamage) {
    auto flipped = test::storedModule("AWARDEPA.BIN", test::epaPattern(2367, 9));
    flipped[2 + flipped[0] + 5] ^= 0x01;
    // A -lh5- module whose header promises one byte more than its data holds.
    auto longer = test::short_logo_lzh;
    longer[11] = 0x43; // unpacked size 1602 (0x0642) becomes 1603
    test::fixChecksum(longer);
    const std::span<const std::uint8_t> cut = std::span(test::tall_logo_lzh).first(300);
    const std::pair<std::span<const std::uint8_t>, ModuleCondition> cases[] = {
        {flipped, ModuleCondition::CrcMismatch},
        {longer, ModuleCondition::WrongLength},
        {cut, ModuleCondition::Truncated},
    };
    for (const auto& [module, condition] : cases) {
        SCOPED_TRACE(conditionText(condition));
        ImageBuilder image;
        image.filler(1000).module(module);
        const auto modules = readModules(image.bytes());
        ASSERT_EQ(modules.size(), 1U);
        EXPECT_EQ(modules[0].condition, condition);
    }
}

TEST(BiosModules, LeavesLargeModulesUncheckedBeyondTheBudgetButStillFindsLogos) {
    ImageBuilder image;
    image.filler(4).module(test::option_rom_lzh).module(test::tall_logo_lzh).filler(4);
    const auto modules = readModules(image.bytes(), 69999);
    ASSERT_EQ(modules.size(), 2U);
    EXPECT_EQ(modules[0].condition, ModuleCondition::NotChecked);
    EXPECT_FALSE(isDamaged(modules[0].condition));
    EXPECT_EQ(modules[1].logo, LogoVariant::Tall);
    EXPECT_EQ(readModules(image.bytes(), 70000)[0].condition, ModuleCondition::Intact);
}

TEST(BiosModules, CopiesOfAModuleAreJudgedAlikeButADifferentOneOnItsOwn) {
    // Copies are unpacked once; a copy whose CRC field or data differs is still checked itself.
    auto otherCrc = test::tall_logo_lzh;
    const std::size_t crcAt = 22 + otherCrc[21];
    otherCrc[crcAt] ^= 0x01;
    test::fixChecksum(otherCrc);
    auto otherData = test::tall_logo_lzh;
    otherData[otherData.size() - 20] ^= 0x08;
    ImageBuilder image;
    image.module(test::tall_logo_lzh)
        .module(otherCrc)
        .module(test::tall_logo_lzh)
        .module(otherData)
        .module(test::tall_logo_lzh);
    const auto modules = readModules(image.bytes());
    std::vector<std::size_t> offsets;
    std::vector<bool> logos;
    for (const auto& module : modules) {
        offsets.push_back(module.header.offset);
        logos.push_back(module.logo.has_value());
    }
    // The damaged copies are searched through byte by byte and hide nothing.
    ASSERT_EQ(offsets, image.offsets());
    EXPECT_EQ(logos, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(modules[1].condition, ModuleCondition::CrcMismatch);
    EXPECT_TRUE(isDamaged(modules[3].condition));
}

TEST(BiosModules, LooksInsideAModuleOnlyWhenItIsDamaged) {
    // A stored module whose content is a whole logo module: the content of a sound module is
    // data, but a damaged module's claimed length may hide the real logo.
    const auto inner = test::storedModule("INNER.EPA", test::epaPattern(1602, 6));
    auto content = inner;
    content.resize(inner.size() + 100, 0x33);
    const auto outer = test::storedModule("OUTER.BIN", content);
    auto damaged = outer;
    damaged.back() ^= 0x01; // in the padding behind the inner module
    struct Case {
        const char* label;
        std::vector<std::uint8_t> module;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"intact", outer, {"OUTER.BIN"}},
        {"CRC error", damaged, {"OUTER.BIN", "INNER.EPA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ImageBuilder image;
        image.filler(2).module(c.module).filler(2);
        const auto modules = readModules(image.bytes());
        std::vector<std::string> names;
        for (const auto& module : modules)
            names.push_back(module.header.storedName);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(logoModules(modules).size(), c.names.size() - 1);
    }
}

TEST(BiosModules, AModuleThatRunsPastTheImageHidesNoLaterLogo) {
    // A header whose packed size claims more than the rest of the image, before the logo.
    auto overlong = test::storedModule("BIG.ROM", std::vector<std::uint8_t>(3000, 0x44));
    overlong[5] = '5'; // -lh5-, so that the sizes may differ
    ImageBuilder built;
    built.filler(10).module(overlong).filler(7).module(test::tall_logo_lzh).filler(7);
    auto image = built.bytes();
    const auto packed = static_cast<std::uint32_t>(image.size() - 5); // the image's end lies before
    for (std::size_t i = 0; i < 4; ++i)
        image[10 + 7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
    test::fixChecksum(std::span(image).subspan(10));
    const auto modules = readModules(image);
    ASSERT_EQ(modules.size(), 2U);
    EXPECT_EQ(modules[0].condition, ModuleCondition::Truncated);
    EXPECT_EQ(modules[1].header.offset, built.offsets()[1]);
    EXPECT_EQ(modules[1].logo, LogoVariant::Tall);
}

} // namespace
} // namespace logowerk::bios

namespace logowerk::bios {
namespace {

// A level-1 -lh5- header with a one-letter name, claiming packed bytes of data behind it.
std::vector<std::uint8_t> bareHeader(std::uint32_t packed, std::uint32_t unpacked,
                                     std::uint32_t type, std::uint16_t crc) {
    auto header = test::typedModule(test::lhaModule("-lh5-", "X", {}, unpacked, crc), type);
    for (std::size_t i = 0; i < 4; ++i)
        header[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
    test::fixChecksum(header);
    return header;
}

// Headers in a row, each claiming the data up to a stream at the end whose CRC does not hold:
// each is damaged, the search goes on at the next byte, and each would unpack nearly all the
// image again. The packed bytes read stay within four times the image and 1 MiB; the header
// beyond that is left unchecked, and the search goes on past what it claims.
TEST(BiosModules, ManyDamagedHeadersSharingOneStreamAreReadWithinTheBound) {
    const auto stream = test::fixtureStream(test::option_rom_lzh);
    constexpr std::size_t Headers = 8000;
    std::vector<std::uint8_t> image;
    const std::size_t headerSize = bareHeader(0, 0, 0, 0).size();
    for (std::size_t k = 0; k < Headers; ++k) {
        const std::size_t rest = (Headers - k - 1) * headerSize + stream.size();
        const auto header = bareHeader(static_cast<std::uint32_t>(rest), 70000, 0x40070000, 0x1234);
        image.insert(image.end(), header.begin(), header.end());
    }
    image.insert(image.end(), stream.begin(), stream.end());
    const auto modules = readModules(image);
    ASSERT_GE(modules.size(), 2U);
    std::size_t read = 0;
    for (std::size_t i = 0; i + 1 < modules.size(); ++i) {
        EXPECT_TRUE(isDamaged(modules[i].condition)) << i;
        EXPECT_EQ(modules[i].header.offset, i * headerSize);
        read += 2 * (modules[i].header.endOffset - modules[i].header.dataOffset);
    }
    EXPECT_LE(read, 4 * image.size() + 1024 * 1024);
    EXPECT_EQ(modules.back().condition, ModuleCondition::NotChecked);
}

// Copies of a module that unpacks to a large AWBM picture: copies alike are unpacked once and
// all carry the picture's shape; copies whose CRC fields differ are each judged, up to the
// bound of unpacked bytes, and the rest left unchecked.
TEST(BiosModules, CopiesOfALargePictureAreUnpackedWithinTheBound) {
    std::vector<std::uint8_t> picture{'A', 'W', 'B', 'M', 0, 4, 0, 4}; // 1024 x 1024
    picture.resize(8 + 1024 * 1024, 3);
    picture.insert(picture.end(), {'R', 'G', 'B', ' '});
    picture.resize(picture.size() + 768, 9);
    const auto stream = packLh5(picture);
    const std::uint16_t crc = crc16(0, picture);
    for (const bool sameCrc : {true, false}) {
        SCOPED_TRACE(sameCrc);
        std::vector<std::uint8_t> image;
        constexpr int Copies = 200;
        for (int k = 0; k < Copies; ++k) {
            const auto module = test::typedModule(
                test::lhaModule("-lh5-", "FULL.BMP", stream,
                                static_cast<std::uint32_t>(picture.size()),
                                static_cast<std::uint16_t>(sameCrc ? crc : crc + k)),
                FullScreenType);
            image.insert(image.end(), module.begin(), module.end());
            image.push_back(0);
        }
        const auto modules = readModules(image);
        ASSERT_EQ(modules.size(), static_cast<std::size_t>(Copies));
        std::size_t unpacked = 0;
        for (const auto& module : modules) {
            if (sameCrc) {
                ASSERT_TRUE(module.awbm);
                ASSERT_TRUE(module.picture);
                EXPECT_EQ(module.picture->width, 1024);
                EXPECT_EQ(module.picture->depth, awbm::Depth::Colors256);
            } else if (module.condition != ModuleCondition::NotChecked) {
                unpacked += picture.size();
            }
        }
        if (!sameCrc) {
            EXPECT_EQ(modules[0].condition, ModuleCondition::Intact);
            EXPECT_EQ(modules[1].condition, ModuleCondition::CrcMismatch);
            EXPECT_LE(unpacked, 32U * 1024 * 1024 + 16 * image.size());
            EXPECT_EQ(modules.back().condition, ModuleCondition::NotChecked);
        }
    }
}

} // namespace
} // namespace logowerk::bios
