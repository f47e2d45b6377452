// Rewriting the module chain of made 128 KiB and 256 KiB images: the slot replaced or added,
// the later modules moved, the sums kept, everything else left alone, and images that are not
// understood or too full refused.
#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios/image_slots.h"
#include "bios_images.h"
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
// order with only the slot's changed, the slot's module unpacks to the payload, every sum that
// held holds, 0xFF after the chain up to its room, and no other byte changed.
void expectSoundInsert(const std::vector<std::uint8_t>& input, const InsertResult& result,
                       const std::vector<std::uint8_t>& payload,
                       std::uint32_t slotType = LogoSlotType) {
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failure) << " "
                             << static_cast<int>(result.problem.fault) << " "
                             << static_cast<int>(result.check);
    const auto& output = result.image;
    ASSERT_EQ(output.size(), input.size());
    const auto before = readLayout(input);
    const auto after = readLayout(output);
    ASSERT_TRUE(before && after);

    auto expected = modulesOf(input, before->logoChain);
    const auto got = modulesOf(output, after->logoChain);
    const auto slot = std::find_if(expected.begin(), expected.end(),
                                   [&](const Seen& s) { return s.type == slotType; });
    ASSERT_EQ(got.size(), expected.size() + (slot == expected.end() ? 1 : 0));
    for (std::size_t i = 0, j = 0; i < got.size(); ++i) {
        if (got[i].type == slotType) {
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
    const auto& slotModule =
        *std::find_if(after->logoChain.modules.begin(), after->logoChain.modules.end(),
                      [&](const ChainModule& m) { return m.type == slotType; });
    const auto decoded = decodeModule(output, slotModule.header, true);
    EXPECT_EQ(decoded.condition, ModuleCondition::Intact);
    EXPECT_EQ(decoded.bytes, payload);
    EXPECT_EQ(slotModule.header.packedSize, result.newPacked);
    // extract's search finds it too, as the logo of its slot.
    const auto modules = readModules(output);
    const auto found = std::find_if(modules.begin(), modules.end(), [&](const BiosModule& m) {
        return m.header.offset == slotModule.header.offset;
    });
    ASSERT_NE(found, modules.end());
    EXPECT_EQ(unpackLogo(output, *found), payload);

    ASSERT_EQ(after->sums.size(), before->sums.size());
    for (const auto& sum : before->sums)
        EXPECT_TRUE(sumHolds(output, sum)) << "sum at " << sum.at;
    const auto& chain = after->logoChain;
    EXPECT_EQ(chain.limit, before->logoChain.limit);
    EXPECT_EQ(chain.limit - chain.end, result.bytesFree);
    EXPECT_EQ(result.room, result.newPacked + result.bytesFree - 1);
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

// Each layout of the images seen, around a chain whose logo slot holds the short fixture (674
// bytes packed): a smaller and a larger logo go in, and the sums found are those of the layout.
TEST(ChainInsert, EveryLayoutTakesASmallerAndALargerLogo) {
    const auto logo = logoModule(short_logo_lzh);
    struct Case {
        const char* label;
        AwardImage image;
        std::vector<SumKind> sums;
        bool secondChain;
    };
    using K = SumKind;
    const Case cases[] = {
        {"128 KiB 4.51PG",
         award451({PciRom, logo, ExtRom}),
         {K::SystemBios, K::DecompressionBlock},
         false},
        {"128 KiB 6.00PG, the logo last",
         award600Small({ExtRom, PciRom, logo}),
         {K::DecompressionBlock},
         false},
        {"128 KiB 6.00PG, the logo first",
         award600Small({logo, ExtRom, PciRom}),
         {K::DecompressionBlock},
         false},
        {"256 KiB, one chain",
         award600OneChain({ExtRom, logo, PciRom}),
         {K::SystemBios, K::WholeImage, K::DecompressionBlock},
         false},
        {"two chains, D 0x37000, 0x37FFE",
         twoChains({ExtRom, logo, PciRom}, 0x37000, true),
         {K::SystemBios, K::WholeImage, K::DecompressionBlock},
         true},
        {"two chains, D 0x37000",
         twoChains({ExtRom, logo, PciRom}, 0x37000, false),
         {K::SystemBios, K::DecompressionBlock},
         true},
        {"two chains, D 0x3A000",
         twoChains({ExtRom, logo, PciRom}, 0x3A000, false),
         {K::SystemBios, K::DecompressionBlock},
         true},
        {"two chains, D 0x37400",
         twoChains({ExtRom, logo, PciRom}, 0x37400, false),
         {K::SystemBios, K::DecompressionBlock},
         true},
        {"two chains, D 0x37400, 0x37FFE",
         twoChains({ExtRom, logo, PciRom}, 0x37400, true),
         {K::SystemBios, K::WholeImage, K::DecompressionBlock},
         true},
        {"two chains, D 0x37A30",
         twoChains({ExtRom, logo, PciRom}, 0x37A30, true),
         {K::SystemBios, K::WholeImage, K::DecompressionBlock},
         true},
    };
    EpaImage blank = newEpaImage(LogoVariant::Short);
    const std::vector<std::uint8_t> smaller = epaFileBytes(blank, LogoVariant::Short);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto input = c.image.build();
        const auto layout = readLayout(input);
        ASSERT_TRUE(layout) << static_cast<int>(examineLayout(input).problem.fault);
        std::vector<SumKind> kinds;
        for (const auto& sum : layout->sums)
            kinds.push_back(sum.kind);
        EXPECT_EQ(kinds, c.sums);
        EXPECT_EQ(layout->systemChain.has_value(), c.secondChain);
        EXPECT_EQ(layout->decompressionBlock,
                  c.image.decompressionBlock ? c.image.decompressionBlock
                                             : (input.size() == 0x40000 ? 0x37000U : 0x1B000U));
        for (const auto* payload : {&smaller, &TallLogo}) {
            SCOPED_TRACE(payload->size());
            const auto result = insertModule(input, {*payload});
            expectSoundInsert(input, result, *payload);
            EXPECT_EQ(result.oldPacked, 674U);
        }
    }
}

// A picture of the size of old with pixels of a pattern that packs small (flat) or large.
std::vector<std::uint8_t> pictureLike(const std::vector<std::uint8_t>& old, bool flat) {
    auto picture = old;
    for (std::size_t i = 8; i < picture.size(); ++i)
        picture[i] = flat ? static_cast<std::uint8_t>(i / 4096)
                          : static_cast<std::uint8_t>((i * 2654435761U) >> 22);
    return picture;
}

// A module added to a chain whose last module has no 00 after it gets one between them and
// ends the chain the same way.
TEST(ChainInsert, AddsALogoAfterALastModuleWithoutItsZero) {
    const auto input = award600Small({ExtRom, PciRom}).build();
    const auto result = insertPackedModule(input, tallPayload(), tallStream());
    expectSoundInsert(input, result, TallLogo);
    ASSERT_TRUE(result.ok());
    const auto modules = readLayout(result.image)->logoChain.modules;
    ASSERT_EQ(modules.size(), 4U);
    EXPECT_EQ(result.image[modules[2].header.endOffset], 0);
    EXPECT_EQ(modules[3].header.offset, modules[2].header.endOffset + 1);
    EXPECT_EQ(modules[3].end, modules[3].header.endOffset);
}

// The full-screen slot takes a picture in place of its module, smaller or larger, and keeps the
// logo slot beside it as it was.
TEST(ChainInsert, TheFullScreenSlotTakesAPictureInPlace) {
    const auto old = awbmPicture(640, 480, 1);
    const auto full = slotModule(FullScreenType, "LOGO.BMP", old);
    const std::uint32_t oldPacked = parseLhaHeader(full, 0)->packedSize;
    const auto smaller = pictureLike(old, true);
    const auto larger = pictureLike(old, false);
    for (const auto& image : {award600OneChain({ExtRom, logoModule(short_logo_lzh), full, PciRom}),
                              twoChains({full, logoModule(short_logo_lzh)}, 0x37400, true)}) {
        const auto input = image.build();
        for (const auto* picture : {&smaller, &larger}) {
            const auto result = insertModule(input, {*picture, FullScreenType, "unused"});
            expectSoundInsert(input, result, *picture, FullScreenType);
            EXPECT_EQ(result.oldPacked, oldPacked);
            EXPECT_EQ(result.newPacked < oldPacked, picture == &smaller);
        }
    }
}

// A header of length 255 begins with 0xFF, like the free space: it is a module all the same,
// before the logo and as the logo module itself.
TEST(ChainInsert, AHeaderOfLength255IsAModuleNotFreeSpace) {
    const std::string longName(230, 'n');
    const auto longModule = otherModule(longName, 3000, 0x40070000);
    ASSERT_EQ(longModule[0], 0xFF);
    auto longLogo = logoModule(short_logo_lzh);
    {
        const auto header = parseLhaHeader(longLogo, 0);
        longLogo = typedModule(lhaModule("-lh5-", longName, fixtureStream(short_logo_lzh),
                                         header->unpackedSize, header->crc),
                               LogoSlotType);
    }
    for (const auto& chain :
         {Chain{longModule, logoModule(short_logo_lzh), PciRom}, Chain{PciRom, longLogo}}) {
        const auto input = award451(chain).build();
        const auto layout = readLayout(input);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->logoChain.modules.size(), chain.size() + 1);
        const auto result = insertPackedModule(input, tallPayload(), tallStream());
        expectSoundInsert(input, result, TallLogo);
        EXPECT_EQ(result.oldPacked, 674U);
    }
}

// Where the image's layout is not one that can be changed, the problem says what was found.
TEST(ChainInsert, RefusesImagesItDoesNotUnderstandAndSaysWhatItFound) {
    const auto bios = systemBiosModule();
    const auto logo = logoModule(short_logo_lzh);
    const std::size_t afterBios = bios.size() + 2;
    auto noSeparator = award451({PciRom, logo}).build();
    noSeparator[afterBios + PciRom.size()] = 0x01;
    auto badHeaderSum = award451({PciRom, logo}).build();
    badHeaderSum[afterBios + 1] ^= 0x01;
    auto levelZero = PciRom;
    levelZero[20] = 0;
    fixChecksum(levelZero);
    auto wrongAttribute = PciRom;
    wrongAttribute[19] = 0x21;
    fixChecksum(wrongAttribute);
    auto noText = award451({logo}).build();
    noText[0x1B000] = 'x';
    auto endsInCode = award451({logo});
    endsInCode.roomEnd = afterBios + logo.size() + 1;
    // A packed module whose packed size runs past the room, into the code after it.
    auto overlong = award451({PciRom});
    auto& rom = overlong.chainA[1];
    rom[5] = '5';
    const std::size_t romData = afterBios + 2 + rom[0];
    const auto packed = static_cast<std::uint32_t>(0x1A010 - romData);
    for (std::size_t i = 0; i < 4; ++i)
        rom[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
    fixChecksum(rom);
    std::vector<std::uint8_t> random(0x20000);
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);
    auto otherSize = award451({logo});
    otherSize.size = 0x30000;
    // chain B of a two-chain image with D at 0x3A000 runs past 0x37FFE, whose sum holds there.
    auto bigB = twoChains({ExtRom, logo}, 0x3A000, true);
    bigB.chainB = {systemBiosModule(100000)};

    using F = LayoutFault;
    struct Case {
        const char* label;
        std::vector<std::uint8_t> image;
        LayoutFault fault;
        std::size_t at;
        std::string module; // the module named, if any
        bool aboutByte;     // whether the problem names the byte at `at`
    };
    const Case cases[] = {
        {"random bytes", random, F::NoModuleAtStart, 0, "", true},
        {"all 0xFF", std::vector<std::uint8_t>(0x20000, 0xFF), F::NoModuleAtStart, 0, "", true},
        {"a size of neither layout", otherSize.build(), F::UnknownSize, 0, "", false},
        {"no 00 after a module", noSeparator, F::NoZeroAfter, afterBios + PciRom.size(),
         "pci32.rom", true},
        {"a header with a wrong sum", badHeaderSum, F::WrongHeaderSum, afterBios, "original.tmp",
         false},
        {"a level-0 module", award451({levelZero, logo}).build(), F::NotLevel1, afterBios + 20,
         "pci32.rom", true},
        {"a module without the attribute 0x20", award451({wrongAttribute}).build(), F::NotArchived,
         afterBios + 19, "pci32.rom", true},
        {"no decompression block", noText, F::NoDecompressionBlock, afterBios + logo.size() + 1, "",
         false},
        {"the chain not ended by 0xFF", endsInCode.build(), F::NotAModule,
         afterBios + logo.size() + 1, "awardepa.epa", true},
        {"a module into the code", overlong.build(), F::NoZeroAfter, 0x1A010, "pci32.rom", true},
        {"the system BIOS not first", small({PciRom, bios, logo}).build(), F::SystemBiosNotFirst,
         PciRom.size() + 1, "original.tmp", false},
        {"two logo slots", award451({logo, PciRom, logo}).build(), F::SlotTwice,
         afterBios + logo.size() + 1 + PciRom.size() + 1, "awardepa.epa", false},
        {"256 KiB: the logo in chain B", large({ExtRom, PciRom}, {bios, logo}).build(),
         F::SlotInSecondChain, 0x20000 + afterBios, "awardepa.epa", false},
        {"256 KiB: a system BIOS in both chains", large({bios, logo}, {bios}).build(),
         F::SecondSystemBios, 0x20000, "original.tmp", false},
        {"256 KiB: no system BIOS", large({logo}, {PciRom}).build(), F::NoSystemBios, 0, "", false},
        {"256 KiB: chain B over 0x37FFE", bigB.build(), F::SumInsideModule, 0x37FFE, "original.tmp",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = insertPackedModule(c.image, tallPayload(), tallStream());
        EXPECT_EQ(result.failure, InsertFailure::NotChangeable);
        EXPECT_TRUE(result.image.empty());
        EXPECT_EQ(result.problem.fault, c.fault);
        EXPECT_EQ(result.problem.size, c.image.size());
        if (c.fault != F::NoSystemBios && c.fault != F::UnknownSize) {
            EXPECT_EQ(result.problem.at, c.at);
        }
        EXPECT_EQ(result.problem.module.storedName, c.module);
        if (c.aboutByte) {
            EXPECT_EQ(result.problem.byte, c.image[c.at]);
        }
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

// The real images beside the project, where that folder is present: each slot that holds a
// module takes its own content back, a smaller and a larger one, with the other modules, the
// bytes outside the chain and every sum kept; the logo slot takes a tall and a short logo.
class Samples : public ::testing::TestWithParam<const char*> {};

TEST_P(Samples, EachSlotTakesItsOwnContentBackAndChangedOnes) {
    const std::filesystem::path path = std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / GetParam();
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no sample image " << path;
    const auto input = readBytes(path.string());
    const auto slots = readSlots(input);
    ASSERT_TRUE(slots.reading.layout) << static_cast<int>(slots.reading.problem.fault);
    // The decompression block's sum holds in every sample, and D lies where its build has it.
    EXPECT_EQ(slots.reading.layout->sums.back().kind, SumKind::DecompressionBlock);
    for (const auto& slot : slots.slots) {
        if (!slot.module)
            continue;
        SCOPED_TRACE(static_cast<int>(slot.kind));
        const auto own = unpackLogo(input, *slot.module);
        ASSERT_FALSE(own.empty());
        std::vector<std::vector<std::uint8_t>> payloads{own};
        if (slot.module->awbm) {
            payloads.push_back(pictureLike(own, true));
            payloads.push_back(pictureLike(own, false));
        } else {
            payloads.push_back(logoLike(LogoVariant::Tall));
            payloads.push_back(logoLike(LogoVariant::Short));
        }
        for (const auto& payload : payloads) {
            const auto result = insertModule(input, {payload, slotType(slot.kind)});
            if (result.failure == InsertFailure::DoesNotFit) {
                EXPECT_GT(result.newPacked, slot.room);
                EXPECT_EQ(result.room, slot.room);
                continue;
            }
            expectSoundInsert(input, result, payload, slotType(slot.kind));
            EXPECT_EQ(result.oldPacked, slot.module->header.packedSize);
            EXPECT_EQ(result.room, slot.room);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bios, Samples,
                         ::testing::Values("p55t2p4-0207_j2.bin", "tx97-0112.001",
                                           "430vx-55XWUQ0E.BIN", "p3bf-1008f.004", "686bx-6bx.211",
                                           "ms6199va-W6199VC8.BIN", "fmb-P5I437FM.BIN",
                                           "be6ii-Beh_70.bin", "5emapro-5emo1aa2.bin",
                                           "vei8-r804.bin", "ms6318-ms6318hp.bin"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c != 0 && *c != '-'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace logowerk::bios::test
