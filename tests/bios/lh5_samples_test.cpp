// The packer on the modules of the real BIOS images beside the project, where that folder is
// present: every module packs to a stream that unpacks to it, and a logo slot's contents pack
// no larger than the board maker's packer made them.

#include "bios/lh5_packer.h"
#include "bios/module_decode.h"
#include "bios/module_scan.h"
#include "lh5_strict_reader.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace logowerk::bios {
namespace {

// Repacks the modules found in real images and measures the result against the streams those
// images already hold. intactModules scans an image and keeps, for each -lh5- module that decodes
// intact, its unpacked bytes and its original stream, so one scan gives both sides of the
// comparison. The parameterised test takes one image at a time and checks each module; the last
// test adds up the logo slots of whichever images are present. Images that are absent are skipped,
// so the tests can run without the samples.
constexpr std::array<std::uint8_t, 4> LogoSlotStamp{0x00, 0x00, 0x02, 0x40};

const char* const Samples[] = {"p55t2p4-0207_j2.bin", "tx97-0112.001", "430vx-55XWUQ0E.BIN",
                               "p3bf-1008f.004",      "686bx-6bx.211", "ms6199va-W6199VC8.BIN",
                               "fmb-P5I437FM.BIN"};

struct Module {
    LhaHeader header;
    bool logoSlot = false;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> original; // the board maker's stream
};

// Scans from the front, decoding at each header found; header, unpacked bytes and packed bytes are
// stored by value, so the modules outlive the local image.
std::vector<Module> intactModules(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), {});
    std::vector<Module> modules;
    std::size_t at = 0;
    while (const auto header = findHeader(image, at)) {
        DecodedModule decoded = decodeModule(image, *header, true);
        // Moves on by a single byte, because a rejected header may be chance bytes whose claimed
        // extent covers a real module.
        if (decoded.condition != ModuleCondition::Intact || header->method != "-lh5-") {
            at = header->offset + 1;
            continue;
        }
        // Resumes after the packed data, so bytes inside an accepted module are not tried as
        // headers.
        at = header->endOffset;
        Module module{*header,
                      false,
                      std::move(decoded.bytes),
                      {image.begin() + static_cast<std::ptrdiff_t>(header->dataOffset),
                       image.begin() + static_cast<std::ptrdiff_t>(header->endOffset)}};
        // The stamp is compared with the four header bytes that follow the unpacked size, at
        // offsets 15 to 18.
        module.logoSlot =
            std::equal(LogoSlotStamp.begin(), LogoSlotStamp.end(),
                       image.begin() + static_cast<std::ptrdiff_t>(header->offset) + 15);
        modules.push_back(std::move(module));
    }
    return modules;
}

std::filesystem::path samplePath(const char* name) {
    return std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / name;
}

class SampleModules : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleModules, EveryModuleRoundTripsAndNoLogoGrows) {
    const std::filesystem::path path = samplePath(GetParam());
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no sample image " << path;
    const std::vector<Module> modules = intactModules(path);
    // Without this an image in which the scan finds nothing would pass, as the loop below would
    // check nothing.
    ASSERT_FALSE(modules.empty());
    int logoSlots = 0;
    for (const Module& module : modules) {
        SCOPED_TRACE(module.header.storedName);
        const std::vector<std::uint8_t> stream = packLh5(module.bytes);
        EXPECT_TRUE(lh5StreamUnpacksTo(stream, module.bytes));
        EXPECT_EQ(test::readStrictly(stream, module.bytes.size(), 8191).fault, "");
        // The board maker's streams keep the same rules (within the whole window).
        EXPECT_EQ(test::readStrictly(module.original, module.bytes.size(), 8192).fault, "");
        if (module.logoSlot) {
            ++logoSlots;
            EXPECT_LE(stream.size(), module.header.packedSize);
        }
    }
    // Exactly one match also shows that the stamp picks out the slot and no other module.
    EXPECT_EQ(logoSlots, 1);
}

INSTANTIATE_TEST_SUITE_P(Images, SampleModules, ::testing::ValuesIn(Samples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "tx97-0112.001" becomes "tx97_0112_001".
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(SampleLogoSlots, TogetherPackNoLargerThanTheOriginals) {
    std::size_t ours = 0;
    std::size_t theirs = 0;
    int images = 0;
    for (const char* name : Samples) {
        if (!std::filesystem::exists(samplePath(name)))
            continue;
        ++images;
        for (const Module& module : intactModules(samplePath(name)))
            if (module.logoSlot) {
                ours += packLh5(module.bytes).size();
                theirs += module.header.packedSize;
            }
    }
    if (images == 0)
        GTEST_SKIP() << "no sample images in " << LOGOWERK_BIOS_SAMPLES;
    // With no logo slot found both sums would be 0 and the comparison below would hold for
    // nothing.
    EXPECT_GT(theirs, 0U);
    EXPECT_LE(ours, theirs);
}

} // namespace
} // namespace logowerk::bios
