// logowerk-cli insert with a picture: converted as what the slot holds unless import's options
// say otherwise, put in as import makes it where it fits, simplified until it fits where it
// does not (or refused with --exact), and a given EPA or AWBM file never changed.
#include "awbm/awbm_format.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"
#include "cli_test_support.h"
#include "editor/view_geometry.h"
#include "logo/epa_image.h"
#include "photo_picture.h"
#include "workflow/fit_messages.h"
#include "workflow/language.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace logowerk::cli {
namespace {

using bios::SlotKind;
using test::Bytes;
using test::readBytes;
using test::runTool;
using test::writeBytes;
namespace made = bios::test;

// Runs the insert command on BIOS images that are built in memory and written to a temporary
// directory, then checks the exit status, the messages and what the slot of the new image holds.
// One builder makes an image with an EPA logo whose free room can be chosen, the other one with an
// AWBM logo and a full-screen picture. The tests go from a picture that fits, through one that
// must be simplified, to files that go in unchanged and to the options that choose the format.
// Steps within a test share one directory, so an output left by an earlier step matters to later
// checks.
const Bytes Pci = made::typedModule(made::storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);

// A 128 KiB image with the short fixture logo; with room, its chain may grow that much.
Bytes epaImage(std::size_t room = 0) {
    made::AwardImage image = made::award451({made::logoModule(made::short_logo_lzh), Pci});
    // The image is built once just to learn where its chain ends, then roomEnd is set that many
    // bytes past it and the image is built again. With 40, the chain may grow by 40 bytes; with 0,
    // roomEnd stays as award451 set it.
    if (room != 0)
        image.roomEnd = bios::readLayout(image.build())->logoChain.end + room;
    return image.build();
}

// A 256 KiB image of one chain with an AWBM logo of 136 x 126 and a full-screen picture.
Bytes awbmImage(int fullHeight = 480) {
    // The full-screen height is a parameter so that a test can tell a size read from the image
    // from a fixed 640 x 480.
    return made::award600OneChain({made::slotModule(bios::LogoSlotType, "AwardBmp.bmp",
                                                    made::awbmPicture(136, 126, 1)),
                                   Pci,
                                   made::slotModule(bios::FullScreenType, "LOGO.BMP",
                                                    made::awbmPicture(640, fullHeight, 2))})
        .build();
}

class InsertPicture : public ::testing::Test {
  protected:
    // Returns the full path, so the result can go straight into the tool's arguments.
    std::string file(const std::string& name, const Bytes& bytes) {
        writeBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    std::string photo() {
        return file("photo.png", logowerk::testing::pngOf(logowerk::testing::photoLikePicture()));
    }
    // Looks at new.bin alone. A check that nothing was written means something only if no earlier
    // step of the same test left that file behind.
    bool written() const { return test::exists(dir.file("new.bin")); }

    // GoogleTest makes a new fixture object for each test, so files are shared between the steps
    // of one test but not between tests.
    test::TempDir dir;
};

TEST_F(InsertPicture, WithRoomThePictureGoesInAsImportThenInsertPutIt) {
    const std::string image = file("bios.bin", epaImage());
    const std::string picture = photo();
    const auto direct = runTool({"insert", "--dither", image, picture, dir.file("new.bin")});
    ASSERT_EQ(direct.status, 0) << direct.err;
    // Success must also be silent on the error stream, so a warning would fail here.
    EXPECT_EQ(direct.err, "");
    // The slot holds a short logo: import makes one as well.
    const auto imported = runTool({"import", "--dither", "--short", picture, dir.file("logo.epa")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // No --dither here: the logo was converted by import already, and an EPA file goes in as it
    // is.
    const auto inserted = runTool({"insert", image, dir.file("logo.epa"), dir.file("two.bin")});
    ASSERT_EQ(inserted.status, 0) << inserted.err;
    // Whole images are compared, not just the logos, so both ways must also pack the logo and lay
    // out the rest alike.
    EXPECT_EQ(readBytes(dir.file("new.bin")), readBytes(dir.file("two.bin")));
    EXPECT_EQ(direct.out,
              fittedText(Language::English, dir.file("new.bin"), SlotKind::Logo, std::nullopt,
                         made::slotPackedSize(readBytes(dir.file("new.bin")), SlotKind::Logo),
                         made::slotRoomOf(readBytes(image), SlotKind::Logo)) +
                  "\n");
}

TEST_F(InsertPicture, WithLittleRoomThePictureIsSimplifiedOrWithExactRefused) {
    // The 40 bytes are what the chain may grow by; the room for the logo is asked of the image
    // itself below and is the bound for the packed size later.
    const Bytes tight = epaImage(40);
    const std::string image = file("tight.bin", tight);
    const std::size_t room = made::slotRoomOf(tight, SlotKind::Logo);
    const std::string picture = photo();

    const auto exact =
        runTool({"insert", "--exact", "--dither", image, picture, dir.file("new.bin")});
    // The --exact run comes first, while new.bin does not exist yet, so its absence afterwards
    // shows that the refusal wrote nothing.
    EXPECT_EQ(exact.status, 1);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(exact.err.rfind("logowerk-cli: The logo does not fit into " + image + ": ", 0), 0U)
        << exact.err;
    EXPECT_NE(exact.err.find("Leave out --exact to have it simplified to fit."), std::string::npos);
    EXPECT_FALSE(written());

    const auto simplified = runTool({"insert", "--dither", image, picture, dir.file("new.bin")});
    ASSERT_EQ(simplified.status, 0) << simplified.err;
    EXPECT_EQ(simplified.out.rfind("Wrote " + dir.file("new.bin") + ": simplified to fit (", 0), 0U)
        << simplified.out;
    EXPECT_NE(simplified.out.find("bytes free.\n"), std::string::npos);
    // A single newline in the output means that the whole report stands on one line.
    EXPECT_EQ(std::count(simplified.out.begin(), simplified.out.end(), '\n'), 1);
    const Bytes output = readBytes(dir.file("new.bin"));
    // Simplifying changes the cells, not the format: unpacked, the logo still has the 1602 bytes
    // of a short one, and only its packed size shrinks.
    EXPECT_EQ(made::slotContent(output, SlotKind::Logo).size(), 1602U);
    EXPECT_LE(made::slotPackedSize(output, SlotKind::Logo), room);
    // Past the chain's room nothing changed: the free space's end, D and the boot block.
    EXPECT_TRUE(std::equal(output.begin() + 0x1A000, output.end(), tight.begin() + 0x1A000));
    EXPECT_EQ(readBytes(image), tight);

    // A room that not even flat cells fit (a slot that holds a logo of one flat colour, and
    // hardly a byte more) is refused with the smallest size reached.
    EpaImage flat = newEpaImage(LogoVariant::Short);
    made::AwardImage small =
        made::award451({made::slotModule(bios::LogoSlotType, "AWARDEPA.BIN",
                                         epaFileBytes(flat, LogoVariant::Short)),
                        Pci});
    // One byte past the end of a chain that already holds a flat logo, so even the simplest
    // version of the photo finds too little room.
    small.roomEnd = bios::readLayout(small.build())->logoChain.end + 1;
    const std::string full = file("full.bin", small.build());
    // The simplified run above left its output here; without removing it the last check would see
    // that old file and fail.
    std::filesystem::remove(dir.file("new.bin"));
    const auto refused = runTool({"insert", full, picture, dir.file("new.bin")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("logowerk-cli: The picture cannot be made to fit into " + full, 0),
              0U)
        << refused.err;
    EXPECT_FALSE(written());
}

TEST_F(InsertPicture, AGivenFileGoesInAsItIsOrNotAtAll) {
    const std::string image = file("tight.bin", epaImage(40));
    Bytes noisy = made::epaPattern(1602, 6);
    std::minstd_rand random(3);
    // Bytes 2 to 1531 become noise, which hardly packs, while the first two bytes and the last 70
    // keep the pattern's values. The fixed seed gives the same noise on every run.
    for (std::size_t i = 2; i < 1602 - 70; ++i)
        noisy[i] = static_cast<std::uint8_t>(random() >> 8);
    const std::string epa = file("NOISY.EPA", noisy);
    // No --exact is given, yet the file must be refused and not simplified: only a converted
    // picture may be altered to fit.
    const auto refused = runTool({"insert", image, epa, dir.file("new.bin")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("logowerk-cli: The logo does not fit into " + image, 0), 0U)
        << refused.err;
    EXPECT_EQ(readBytes(epa), noisy);
    EXPECT_FALSE(written());

    // Options that convert a picture do not apply to a file that goes in as it is.
    const std::string awbm = file("logo.awbm", made::awbmPicture(136, 84, 4));
    // Each message names the option and the kind of file. The second case adds --force to show
    // that it does not lift the refusal.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"insert", "--dither", image, epa, dir.file("new.bin")},
         "--dither converts a picture, and " + epa +
             " is an EPA logo, which goes in as it is; leave it out\n"},
        {{"insert", "--size", "10x10", "--force", image, awbm, dir.file("new.bin")},
         "--size converts a picture, and " + awbm +
             " is an AWBM picture, which goes in as it is; leave it out\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = runTool(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: " + message);
        EXPECT_FALSE(written());
    }

    // An OUTPUT that names PICTURE names it as what it is.
    const std::string picture = photo();
    const Bytes pictureBytes = readBytes(picture);
    const std::string plain = file("PLAIN.EPA", made::epaPattern(1602, 6));
    const std::pair<std::string, std::string> outputs[] = {
        {picture, "the picture"}, {awbm, "the picture"}, {plain, "the logo"}};
    for (const auto& [given, role] : outputs) {
        // The same path is passed as PICTURE and as OUTPUT, and --force must not allow it. The
        // contents are compared after the loop, since a tool that opened its output before this
        // check would already have emptied the file.
        const auto result = runTool({"insert", "--force", image, given, given});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: the output " + given + " is " + role +
                                  " itself and is not overwritten; name another output\n");
    }
    EXPECT_EQ(readBytes(picture), pictureBytes);
    EXPECT_EQ(readBytes(awbm), made::awbmPicture(136, 84, 4));
    EXPECT_EQ(readBytes(plain), made::epaPattern(1602, 6));

    // A file of neither kind that is no picture either names all three.
    const std::string odd = file("odd.bin", made::epaPattern(2368, 9));
    const auto neither = runTool({"insert", image, odd, dir.file("new.bin")});
    EXPECT_EQ(neither.status, 1);
    EXPECT_EQ(neither.err.rfind("logowerk-cli: cannot use " + odd +
                                    ": it is neither an EPA logo (2367 or 1602 bytes) nor an "
                                    "AWBM picture, and it is not a picture that can be read",
                                0),
              0U)
        << neither.err;
}

TEST_F(InsertPicture, ThePictureIsMadeAsTheSlotHoldsUnlessTheOptionsSayOtherwise) {
    // A height of 464 instead of the default 480 proves that the full-screen size is taken from
    // the picture in the slot.
    const std::string withAwbm = file("awbm.bin", awbmImage(464));
    const std::string withEpa = file("epa.bin", epaImage());
    const std::string picture = photo();
    // When awbm is empty, only epaSize is compared and depth is ignored; otherwise width, height
    // and depth are compared and epaSize is an unused 0.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string image;
        SlotKind slot;
        std::optional<Size> awbm; // the AWBM picture made, or an EPA logo of epaSize
        awbm::Depth depth;
        std::size_t epaSize;
    };
    // Without --size, the AWBM slot gives 136 x 126, the size of the picture it holds, while
    // --awbm on an EPA slot gives 136 x 84. That last case needs --force, and the refusals below
    // show the same request without it.
    const Case cases[] = {
        {"AWBM slot", {}, withAwbm, SlotKind::Logo, Size{136, 126}, awbm::Depth::Colors16, 0},
        {"AWBM slot, another size and colours",
         {"--size", "100x60", "--colors=256"},
         withAwbm,
         SlotKind::Logo,
         Size{100, 60},
         awbm::Depth::Colors256,
         0},
        {"AWBM slot, an EPA logo asked for", {"--short"}, withAwbm, SlotKind::Logo, {}, {}, 1602},
        {"full-screen slot of 640 x 464",
         {"--slot", "full-screen"},
         withAwbm,
         SlotKind::FullScreen,
         Size{640, 464},
         awbm::Depth::Colors16,
         0},
        {"EPA slot", {}, withEpa, SlotKind::Logo, {}, {}, 1602},
        {"EPA slot, an AWBM picture asked for",
         {"--awbm", "--force"},
         withEpa,
         SlotKind::Logo,
         Size{136, 84},
         awbm::Depth::Colors16,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be judged by its own output, not by the image the case before it wrote.
        std::filesystem::remove(dir.file("new.bin"));
        std::vector<std::string> arguments{"insert"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {c.image, picture, dir.file("new.bin")});
        const auto result = runTool(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        const Bytes content = made::slotContent(readBytes(dir.file("new.bin")), c.slot);
        if (!c.awbm) {
            EXPECT_EQ(content.size(), c.epaSize);
            continue;
        }
        const auto read = awbm::readAwbm(content);
        // Stops the test before the picture is dereferenced if the slot's content cannot be read
        // as AWBM.
        ASSERT_TRUE(read.picture);
        EXPECT_EQ(read.picture->width, c.awbm->width);
        EXPECT_EQ(read.picture->height, c.awbm->height);
        EXPECT_EQ(read.picture->depth, c.depth);
    }

    // What the slot cannot take is refused before anything is converted.
    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        {{"insert", "--slot", "full-screen", "--short", withAwbm, picture, dir.file("n.bin")},
         "--short makes an EPA logo, and the full-screen slot shows AWBM pictures only\n"},
        {{"insert", "--slot", "full-screen", "--size", "640x480", withAwbm, picture,
          dir.file("n.bin")},
         "--size does not apply to the full-screen slot, which takes a picture of 640 x 464 in "
         "16 colours; leave it out\n"},
        {{"insert", "--size", "640x464", withAwbm, picture, dir.file("n.bin")},
         "--size 640x464 makes a picture as wide as the screen, which goes into the logo slot "
         "only when asked for: give --slot logo for it, or --slot full-screen without --size\n"},
        {{"insert", "--awbm", withEpa, picture, dir.file("n.bin")},
         "The logo slot of " + withEpa +
             " holds no AWBM picture, and not every BIOS can show one there: some draw it as if "
             "it were an EPA logo, as garbage all over the screen. Give --force to put it there "
             "all the same.\n"},
        {{"insert", "--slot", "full-screen", withEpa, picture, dir.file("n.bin")},
         withEpa + " has no full-screen slot (no module of type 0x40000000), and Logowerk adds "
                   "none: a board tried did not show a full-screen picture that was added.\n"},
    };
    for (const auto& [arguments, message] : refusals) {
        const auto result = runTool(arguments);
        EXPECT_EQ(result.status, 1);
        // The whole error text is compared, so any change to the wording, or an extra line, fails
        // here.
        EXPECT_EQ(result.err, "logowerk-cli: " + message);
        EXPECT_FALSE(test::exists(dir.file("n.bin")));
    }
}

} // namespace
} // namespace logowerk::cli
