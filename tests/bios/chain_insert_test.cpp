// Rewriting the module chain of made 128 KiB and 256 KiB images: the slot replaced or added,
// the later modules moved, the sums kept, everything else left alone, and images that are not
// understood or too full refused.
#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios_test_support.h"
#include "logo/epa_image.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>

namespace logowerk::bios::test {
namespace {

// The logo payloads and their -lh5- streams, from the fixture archives.
// (Made on first use: the fixtures are globals of another file.)
const auto TallLogo = epaPattern(2367, 9);
const auto ShortLogo = epaPattern(1602, 6);
const std::vector<std::uint8_t>& tallStream() {
    static const auto stream = fixtureStream(tall_logo_lzh);
    return stream;
}
const std::vector<std::uint8_t>& shortStream() {
    static const auto stream = fixtureStream(short_logo_lzh);
    return stream;
}

std::vector<std::uint8_t> otherModule(std::string_view name, std::size_t length,
                                      std::uint32_t type) {
    std::vector<std::uint8_t> content(length);
    for (std::size_t i = 0; i < length; ++i)
        content[i] = static_cast<std::uint8_t>(i * 7 + length);
    return typedModule(storedModule(name, content), type);
}

const auto PciRom = otherModule("pci32.rom", 5000, 0x08000000);
const auto ExtRom = otherModule("awardext.rom", 3000, 0x41000000);

// A chain's modules as the tool reads them back: header bytes and data, keyed by name.
struct Seen {
    std::string name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes; // header and packed data
};

std::vector<Seen> modulesOf(std::span<const std::uint8_t> image, const ModuleChain& chain) {
    std::vector<Seen> seen;
    for (const auto& m : chain.modules)
        seen.push_back({m.header.storedName,
                        m.type,
                        {image.begin() + static_cast<std::ptrdiff_t>(m.header.offset),
                         image.begin() + static_cast<std::ptrdiff_t>(m.header.endOffset)}});
    return seen;
}

using Chain = std::vector<std::vector<std::uint8_t>>;

AwardImage small(Chain chain) {
    AwardImage image;
    image.chainA = std::move(chain);
    return image;
}

AwardImage large(Chain chainA, Chain chainB) {
    AwardImage image;
    image.size = 0x40000;
    image.chainA = std::move(chainA);
    image.chainB = std::move(chainB);
    return image;
}

// A logo as people draw them: a frame, a diagonal, some text-like rows, and colours by row.
std::vector<std::uint8_t> logoLike(LogoVariant variant) {
    EpaImage image = newEpaImage(variant);
    const auto& grid = cellGrid(variant);
    for (int y = 0; y < grid.pictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const bool on = x == 0 || y == 0 || x == PictureWidth - 1 ||
                            y == grid.pictureHeight - 1 || x == y || (y / 7 % 3 == 1 && x % 5 < 3);
            if (on)
                image[pixelByteOffset(variant, x, y)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    for (int cell = 0; cell < grid.cellCount; ++cell)
        image[cellAttributeOffset(cell)] = static_cast<std::uint8_t>(9 + cell / CellsAcross);
    return epaFileBytes(image, variant);
}

SlotPayload tallPayload() {
    return {TallLogo};
}

// What every good result must show against its input: same size, the same modules in the same
// order with only the slot's changed, the logo extracts again, every sum that held holds, 0xFF
// after the chain up to its room, and no other byte changed.
void expectSoundInsert(const std::vector<std::uint8_t>& input, const InsertResult& result,
                       const std::vector<std::uint8_t>& logo) {
    ASSERT_TRUE(result.ok());
    const auto& output = result.image;
    ASSERT_EQ(output.size(), input.size());
    const auto before = readLayout(input);
    const auto after = readLayout(output);
    ASSERT_TRUE(before && after);

    auto expected = modulesOf(input, before->logoChain);
    const auto got = modulesOf(output, after->logoChain);
    const auto slot = std::find_if(expected.begin(), expected.end(),
                                   [](const Seen& s) { return s.type == LogoSlotType; });
    ASSERT_EQ(got.size(), expected.size() + (slot == expected.end() ? 1 : 0));
    for (std::size_t i = 0, j = 0; i < got.size(); ++i) {
        if (got[i].type == LogoSlotType) {
            EXPECT_EQ(got[i].name, slot == expected.end() ? "AWARDEPA.BIN" : slot->name);
            if (slot != expected.end())
                ++j;
            continue;
        }
        ASSERT_LT(j, expected.size());
        EXPECT_EQ(got[i].name, expected[j].name);
        EXPECT_EQ(got[i].bytes, expected[j].bytes) << got[i].name;
        ++j;
    }
    const auto modules = readModules(output);
    // The logo slot's module; a full-screen picture beside it is a logo of its own.
    std::vector<const BiosModule*> logos;
    for (const BiosModule* module : logoModules(modules))
        if (module->type == LogoSlotType)
            logos.push_back(module);
    ASSERT_EQ(logos.size(), 1U);
    EXPECT_EQ(unpackLogo(output, *logos[0]), logo);
    EXPECT_EQ(logos[0]->header.packedSize, result.newPacked);

    for (const auto& sum : before->sums)
        EXPECT_TRUE(sumHolds(output, sum)) << "sum at " << sum.at;
    const auto& chain = after->logoChain;
    EXPECT_EQ(chain.limit, before->logoChain.limit);
    EXPECT_EQ(chain.limit - chain.end, result.bytesFree);
    for (std::size_t i = chain.end; i < chain.limit; ++i)
        ASSERT_EQ(output[i], 0xFF) << i;
    for (std::size_t i = chain.limit; i < output.size(); ++i) {
        const bool sumByte = std::any_of(before->sums.begin(), before->sums.end(),
                                         [i](const ByteSum& s) { return s.at == i; });
        if (!sumByte) {
            ASSERT_EQ(output[i], input[i]) << "byte " << i << " outside the chain changed";
        }
    }
}

TEST(ChainInsert, ReplacesTheLogoAndMovesTheLaterModules) {
    // The old logo smaller, the same and larger than the new one, first after the system BIOS
    // or last.
    struct Case {
        const char* label;
        std::vector<std::vector<std::uint8_t>> chain;
        std::uint32_t oldPacked;
    };
    const auto shortModule = logoModule(short_logo_lzh);
    const auto tallModule = logoModule(tall_logo_lzh);
    const auto storedLogo = typedModule(storedModule("MSI.EPA", TallLogo), LogoSlotType);
    const Case cases[] = {
        {"smaller, in the middle", {systemBiosModule(), PciRom, shortModule, ExtRom}, 674},
        {"same size, last", {systemBiosModule(), PciRom, tallModule}, 862},
        {"larger, stored, first", {systemBiosModule(), storedLogo, PciRom, ExtRom}, 2367},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AwardImage built;
        built.chainA = c.chain;
        const auto input = built.build();
        const auto result = insertPackedModule(input, tallPayload(), tallStream());
        expectSoundInsert(input, result, TallLogo);
        EXPECT_EQ(result.oldPacked, c.oldPacked);
        EXPECT_EQ(result.newPacked, tallStream().size());
    }
}

TEST(ChainInsert, KeepsTheOldHeadersNameAndTypeWithANewSumAndCrc) {
    AwardImage built;
    built.chainA = {systemBiosModule(), logoModule(short_logo_lzh), PciRom};
    const auto input = built.build();
    const auto result = insertPackedModule(input, tallPayload(), tallStream());
    ASSERT_TRUE(result.ok());
    const auto modules = readLayout(result.image)->logoChain.modules;
    const auto& header = modules[1].header;
    EXPECT_EQ(header.storedName, "awardepa.epa");
    EXPECT_EQ(modules[1].type, LogoSlotType);
    EXPECT_EQ(header.method, "-lh5-");
    EXPECT_EQ(header.unpackedSize, 2367U);
    EXPECT_EQ(header.packedSize, tallStream().size());
    EXPECT_EQ(decodeModule(result.image, header, false).condition, ModuleCondition::Intact);
}

TEST(ChainInsert, AddsALogoAfterTheLastModule) {
    AwardImage built;
    built.chainA = {systemBiosModule(), PciRom, ExtRom};
    const auto input = built.build();
    const auto result = insertPackedModule(input, {ShortLogo}, shortStream());
    expectSoundInsert(input, result, ShortLogo);
    EXPECT_EQ(result.oldPacked, std::nullopt);
    const auto modules = readLayout(result.image)->logoChain.modules;
    ASSERT_EQ(modules.size(), 4U);
    EXPECT_EQ(modules[3].header.storedName, "AWARDEPA.BIN");
    EXPECT_EQ(modules[3].type, LogoSlotType);
    EXPECT_EQ(modules[3].header.offset, modules[2].end);
}

TEST(ChainInsert, RefusesAChainThatDoesNotFitAndSaysByHowMuch) {
    // The room ends so that the chain with the tall stream and one 0xFF fills it exactly; one
    // byte less and it is one byte short.
    std::vector<std::vector<std::uint8_t>> chain = {systemBiosModule(), PciRom,
                                                    logoModule(short_logo_lzh)};
    AwardImage probe;
    probe.chainA = chain;
    const auto roomy = insertPackedModule(probe.build(), tallPayload(), tallStream());
    ASSERT_TRUE(roomy.ok());
    const std::size_t needed = 0x1A000 - roomy.bytesFree + 1;

    for (const std::size_t missing : {0U, 1U, 150U}) {
        SCOPED_TRACE(missing);
        AwardImage built;
        built.chainA = chain;
        built.roomEnd = needed - missing;
        const auto input = built.build();
        const auto result = insertPackedModule(input, tallPayload(), tallStream());
        if (missing == 0) {
            expectSoundInsert(input, result, TallLogo);
            EXPECT_EQ(result.bytesFree, 1U);
        } else {
            EXPECT_EQ(result.failure, InsertFailure::DoesNotFit);
            EXPECT_EQ(result.bytesMissing, missing);
            EXPECT_TRUE(result.image.empty());
        }
    }
}

TEST(ChainInsert, KeepsEverySumThatHeldAndMendsNoneThatDidNot) {
    AwardImage built;
    built.chainA = {systemBiosModule(), logoModule(short_logo_lzh), PciRom};
    auto input = built.build();
    input[0x1BFFF] ^= 0x5A; // the decompression block's sum no longer holds
    const auto result = insertPackedModule(input, tallPayload(), tallStream());
    expectSoundInsert(input, result, TallLogo);
    EXPECT_EQ(result.image[0x1BFFF], input[0x1BFFF]);
    EXPECT_EQ(readLayout(input)->sums.size(), 1U); // the system BIOS's alone
}

TEST(ChainInsert, Rewrites256KiBChainAAndKeepsTheWholeImageSumWhereItHolds) {
    for (const bool wholeImageSum : {true, false}) {
        for (const std::size_t block : {0x37000U, 0x3A000U}) {
            SCOPED_TRACE(std::to_string(wholeImageSum) + " " + std::to_string(block));
            AwardImage built;
            built.size = 0x40000;
            built.decompressionBlock = block;
            built.wholeImageSum = wholeImageSum;
            built.chainA = {ExtRom, logoModule(short_logo_lzh), PciRom};
            built.chainB = {systemBiosModule(70000)};
            const auto input = built.build();
            const auto layout = readLayout(input);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->sums.size(), wholeImageSum ? 3U : 2U);

            const auto result = insertPackedModule(input, tallPayload(), tallStream());
            expectSoundInsert(input, result, TallLogo);
            EXPECT_EQ(sumHolds(result.image, {0, 0x37FFE, 0x37FFE}), wholeImageSum);
            if (!wholeImageSum) {
                EXPECT_EQ(result.image[0x37FFE], input[0x37FFE]);
            }
        }
    }
}

TEST(ChainInsert, RefusesImagesItDoesNotUnderstand) {
    const auto bios = systemBiosModule();
    const auto logo = logoModule(short_logo_lzh);
    auto noSeparator = small({bios, PciRom, logo}).build();
    noSeparator[bios.size() + 2 + PciRom.size()] = 0x01;
    auto badHeaderSum = small({bios, PciRom, logo}).build();
    badHeaderSum[bios.size() + 2 + 1] ^= 0x01;
    auto levelZero = PciRom;
    levelZero[20] = 0;
    fixChecksum(levelZero);
    auto wrongAttribute = PciRom;
    wrongAttribute[19] = 0x21;
    fixChecksum(wrongAttribute);
    auto noText = small({bios, logo}).build();
    noText[0x1B000] = 'x';
    auto endsInCode = small({bios, logo});
    endsInCode.roomEnd = bios.size() + 2 + logo.size() + 1;
    std::vector<std::uint8_t> random(0x20000);
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);

    auto misplacedBlock = small({bios, logo});
    misplacedBlock.decompressionBlock = 0x1B800;
    misplacedBlock.roomEnd = 0x1A800;
    const auto slotInChainB = large({ExtRom, PciRom}, {bios, logo});
    const auto biosInChainA = large({bios, logo}, {bios});
    const auto noBiosInChainB = large({logo}, {PciRom});
    auto biosNotFirst = small({PciRom, bios, logo});
    auto twoSlots = small({bios, logo, PciRom, logo});
    auto otherSize = small({bios, logo});
    otherSize.size = 0x30000;

    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"random bytes", random},
        {"all 0xFF", std::vector<std::uint8_t>(0x20000, 0xFF)},
        {"a size of neither layout", otherSize.build()},
        {"no 00 after a module", noSeparator},
        {"a header with a wrong sum", badHeaderSum},
        {"a level-0 module", small({bios, levelZero, logo}).build()},
        {"a module without the attribute 0x20", small({bios, wrongAttribute}).build()},
        {"no decompression block", noText},
        {"the block off a 4 KiB boundary", misplacedBlock.build()},
        {"the chain not ended by 0xFF", endsInCode.build()},
        {"the system BIOS not first", biosNotFirst.build()},
        {"two logo slots", twoSlots.build()},
        {"256 KiB: the logo in chain B", slotInChainB.build()},
        {"256 KiB: the system BIOS in chain A", biosInChainA.build()},
        {"256 KiB: no system BIOS in chain B", noBiosInChainB.build()},
    };
    for (const auto& [label, image] : cases) {
        SCOPED_TRACE(label);
        const auto result = insertPackedModule(image, tallPayload(), tallStream());
        EXPECT_EQ(result.failure, InsertFailure::NotChangeable);
        EXPECT_TRUE(result.image.empty());
    }
}

TEST(ChainInsert, RefusesAStreamThatDoesNotUnpackToThePayload) {
    AwardImage built;
    built.chainA = {systemBiosModule(), logoModule(short_logo_lzh)};
    const auto input = built.build();
    auto broken = tallStream();
    broken[broken.size() / 2] ^= 0x40;
    for (const auto& stream : {broken, shortStream()}) {
        const auto result = insertPackedModule(input, tallPayload(), stream);
        EXPECT_EQ(result.failure, InsertFailure::PackerFault);
        EXPECT_TRUE(result.image.empty());
    }
}

// The real images beside the project, where that folder is present: each takes a tall and a
// short logo (made here), which extract gives back, with the sums held and the other modules
// as they were. The 6.0 image (p3bf) has the 256 KiB layout of the 4.51PG ones.
class Samples : public ::testing::TestWithParam<const char*> {};

TEST_P(Samples, TakeATallAndAShortLogo) {
    const std::filesystem::path path = std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / GetParam();
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no sample image " << path;
    const auto input = readBytes(path.string());
    const auto layout = readLayout(input);
    ASSERT_TRUE(layout);
    // The system BIOS's sum and the decompression block's hold in every sample.
    EXPECT_GE(layout->sums.size(), 2U);
    for (const auto& logo : {logoLike(LogoVariant::Tall), logoLike(LogoVariant::Short)}) {
        SCOPED_TRACE(logo.size());
        const auto result = insertModule(input, {logo});
        expectSoundInsert(input, result, logo);
        EXPECT_TRUE(result.oldPacked.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Bios, Samples,
                         ::testing::Values("p55t2p4-0207_j2.bin", "tx97-0112.001",
                                           "430vx-55XWUQ0E.BIN", "p3bf-1008f.004", "686bx-6bx.211",
                                           "ms6199va-W6199VC8.BIN", "fmb-P5I437FM.BIN"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c != 0 && *c != '-'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace logowerk::bios::test
