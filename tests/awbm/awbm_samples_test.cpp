// The AWBM pictures in the real BIOS images beside the project, where that folder is present.

#include "awbm/awbm_format.h"
#include "bios/module_decode.h"
#include "bios/module_scan.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace logowerk::awbm {
namespace {

struct SampleCase {
    const char* image;
    // An empty list means that the image must yield no AWBM module, and this is still checked.
    std::vector<std::pair<int, int>> sizes; // of its AWBM modules, in image order
};

// Walks the image from header to header and collects the unpacked bytes of the AWBM modules. A
// module that is not intact is left out even if its bytes begin with the signature.
std::vector<std::vector<std::uint8_t>> awbmModules(const std::vector<std::uint8_t>& image) {
    std::vector<std::vector<std::uint8_t>> found;
    std::size_t at = 0;
    while (const auto header = bios::findHeader(image, at)) {
        bios::DecodedModule module = bios::decodeModule(image, *header, true);
        const bool intact = module.condition == bios::ModuleCondition::Intact;
        // An intact module is stepped over whole, since its content is data. The claimed length of
        // another one proves nothing, so the search resumes one byte after its start and can still
        // find a header inside that range.
        at = intact ? header->endOffset : header->offset + 1;
        if (intact && hasAwbmSignature(module.bytes))
            found.push_back(std::move(module.bytes));
    }
    return found;
}

class SamplesTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplesTest, EveryPictureReadsWithPaletteAndWritesBackByteForByte) {
    const std::filesystem::path path =
        std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / GetParam().image;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no sample image " << path;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), {});
    const auto modules = awbmModules(image);
    // Ends the test on a mismatch, because the loop below indexes the expected sizes by module
    // number.
    ASSERT_EQ(modules.size(), GetParam().sizes.size());
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(i);
        const ReadResult result = readAwbm(modules[i]);
        ASSERT_TRUE(result.picture);
        EXPECT_EQ(std::make_pair(result.picture->width, result.picture->height),
                  GetParam().sizes[i]);
        EXPECT_EQ(result.picture->depth, Depth::Colors16);
        EXPECT_EQ(result.picture->palette.size(), 16u);
        EXPECT_EQ(result.ignoredBytes, 0u);
        // With no bytes ignored above, equality here shows that the picture holds all that the
        // module's bytes said.
        EXPECT_EQ(awbmFileBytes(*result.picture), modules[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(AwbmSamples, SamplesTest,
                         ::testing::Values(SampleCase{"686bx-6bx.211", {{136, 84}}},
                                           SampleCase{"ms6199va-W6199VC8.BIN",
                                                      {{136, 84}, {640, 480}}},
                                           SampleCase{"fmb-P5I437FM.BIN", {{136, 126}}},
                                           SampleCase{"p55t2p4-0207_j2.bin", {}}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so 686bx-6bx.211 becomes 686bx_6bx_211.
                             std::string name = info.param.image;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace logowerk::awbm
