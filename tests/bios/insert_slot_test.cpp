// logowerk-cli insert and extract with the two slots: a picture as wide as the screen goes into
// the full-screen slot, --slot chooses, an image without a full-screen slot is refused for one,
// and the AWBM guard judges the module that is replaced, not another one somewhere in the image.
#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/image_slots.h"
#include "bios_images.h"
#include "cli/commands.h"
#include "tool_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace logowerk::cli {
namespace {

using testing::Outcome;
using testing::runTool;

using bios::test::AwardImage;
using bios::test::awbmPicture;
using bios::test::readBytes;
using bios::test::slotModule;
using bios::test::writeBytes;
using Bytes = std::vector<std::uint8_t>;

const Bytes Pci =
    bios::test::typedModule(bios::test::storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);
// What the slots hold before an insert. The tests compare against these two to see that the slot
// not chosen was left alone, so each has its own seed and size.
const Bytes OldLogo = awbmPicture(136, 84, 1);
const Bytes OldFull = awbmPicture(640, 480, 2);

// A 256 KiB image of one chain with an AWBM logo and, with full, a full-screen picture.
Bytes image(bool full, const Bytes& logoContent = OldLogo) {
    std::vector<Bytes> chain{slotModule(bios::LogoSlotType, "AwardBmp.bmp", logoContent), Pci};
    // The full-screen picture comes last, behind a module that is no logo. Leaving it out gives an
    // image with a logo slot but no full-screen slot.
    if (full)
        chain.push_back(slotModule(bios::FullScreenType, "LOGO.BMP", OldFull));
    return bios::test::award600OneChain(chain).build();
}

// What the slot's module of an image holds, unpacked.
Bytes slotContent(const Bytes& bytes, bios::SlotKind kind) {
    // Goes through readSlots, which takes the chain's own modules, and not through readModules,
    // which also finds pictures elsewhere in the image; the tests with planted pictures depend on
    // that difference.
    const auto slots = bios::readSlots(bytes);
    const auto& slot = slots.slot(kind);
    // A slot without a module gives empty bytes, so a comparison with a picture fails in the test
    // instead of reading a module that is not there.
    return slot.module ? bios::unpackLogo(bytes, *slot.module) : Bytes{};
}

class InsertSlot : public ::testing::Test {
  protected:
    // Writes the file and returns its path for use as an operand; the same name is overwritten by
    // the next case.
    std::string file(const Bytes& bytes, std::string_view name) {
        writeBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    bios::test::TempDir dir;
};

TEST_F(InsertSlot, APictureAsWideAsTheScreenGoesIntoTheFullScreenSlotUnlessToldOtherwise) {
    // Seed 7 sets it apart from OldFull, which has the same 640 x 480, so replacing that one can
    // be seen.
    const Bytes wide = awbmPicture(640, 480, 7);
    const Bytes input = image(true);
    const std::string path = file(input, "bios.bin");
    const std::string picture = file(wide, "wide.awbm");
    struct Case {
        std::vector<std::string> options;
        bios::SlotKind into;
    };
    // Without an option the picture's width decides, and 640 goes to the full-screen slot. The
    // other two cover both spellings, "--slot X" and "--slot=X". The logo case needs no --force,
    // since that slot already holds an AWBM picture.
    const Case cases[] = {
        {{}, bios::SlotKind::FullScreen},
        {{"--slot", "full-screen"}, bios::SlotKind::FullScreen},
        {{"--slot=logo"}, bios::SlotKind::Logo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "default" : c.options.back());
        std::vector<std::string> arguments{"insert", path, picture, dir.file("out.bin")};
        // Added after the operands, so this also checks that options are accepted behind the file
        // names.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome result = runTool(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        const Bytes written = readBytes(dir.file("out.bin"));
        const bool full = c.into == bios::SlotKind::FullScreen;
        // One slot must hold the new picture and the other its old content, so a write to both or
        // to the wrong one fails.
        EXPECT_EQ(slotContent(written, bios::SlotKind::FullScreen), full ? wide : OldFull);
        EXPECT_EQ(slotContent(written, bios::SlotKind::Logo), full ? OldLogo : wide);
        const auto layout = bios::readLayout(written);
        ASSERT_TRUE(layout);
        // Both packed sizes are taken from the module headers, of the input and of the written
        // image, so the numbers in the report are checked against what is really stored.
        const auto oldPacked = bios::readSlots(input).slot(c.into).module->header.packedSize;
        const auto newPacked = bios::readSlots(written).slot(c.into).module->header.packedSize;
        EXPECT_EQ(result.out, "Wrote " + dir.file("out.bin") + ": " +
                                  (full ? "full-screen" : "logo") + " module " +
                                  std::to_string(oldPacked) + " bytes packed before, " +
                                  std::to_string(newPacked) + " bytes now; " +
                                  std::to_string(layout->logoChain.limit - layout->logoChain.end) +
                                  " bytes left free.\n");
        // Each case must produce its own output; a file left from the one before could hide that
        // nothing was written.
        std::filesystem::remove(dir.file("out.bin"));
    }
}

TEST_F(InsertSlot, RefusesWhatTheSlotCannotTakeAndWritesNothing) {
    const std::string withoutFull = file(image(false), "nofull.bin");
    const std::string withFull = file(image(true), "full.bin");
    // 464 rows and not 480: the width alone sends a picture to the full-screen slot, as the cases
    // without --slot show.
    const std::string wide = file(awbmPicture(640, 464, 3), "wide.awbm");
    // Too narrow to be sent to the full-screen slot by its width, so it reaches that refusal only
    // through --slot.
    const std::string small = file(awbmPicture(136, 84, 4), "small.awbm");
    const std::string epa = file(bios::test::epaPattern(2367, 9), "logo.epa");
    const std::string noFull =
        " has no full-screen slot (no module of type 0x40000000), and Logowerk adds none: a "
        "board tried did not show a full-screen picture that was added.\n";
    // The first three end in the same refusal, whether the slot was chosen by the width or by
    // --slot, and --force does not help: it never adds a full-screen slot. The last has the slot
    // but offers it an EPA logo.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{withoutFull, wide}, withoutFull + noFull},
        {{"--slot", "full-screen", withoutFull, small}, withoutFull + noFull},
        {{"--force", withoutFull, wide}, withoutFull + noFull},
        {{"--slot", "full-screen", withFull, epa},
         epa + " is an EPA logo, and the full-screen slot shows AWBM pictures only.\n"},
    };
    for (const auto& [operands, message] : cases) {
        SCOPED_TRACE(message);
        // Here the options stand before the file names, and the output is added last as the third
        // operand.
        std::vector<std::string> arguments{"insert"};
        arguments.insert(arguments.end(), operands.begin(), operands.end());
        arguments.push_back(dir.file("out.bin"));
        const Outcome result = runTool(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "logowerk-cli: " + message);
        EXPECT_FALSE(bios::test::exists(dir.file("out.bin")));
    }
    // An unknown slot name is a mistake in the arguments, so the usage hint follows the message
    // even though both files exist.
    EXPECT_EQ(runTool({"insert", "--slot", "both", withFull, small, dir.file("out.bin")}).err,
              "logowerk-cli: --slot needs logo or full-screen, not 'both'\n"
              "logowerk-cli: Try 'logowerk-cli --help' for the usage.\n");
}

// An AWBM picture planted outside the chain, or inside a module's claimed bytes, is not the
// module of the logo slot: an image whose slot holds an EPA logo still needs --force.
TEST_F(InsertSlot, TheGuardJudgesTheModuleThatIsReplaced) {
    // A whole module with the logo slot's type, name and an intact picture, so nothing but its
    // place tells it from the real slot.
    const Bytes planted = slotModule(bios::LogoSlotType, "AwardBmp.bmp", OldLogo);
    const Bytes epaSlot = bios::test::logoModule(bios::test::short_logo_lzh);
    // In the free space after the chain: the free space ends at it.
    AwardImage inFreeSpace = bios::test::award451({epaSlot, Pci});
    Bytes free = inFreeSpace.build();
    const auto layout = bios::readLayout(free);
    ASSERT_TRUE(layout);
    // The gap of 0x400 bytes, 1024, keeps the planted module from following directly on the chain,
    // where it could be read as the chain's next member.
    std::copy(planted.begin(), planted.end(),
              free.begin() + static_cast<std::ptrdiff_t>(layout->logoChain.end + 0x400));
    // Inside a damaged module of the chain (its CRC does not hold), where extract's search
    // looks and finds it.
    Bytes holder(planted.size() + 64, 0x11);
    // The holder is 64 bytes longer than the planted module, which leaves 32 filler bytes before
    // it and 32 after it.
    std::copy(planted.begin(), planted.end(), holder.begin() + 32);
    Bytes damaged =
        bios::test::typedModule(bios::test::storedModule("holder.bin", holder), 0x40070000);
    // One flipped bit in the last byte breaks the holder's checksum. It lies behind the planted
    // module, whose own bytes stay intact and can still be found.
    damaged.back() ^= 0x01;
    const Bytes inside = bios::test::award451({epaSlot, damaged}).build();
    const std::string picture = file(awbmPicture(136, 84, 5), "new.awbm");
    for (const Bytes& bytes : {free, inside}) {
        // extract sees the planted picture; the chain's logo slot holds the EPA logo.
        const auto modules = bios::readModules(bytes);
        // Makes sure the trap is set: if the search did not find the planted picture, the refusal
        // below would prove nothing about which module the guard looks at.
        ASSERT_TRUE(std::any_of(modules.begin(), modules.end(),
                                [](const bios::BiosModule& m) { return m.awbm; }));
        const std::string path = file(bytes, "bios.bin");
        const Outcome refused = runTool({"insert", path, picture, dir.file("out.bin")});
        EXPECT_EQ(refused.status, 1);
        // rfind with position 0 can match only at the very start, so this checks the beginning of
        // the message and leaves the rest of its wording open.
        EXPECT_EQ(refused.err.rfind("logowerk-cli: The logo slot of " + path +
                                        " holds no AWBM picture, and not every BIOS",
                                    0),
                  0U)
            << refused.err;
        EXPECT_FALSE(bios::test::exists(dir.file("out.bin")));
        const Outcome forced = runTool({"insert", "--force", path, picture, dir.file("out.bin")});
        ASSERT_EQ(forced.status, 0) << forced.err;
        // The forced insert must also change the chain's module and not the planted one, which is
        // why the slot is read back here.
        EXPECT_EQ(slotContent(readBytes(dir.file("out.bin")), bios::SlotKind::Logo),
                  readBytes(picture));
        std::filesystem::remove(dir.file("out.bin"));
    }
}

// The same on the real 4.51PG images, where that folder is present: an AWBM module planted
// after the chain makes no difference.
TEST_F(InsertSlot, TheGuardHoldsOnARealImageWithAPlantedPicture) {
    for (const char* name : {"p55t2p4-0207_j2.bin", "430vx-55XWUQ0E.BIN"}) {
        SCOPED_TRACE(name);
        const auto sample = std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / name;
        if (!std::filesystem::exists(sample))
            GTEST_SKIP() << "no sample image " << sample;
        Bytes bytes = readBytes(sample.string());
        const auto layout = bios::readLayout(bytes);
        ASSERT_TRUE(layout);
        const Bytes planted = slotModule(bios::LogoSlotType, "AwardBmp.bmp", OldLogo);
        // The copy below has no bounds check of its own, so the planted module and its gap of 16
        // bytes must fit between the chain's end and the limit.
        ASSERT_LT(layout->logoChain.end + 16 + planted.size(), layout->logoChain.limit);
        std::copy(planted.begin(), planted.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(layout->logoChain.end + 16));
        const std::string path = file(bytes, "planted.bin");
        const Outcome refused = runTool(
            {"insert", path, file(awbmPicture(136, 84, 6), "new.awbm"), dir.file("out.bin")});
        // Had the guard taken the planted picture for the slot's content, the insert would have
        // gone through without --force.
        EXPECT_EQ(refused.status, 1);
        EXPECT_FALSE(bios::test::exists(dir.file("out.bin")));
    }
}

TEST_F(InsertSlot, ExtractTakesEitherSlotAsTheBoardFindsIt) {
    const Bytes bytes = image(true);
    const std::string path = file(bytes, "bios.bin");
    struct Case {
        const char* slot;
        // A reference is enough, as both pictures are constants of this file and outlive the loop.
        const Bytes& content;
    };
    for (const Case& c : {Case{"logo", OldLogo}, Case{"full-screen", OldFull}}) {
        SCOPED_TRACE(c.slot);
        const Outcome result = runTool({"extract", "--slot", c.slot, path, dir.file("out.awbm")});
        ASSERT_EQ(result.status, 0) << result.err;
        // Each slot must give its own picture; the two differ in size, so a mix-up cannot pass.
        EXPECT_EQ(readBytes(dir.file("out.awbm")), c.content);
        std::filesystem::remove(dir.file("out.awbm"));
    }
    // A full-screen picture planted in the free space is no module of the chain.
    Bytes planted = image(false);
    const Bytes module = slotModule(bios::FullScreenType, "LOGO.BMP", OldFull);
    const auto layout = bios::readLayout(planted);
    ASSERT_TRUE(layout);
    // Planted 0x100 bytes, 256, past the chain's end, so it lies in the free space and does not
    // join the chain.
    std::copy(module.begin(), module.end(),
              planted.begin() + static_cast<std::ptrdiff_t>(layout->logoChain.end + 0x100));
    // Both images must be refused in the same words: the planted picture is intact and of the
    // right type, and still does not count as the slot.
    for (const Bytes& bytes : {image(false), planted}) {
        const std::string withoutFull = file(bytes, "nofull.bin");
        const Outcome none = runTool({"extract", "--slot", "full-screen", withoutFull});
        EXPECT_EQ(none.status, 1);
        EXPECT_EQ(none.err, "logowerk-cli: " + withoutFull +
                                " holds no logo in its full-screen slot (no intact AWBM picture "
                                "in a module of type 0x40000000)\n");
    }
    // --slot and --index cannot be combined: the image is valid and has a logo slot, so status 2
    // comes from the arguments.
    EXPECT_EQ(runTool({"extract", "--slot", "logo", "--index", "2", path}).status, 2);
}

} // namespace
} // namespace logowerk::cli
