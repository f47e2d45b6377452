// extract and its listing on images that hold AWBM pictures, in the logo slot and the
// full-screen slot, beside an EPA logo.
#include "bios_images.h"
#include "cli/extract_command.h"
#include "tool_run.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace logowerk::cli {
namespace {

using bios::test::ImageBuilder;
using bios::test::readBytes;
using bios::test::storedModule;
using bios::test::typedModule;
using testing::Outcome;
using Bytes = std::vector<std::uint8_t>;

// The slot is told by the type value alone: the same kind of file stored under 0x40070000 is
// listed as "other module", not as a logo.
constexpr std::uint32_t LogoSlot = 0x40020000;
constexpr std::uint32_t FullScreen = 0x40000000;

// A 16-colour AWBM picture without palette.
Bytes awbmFile(int width, int height) {
    return bios::test::awbmPicture(width, height, 0, false);
}

// Formats an offset as the command prints it, with at least six upper-case digits: 9 becomes
// 0x000009. Offsets above 0xFFFFFF would simply take more digits.
std::string hex(std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06zX", offset);
    return text;
}

Outcome run(const ExtractOptions& options) {
    return testing::runCommand(runExtract, options);
}

// The order of the modules fixes both numberings the tests use. offsets() counts all five modules
// from 0, while logo numbers start at 1 and pass over OTHER.BIN, so the cut picture is
// offsets()[4] but logo 4.
class ExtractAwbm : public ::testing::Test {
  protected:
    ExtractAwbm() {
        builder.filler(9)
            .module(typedModule(storedModule("AwardBmp.bmp", logo), LogoSlot))
            .filler(4)
            .module(bios::test::tall_logo_lzh)
            .filler(2)
            .module(typedModule(storedModule("full.bmp", full), FullScreen))
            .filler(3)
            // The signature in a module of another slot is no picture of the board's.
            .module(typedModule(storedModule("OTHER.BIN", awbmFile(8, 2)), 0x40070000))
            .filler(3)
            .module(typedModule(storedModule("cut.bmp", cut), LogoSlot))
            .filler(5);
        path = dir.file("6A69RM4C.BIN");
        bios::test::writeBytes(path, builder.bytes());
    }
    // Without arguments this asks for the default: the first logo, written beside the image under
    // the image's own name. A test that wants the listing sets list itself.
    ExtractOptions options(std::string output = {}, std::optional<int> index = std::nullopt) {
        ExtractOptions o;
        o.image = path;
        o.output = std::move(output);
        o.index = index;
        return o;
    }
    // 136 x 84 pixels at 4 bits each are 5712 bytes; with the 8 bytes in front of them the file
    // has the 5720 that the listing shows. For 640 x 480 it is 153600 + 8 = 153608.
    const Bytes logo = awbmFile(136, 84);
    const Bytes full = awbmFile(640, 480);
    const Bytes cut = [] { // one pixel byte short
        // A width of 17 is no multiple of 8, so a row takes 12 bytes, room for 24 pixels. Three
        // rows and the 8 leading bytes make 44, and dropping the last byte leaves 43.
        Bytes file = awbmFile(17, 3);
        file.pop_back();
        return file;
    }();
    // The pictures are declared above, and the constructor body runs once all members are
    // initialised, so it can use the pictures, the builder and the folder.
    ImageBuilder builder;
    bios::test::TempDir dir;
    std::string path;
};

TEST_F(ExtractAwbm, ListingTellsEachLogosKindSizeAndSlot) {
    ExtractOptions list = options();
    list.list = true;
    const Outcome listed = run(list);
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto& at = builder.offsets();
    // Packed equals unpacked for the -lh0- modules because they are stored uncompressed. The
    // unreadable picture still counts as a logo, hence 5 modules but 4 logos, and its row carries
    // the reason.
    const std::string expected =
        "Offset    Method    Packed  Unpacked  Name          Content\n" + hex(at[0]) +
        "  -lh0-       5720      5720  AwardBmp.bmp  logo 1, AWBM 136 x 84, 16 colours, logo "
        "slot\n" +
        hex(at[1]) + "  -lh5-        862      2367  AWARDEPA.BIN  logo 2, tall, 136 x 126\n" +
        hex(at[2]) +
        "  -lh0-     153608    153608  full.bmp      logo 3, AWBM 640 x 480, 16 colours, "
        "full-screen slot\n" +
        hex(at[3]) + "  -lh0-         16        16  OTHER.BIN     other module\n" + hex(at[4]) +
        "  -lh0-         43        43  cut.bmp       logo 4, AWBM, logo slot, not readable: The "
        "AWBM file ends inside its pixels: 17 x 3 in 16 colours needs 44 bytes, the file has "
        "43.\n"
        "5 modules, 4 logos\n"
        "Generation:  not named (no intact system BIOS module names one)\n"
        "Layout:      not one insert can change: it has " +
        std::to_string(builder.bytes().size()) +
        " bytes, and Logowerk knows the layout of Award BIOS images of 131072 and 262144 bytes "
        "(128 and 256 KiB) only\n";
    EXPECT_EQ(listed.out, expected);
}

TEST_F(ExtractAwbm, WritesEachPictureByteForByteUnderTheExtensionAwbm) {
    const Outcome first = run(options());
    ASSERT_EQ(first.status, 0) << first.err;
    // No output was named, so the extension follows the kind of the picture written: AWBM here,
    // EPA for logo 2 further down.
    const std::string named = dir.file("6A69RM4C.AWBM");
    EXPECT_EQ(readBytes(named), logo);
    EXPECT_EQ(first.out, "Wrote logo 1 (AWBM 136 x 84, 16 colours, logo slot) of module "
                         "AwardBmp.bmp at " +
                             hex(builder.offsets()[0]) + " to " + named + "\n");

    struct Case {
        int index;
        // A reference is enough, as the fixture's pictures outlive the table; it spares a copy of
        // the 153608 bytes.
        const Bytes& bytes;
    };
    // Logo 4 is the picture the listing calls not readable. Extracting it must still succeed and
    // give back its 43 bytes unchanged.
    const Case cases[] = {{3, full}, {4, cut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string output = dir.file("out" + std::to_string(c.index));
        const Outcome written = run(options(output, c.index));
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(readBytes(output), c.bytes);
    }
    const Outcome epa = run(options("", 2));
    ASSERT_EQ(epa.status, 0) << epa.err;
    EXPECT_EQ(readBytes(dir.file("6A69RM4C.EPA")).size(), 2367u);
}

// The real images beside the project, where that folder is present.
TEST(ExtractAwbmSamples, TheSamplesAwbmLogosComeOutAsTheyAre) {
    struct Case {
        const char* image;
        int index;
        const char* kind;
    };
    const Case cases[] = {
        {"686bx-6bx.211", 1, "AWBM 136 x 84, 16 colours, logo slot"},
        {"ms6199va-W6199VC8.BIN", 1, "AWBM 136 x 84, 16 colours, logo slot"},
        {"ms6199va-W6199VC8.BIN", 2, "AWBM 640 x 480, 16 colours, full-screen slot"},
        {"fmb-P5I437FM.BIN", 1, "AWBM 136 x 126, 16 colours, logo slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const auto image = std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / c.image;
        // GTEST_SKIP returns from the whole test, so the first absent image also ends the cases
        // after it.
        if (!std::filesystem::exists(image))
            GTEST_SKIP() << "no sample image " << image;
        // A new folder for each case keeps one case from passing on the "out" file of the case
        // before.
        bios::test::TempDir dir;
        ExtractOptions o;
        o.image = image;
        o.output = dir.file("out");
        o.index = c.index;
        const Outcome written = run(o);
        ASSERT_EQ(written.status, 0) << written.err;
        // The brackets pin the whole description, so extra words before or after it would fail the
        // check.
        EXPECT_NE(written.out.find(std::string("(") + c.kind + ")"), std::string::npos)
            << written.out;
        const Bytes bytes = readBytes(dir.file("out"));
        // Must stay an ASSERT: the next check reads the first four bytes, which a shorter file
        // would not have.
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "AWBM");
    }
}

} // namespace
} // namespace logowerk::cli
