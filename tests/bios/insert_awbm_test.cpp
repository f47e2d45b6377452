// logowerk-cli insert with AWBM pictures: into a logo slot that holds one, or anywhere with
// --force; an EPA logo into any image; an extracted picture inserted again comes back the same.
#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios_images.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "tool_run.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace logowerk::cli {
namespace {

using testing::Outcome;
using testing::runTool;

using bios::test::AwardImage;
using bios::test::readBytes;
using bios::test::storedModule;
using bios::test::typedModule;
using bios::test::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// A 136 x 84 16-colour picture with a palette; seed varies its pixels.
Bytes awbmLogo(int seed) {
    return bios::test::awbmPicture(136, 84, seed);
}

// Signature at the start of a picture; the damaged case below searches the built image for it to
// find the picture's bytes. The comparison is case-sensitive, so the module name AwardBmp.bmp does
// not match it.
const std::string_view Awbm = "AWBM";

const Bytes Pci = typedModule(storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);

// Chain of three: system BIOS, the logo slot, then an unrelated module, so the slot is not last
// and a replacement of another size has a neighbour to keep intact. The type makes the module the
// slot; the name is free, so tests can see which name survives an insert.
Bytes imageWithSlot(const Bytes& content, std::string_view name) {
    AwardImage built;
    built.chainA = {bios::test::systemBiosModule(),
                    typedModule(storedModule(name, content), bios::LogoSlotType), Pci};
    return built.build();
}

// The logo slot's module of an image: its name and unpacked bytes.
struct Slot {
    std::string name;
    Bytes bytes;
};

// Goes by module type, never by name, and returns the first match. An image without such a module
// gives nullopt, which the tests on made images assert against before they look at the slot.
std::optional<Slot> logoSlot(const Bytes& image) {
    for (const auto& module : bios::readModules(image))
        if (bios::moduleType(image, module.header) == bios::LogoSlotType)
            return Slot{module.header.storedName, bios::unpackLogo(image, module)};
    return std::nullopt;
}

// GoogleTest builds a new fixture for each test, so each test has its own folder and the same file
// names can be used again without one test seeing another's output.
class InsertAwbm : public ::testing::Test {
  protected:
    // Writes the bytes and returns the path, so that a call can stand directly in the tool's
    // argument list. A second call with the same name replaces the file, which the loops over
    // cases rely on.
    std::string file(const Bytes& bytes, std::string_view name) {
        writeBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    bios::test::TempDir dir;
};

TEST_F(InsertAwbm, APictureReplacesThePictureInTheSlotAndKeepsItsName) {
    // Seeds 1 and 2 give pictures of the same size with different pixels, so a slot equal to the
    // second one shows that the old content was really replaced.
    const Bytes input = imageWithSlot(awbmLogo(1), "AwardBmp.bmp");
    const Bytes picture = awbmLogo(2);
    const Outcome result = runTool(
        {"insert", file(input, "bios.bin"), file(picture, "new.awbm"), dir.file("out.bin")});
    ASSERT_EQ(result.status, 0) << result.err;
    const Bytes written = readBytes(dir.file("out.bin"));
    ASSERT_EQ(written.size(), input.size());
    const auto slot = logoSlot(written);
    ASSERT_TRUE(slot);
    // The name comes from the old module, not from the inserted file new.awbm.
    EXPECT_EQ(slot->name, "AwardBmp.bmp");
    EXPECT_EQ(slot->bytes, picture);
}

// Each case runs twice on the same input: without --force the tool must refuse and leave no
// output, with --force the same operands must succeed.
TEST_F(InsertAwbm, APictureGoesIntoASlotWithoutOneOnlyWithForce) {
    struct Case {
        const char* name;
        Bytes image;
        // A slot that exists keeps its module's name, even AWARDEPA.BIN around a picture; only a
        // slot that has to be added gets the default AwardBmp.bmp.
        std::string slotName; // after a forced insert
        std::string holds;    // what the refusal says the slot holds
    };
    AwardImage noSlot;
    noSlot.chainA = {bios::test::systemBiosModule(), Pci};
    // A picture whose stored bytes no longer match its CRC: what it was cannot be told.
    Bytes damaged = imageWithSlot(awbmLogo(1), "AwardBmp.bmp");
    const auto pictureAt = std::search(damaged.begin(), damaged.end(), Awbm.begin(), Awbm.end());
    ASSERT_NE(pictureAt, damaged.end());
    // Offset 100 lies in the pixels: 136 x 84 at half a byte each are 5712 bytes, and the picture
    // needs 5720 up to their end. XOR with a value other than zero is sure to change the byte,
    // while the signature and the module's header stay as they were.
    pictureAt[100] ^= 0x5A;
    const std::string noPicture = " holds no AWBM picture";
    // A slot with an EPA logo and a missing slot are refused in the same words. The damaged one
    // gets its own, as its content cannot be judged.
    const Case cases[] = {
        {"EPA logo in the slot", imageWithSlot(bios::test::epaPattern(1602, 6), "AWARDEPA.BIN"),
         "AWARDEPA.BIN", noPicture},
        {"no logo slot", noSlot.build(), "AwardBmp.bmp", noPicture},
        {"damaged picture in the slot", damaged, "AwardBmp.bmp",
         " holds a damaged module, of which it cannot be told whether it holds an AWBM picture"},
    };
    const Bytes picture = awbmLogo(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = file(c.image, "bios.bin");
        const std::string logo = file(picture, "logo.awbm");
        const std::string output = dir.file("out.bin");
        const Outcome refused = runTool({"insert", input, logo, output});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err,
                  "logowerk-cli: The logo slot of " + input + c.holds +
                      ", and not every BIOS can show one there: some draw "
                      "it as if it were an EPA logo, as garbage all over the screen. Give "
                      "--force to put it there all the same.\n");
        // Checked before the forced run, so the output read afterwards can only come from that
        // run.
        EXPECT_FALSE(bios::test::exists(output));

        const Outcome forced = runTool({"insert", "--force", input, logo, output});
        ASSERT_EQ(forced.status, 0) << forced.err;
        const auto slot = logoSlot(readBytes(output));
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->name, c.slotName);
        EXPECT_EQ(slot->bytes, picture);
        // Without this the next case would find the output of this one and fail its check that a
        // refusal writes nothing.
        std::filesystem::remove(output);
    }
}

// The other direction needs no --force: the guard is about AWBM pictures going where none was, not
// about EPA logos.
TEST_F(InsertAwbm, AnEpaLogoGoesIntoASlotThatHoldsAPicture) {
    const Bytes logo = bios::test::epaPattern(2367, 9);
    const Outcome result =
        runTool({"insert", file(imageWithSlot(awbmLogo(4), "AwardBmp.bmp"), "bios.bin"),
                 file(logo, "logo.epa"), dir.file("out.bin")});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto slot = logoSlot(readBytes(dir.file("out.bin")));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->bytes, logo);
}

TEST_F(InsertAwbm, AMalformedPictureIsRefusedWithItsFault) {
    Bytes cut = awbmLogo(5);
    // Drops the palette and the last 720 of the 5720 bytes that the size in the header calls for,
    // so the size can still be read and named in the message.
    cut.resize(5000);
    const std::string logo = file(cut, "cut.awbm");
    // --force is given to show that it lifts only the guard on the slot; a picture that is cut
    // short is refused all the same.
    const Outcome result =
        runTool({"insert", "--force", file(imageWithSlot(awbmLogo(1), "AwardBmp.bmp"), "bios.bin"),
                 logo, dir.file("out.bin")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "logowerk-cli: " + logo +
                              ": The AWBM file ends inside its pixels: 136 x 84 in 16 colours "
                              "needs 5720 bytes, the file has 5000.\n");
    EXPECT_FALSE(bios::test::exists(dir.file("out.bin")));
}

// The real images beside the project, where that folder is present: each AWBM picture of the
// logo slot, extracted and inserted again, comes out the same; the other modules stay.
TEST_F(InsertAwbm, TheSamplesPicturesGoBackAsTheyCameOut) {
    for (const char* name : {"686bx-6bx.211", "ms6199va-W6199VC8.BIN", "fmb-P5I437FM.BIN"}) {
        SCOPED_TRACE(name);
        const auto path = std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / name;
        // GTEST_SKIP returns from the test, so the first missing sample ends the loop and the
        // samples after it are not tried.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no sample image " << path;
        const std::string extracted = dir.file("logo.awbm");
        const std::string output = dir.file("again.bin");
        ASSERT_EQ(runTool({"extract", path.string(), extracted}).status, 0);
        const Outcome inserted = runTool({"insert", path.string(), extracted, output});
        ASSERT_EQ(inserted.status, 0) << inserted.err;
        const Bytes before = readBytes(path.string());
        const Bytes after = readBytes(output);
        EXPECT_EQ(logoSlot(after)->bytes, readBytes(extracted));
        EXPECT_EQ(logoSlot(after)->name, logoSlot(before)->name);
        // Every other module unpacks to what it held before.
        const auto others = [](const Bytes& image) {
            std::vector<Bytes> contents;
            for (const auto& module : bios::readModules(image)) {
                // The logo slot is left out because insert may pack it differently; its content is
                // compared above.
                if (bios::moduleType(image, module.header) == bios::LogoSlotType)
                    continue;
                contents.push_back(bios::decodeModule(image, module.header, true).bytes);
            }
            return contents;
        };
        // Comparing the lists checks the number of modules, their order and their unpacked bytes,
        // but not their offsets, which may shift when the packed logo changes size.
        EXPECT_EQ(others(after), others(before));
        std::filesystem::remove(output);
    }
}

TEST(InsertAwbmArguments, ForceBelongsToInsert) {
    // Only parses, so the named files need not exist. std::get throws if the arguments did not
    // parse to insert's options, which fails the test.
    const auto force = [](const std::vector<std::string>& arguments) {
        return std::get<InsertOptions>(parseArguments(arguments).options).force;
    };
    EXPECT_TRUE(force({"insert", "--force", "a.bin", "b.awbm", "c.bin"}));
    EXPECT_FALSE(force({"insert", "a.bin", "b.awbm", "c.bin"}));
    // Options are checked per command: --force is known to insert and still an error for extract.
    EXPECT_EQ(parseArguments({"extract", "--force", "a.bin"}).error,
              "unknown option '--force' for extract");
}

} // namespace
} // namespace logowerk::cli
