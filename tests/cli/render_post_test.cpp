// render --post of BIOS images made here and of logos on their own: the screen each board
// generation shows, which slot it draws, and the refusals with their messages.
#include "awbm/awbm_format.h"
#include "awbm_pictures.h"
#include "bios/bios_layout.h"
#include "bios_images.h"
#include "cli_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace logowerk::cli::test {
namespace {

using bios::test::ImageBuilder;
using bios::test::storedModule;
using bios::test::typedModule;

// Builds small BIOS images from stored modules, has the tool draw their POST screens into PNG
// files, and probes single pixels to tell which picture was drawn and where. The builders stack
// up: cornerLogo or awbmFile gives the content, slot and systemBios wrap it as modules, image
// joins these, and renderPost writes the input, runs the tool and loads the result. The test
// content is chosen so that one or two pixels settle the question: a logo with a single lit pixel,
// and a pattern whose first sixteen columns run through the colour values. The colours here are
// opaque, with alpha in the top byte.
constexpr QRgb Black = 0xFF000000, White = 0xFFFFFFFF, VgaBlue = 0xFF0000AA, VgaRed = 0xFFAA0000;

// The generation is read from such a text inside the system BIOS module. It decides the logo's
// column: 480 for the first and the last, 504 for 6.00PG.
const std::string Text451 = "Award Modular BIOS v4.51PG";
const std::string Text600 = "Award Modular BIOS v6.00PG";
const std::string Text60 = "Award Medallion BIOS v6.0";

// A tall logo whose top-left pixel is lit white: the one pixel that shows where it stands.
Bytes cornerLogo() {
    // The layout is two size bytes (17 x 9 cells), 153 colour bytes, then 14 bytes of pixels for
    // each cell, one byte a row. Colour 0x0F is white on black, and 0x80 sets the leftmost bit of
    // the first cell's top row.
    Bytes logo(2367, 0);
    logo[0] = 17;
    logo[1] = 9;
    std::fill(logo.begin() + 2, logo.begin() + 2 + 153, 0x0F);
    logo[2 + 153] = 0x80;
    return logo;
}

// In the top row the value of a pixel is its column modulo 16, which the tests rely on: column 1
// has value 1, column 6 value 6 and column 15 value 15.
Bytes awbmFile(int width, int height) {
    return awbm::awbmFileBytes(logowerk::testing::diagonal(width, height));
}

Bytes systemBios(const std::string& text) {
    // The text starts 300 bytes into the module, so it has to be found inside the content and not
    // at its start.
    const std::string content = std::string(300, '\x90') + text + std::string(200, '\xC3');
    return typedModule(storedModule("system.bin", Bytes(content.begin(), content.end())),
                       bios::SystemBiosType);
}

// The type makes a module the one of a slot; the name appears only in messages. The content is
// stored without compression, which lets a test find and alter it in the finished image.
Bytes slot(const Bytes& content, std::uint32_t type, const char* name = "logo.bin") {
    return typedModule(storedModule(name, content), type);
}

// An image of these modules in a row between filler bytes.
Bytes image(const std::vector<Bytes>& modules) {
    ImageBuilder builder;
    builder.filler(64);
    for (const Bytes& module : modules)
        builder.module(module);
    return builder.filler(4096).bytes();
}

// The picture stays null when the run left no PNG file.
struct Rendered {
    Outcome result;
    QImage picture;
};

Rendered renderPost(const TempDir& dir, const Bytes& input, std::vector<std::string> options = {}) {
    writeBytes(dir.file("in.bin"), input);
    // Tests call this repeatedly with one folder. A picture left by the run before would otherwise
    // be taken for the result of a run that wrote none.
    std::filesystem::remove(dir.file("out.png"));
    std::vector<std::string> args{"render", "--post", dir.file("in.bin"), dir.file("out.png")};
    args.insert(args.end(), options.begin(), options.end());
    Rendered rendered{runTool(args), {}};
    const Bytes png = readBytes(dir.file("out.png"));
    if (!png.empty())
        rendered.picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
    return rendered;
}

TEST(RenderPost, AnImageIsDrawnAsTheBoardOfItsGenerationShowsItsSlots) {
    const Bytes logo = cornerLogo();
    const Bytes small = awbmFile(136, 84);
    const Bytes full = awbmFile(640, 480);
    // What the screen should show: an EPA logo with its left edge at column 480 or 504, an AWBM
    // picture in the logo's place, or one that fills the screen.
    enum Shows { EpaAt480, EpaAt504, Picture, FullScreen };
    struct Case {
        const char* name;
        Bytes input;
        Shows shows;
        std::string note; // on the standard error after the prefix, or empty
    };
    const std::string fullNote = "note: {IN} holds a full-screen picture, which its board shows "
                                 "in place of the logo in its logo slot\n";
    // The modules come in varying order because it must not matter whether the system BIOS or the
    // slot is found first. Of two modules in the logo slot the first one is drawn. A full-screen
    // picture wins over a logo before or after it, and the note about that appears only when a
    // logo is there to be displaced.
    const Case cases[] = {
        {"4.51PG, EPA logo", image({systemBios(Text451), slot(logo, bios::LogoSlotType)}), EpaAt480,
         ""},
        {"6.0, EPA logo", image({slot(logo, bios::LogoSlotType), systemBios(Text60)}), EpaAt480,
         ""},
        {"6.00PG, EPA logo", image({systemBios(Text600), slot(logo, bios::LogoSlotType)}), EpaAt504,
         ""},
        {"6.00PG, AWBM logo", image({systemBios(Text600), slot(small, bios::LogoSlotType)}),
         Picture, ""},
        {"4.51PG, AWBM logo and full-screen picture",
         image({slot(small, bios::LogoSlotType), slot(full, bios::FullScreenType, "full.bmp"),
                systemBios(Text451)}),
         FullScreen, fullNote},
        {"6.00PG, EPA logo and full-screen picture",
         image({systemBios(Text600), slot(full, bios::FullScreenType, "full.bmp"),
                slot(logo, bios::LogoSlotType)}),
         FullScreen, fullNote},
        {"a full-screen picture alone", image({slot(full, bios::FullScreenType, "full.bmp")}),
         FullScreen, ""},
        {"no generation named, EPA logo",
         image({systemBios("Award Software"), slot(logo, bios::LogoSlotType)}), EpaAt480,
         "note: {IN} names no BIOS generation in its system BIOS; drawn as a 4.51PG board shows "
         "it (--bios names another)\n"},
        {"6.0, AWBM logo", image({systemBios(Text60), slot(small, bios::LogoSlotType)}), Picture,
         "note: the 6.0 board tried drew an AWBM picture in the logo slot as if it were a cell "
         "logo, garbage all over the screen; the picture may not show as drawn here\n"},
        {"a second logo module after the first, as a planted one",
         image({systemBios(Text451), slot(logo, bios::LogoSlotType),
                slot(small, bios::LogoSlotType, "planted")}),
         EpaAt480, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rendered r = renderPost(dir, c.input);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        std::string note = c.note;
        // The path is known only at run time, so the table holds a mark of four characters in its
        // place.
        if (const auto at = note.find("{IN}"); at != std::string::npos)
            note.replace(at, 4, dir.file("in.bin"));
        EXPECT_EQ(r.result.err, note.empty() ? "" : "logowerk-cli: " + note);
        const QImage& p = r.picture;
        switch (c.shows) {
        case EpaAt480:
        case EpaAt504: {
            ASSERT_EQ(p.size(), QSize(640, 350));
            // The logo is 17 x 8 = 136 pixels wide. At 504 it ends at the right edge, 504 + 136 =
            // 640; at 480 it stands three cells further left. Row 14 is one cell down from the
            // top.
            const int left = c.shows == EpaAt480 ? 480 : 504;
            EXPECT_EQ(p.pixel(left, 14), White);
            EXPECT_EQ(p.pixel(left + 1, 14), Black);
            EXPECT_EQ(p.pixel(left - 1, 14), Black);
            // The column of the other generation lies outside the logo or on one of its dark
            // pixels, so light there would mean the wrong position.
            EXPECT_EQ(p.pixel(c.shows == EpaAt480 ? 504 : 480, 14), Black);
            break;
        }
        case Picture:
            ASSERT_EQ(p.size(), QSize(640, 480));
            // The picture's top left corner is at 480, 16, so 481 is its column 1 and 495 its
            // column 15.
            EXPECT_EQ(p.pixel(481, 16), VgaBlue); // value 1
            EXPECT_EQ(p.pixel(480 + 15, 16), White);
            EXPECT_EQ(p.pixel(479, 16), Black);
            EXPECT_EQ(p.pixel(0, 0), Black);
            break;
        case FullScreen:
            ASSERT_EQ(p.size(), QSize(640, 480));
            EXPECT_EQ(p.pixel(1, 0), VgaBlue);
            EXPECT_EQ(p.pixel(6, 0), VgaRed); // value 6 in entry 4's colour
            EXPECT_EQ(p.pixel(15, 0), White);
            // The two columns are 16 apart, one period of the pattern, so they agree. Row 463 is
            // the last one of the picture that shows; the remaining 480 - 464 = 16 rows belong to
            // the text line.
            EXPECT_EQ(p.pixel(639, 463), p.pixel(639 - 16, 463));
            EXPECT_EQ(p.pixel(1, 464), Black); // the board's text line
            break;
        }
    }
}

TEST(RenderPost, WhereTheLayoutIsReadOnlyTheChainsOwnModulesAreDrawn) {
    // A full-screen picture planted in the free space after the chain is no module of it: the
    // board shows the logo of its logo slot, as insert and extract judge the slots.
    Bytes planted = bios::test::award451({slot(cornerLogo(), bios::LogoSlotType)}).build();
    // The layout gives the end of the module chain and the limit of the space behind it, which is
    // where the stray picture goes.
    const auto layout = bios::readLayout(planted);
    ASSERT_TRUE(layout);
    const Bytes picture =
        bios::test::slotModule(bios::FullScreenType, "full.bmp", awbmFile(640, 480));
    // The picture has to fit before the limit, or the copy would overwrite what follows the free
    // space. The gap of 0x100 bytes keeps it from joining the chain.
    ASSERT_LT(layout->logoChain.end + 0x100 + picture.size(), layout->logoChain.limit);
    std::copy(picture.begin(), picture.end(),
              planted.begin() + static_cast<std::ptrdiff_t>(layout->logoChain.end + 0x100));
    // The layout must still be readable afterwards, or the run would not test the case where the
    // chain is known.
    ASSERT_TRUE(bios::readLayout(planted));
    TempDir dir;
    const Rendered r = renderPost(dir, planted);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.result.err, "logowerk-cli: note: " + dir.file("in.bin") +
                                " names no BIOS generation in its system BIOS; drawn as a 4.51PG "
                                "board shows it (--bios names another)\n");
    // A height of 350 already tells that the logo was drawn: the planted picture would have given
    // 480.
    ASSERT_EQ(r.picture.size(), QSize(640, 350));
    EXPECT_EQ(r.picture.pixel(480, 14), White);
}

TEST(RenderPost, ALogoOnItsOwnIsDrawnForTheBoardThatBiosNames) {
    struct Case {
        std::vector<std::string> options;
        int left;
    };
    // The value may follow as its own argument or after an equals sign, in either case of letters.
    // Without the option the logo is placed as for 4.51PG.
    const Case cases[] = {
        {{}, 480},
        {{"--bios", "4.51PG"}, 480},
        {{"--bios=6.0"}, 480},
        {{"--bios", "6.00PG"}, 504},
        {{"--bios", "6.00pg", "--scale", "2"}, 504},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const Rendered r = renderPost(dir, cornerLogo(), c.options);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        EXPECT_EQ(r.result.err, "");
        // The scale is taken from the picture itself. With --scale 2 it is 1280 wide, and the lit
        // pixel of a 6.00PG logo is looked for at 1008, 28.
        const int scale = r.picture.width() / 640;
        ASSERT_EQ(r.picture.size(), QSize(640 * scale, 350 * scale));
        EXPECT_EQ(r.picture.pixel(c.left * scale, 14 * scale), White);
        EXPECT_EQ(r.picture.pixel((c.left == 480 ? 504 : 480) * scale, 14 * scale), Black);
    }
    // An image that names no generation takes --bios too, without a note.
    const Rendered named = renderPost(
        dir, image({systemBios("Award Software"), slot(cornerLogo(), bios::LogoSlotType)}),
        {"--bios", "6.00PG"});
    ASSERT_EQ(named.result.status, 0) << named.result.err;
    EXPECT_EQ(named.result.err, "");
    EXPECT_EQ(named.picture.pixel(504, 14), White);
    // A picture 640 wide is drawn as the full-screen picture it would be in an image.
    const Rendered full = renderPost(dir, awbmFile(640, 480));
    ASSERT_EQ(full.result.status, 0) << full.result.err;
    EXPECT_EQ(full.picture.pixel(6, 0), VgaRed);
    EXPECT_EQ(full.picture.pixel(15, 0), White);
}

TEST(RenderPost, WhatCannotBeDrawnIsRefusedWithItsReasonAndNothingIsWritten) {
    Bytes damaged = image({systemBios(Text451), slot(cornerLogo(), bios::LogoSlotType)});
    const Bytes corner = cornerLogo();
    // The search works because the module holds the logo's bytes unchanged.
    const auto at = std::search(damaged.begin(), damaged.end(), corner.begin(), corner.end());
    ASSERT_NE(at, damaged.end());
    // Byte 200 lies among the pixels, past the 155 bytes of size and colours, so the content still
    // has the form of a logo and only the checksum is wrong.
    at[200] ^= 0xFF; // the stored logo no longer matches its CRC
    Bytes cutPicture = awbmFile(640, 480);
    // Cutting before the module is made keeps its checksum right, so the refusal comes from
    // reading the picture. The whole file has 153660 bytes and its pixels end at 153608, so a cut
    // of 52 bytes or fewer would not reach them.
    cutPicture.resize(cutPicture.size() - 1000);
    struct Case {
        const char* name;
        Bytes input;
        std::vector<std::string> options;
        std::vector<std::string> lines; // after the prefix; {IN} the input's name
    };
    // The address 0x000273 is 627: 64 filler bytes, 526 bytes of system BIOS content and 37 bytes
    // around that content. Another text or filler length moves it. The row with other data in the
    // full-screen slot also has a good logo, which shows that the tool does not fall back to it.
    const Case cases[] = {
        {"no module at all",
         Bytes(5000, 0xFF),
         {},
         // The size message of every command, then what else the file is not.
         {"{IN}: Wrong Filesize - 5000 bytes",
          "{IN} is no BIOS image either: no LHA module was found in it"}},
        {"no module of either slot",
         image({systemBios(Text451), slot(Bytes(100, 7), 0x40070000, "other.rom")}),
         {},
         {"{IN} holds no boot logo: no module of the logo slot (type 0x40020000) or the "
          "full-screen slot (0x40000000) is among its 2 modules"}},
        {"a damaged logo module",
         damaged,
         {},
         {"cannot draw the POST screen of {IN}: its logo module logo.bin at 0x000273 is damaged "
          "(CRC error)"}},
        {"a logo slot of other data",
         image({systemBios(Text451), slot(Bytes(3000, 7), bios::LogoSlotType)}),
         {},
         {"cannot draw the POST screen of {IN}: its logo module logo.bin at 0x000273 holds "
          "neither an EPA logo of 2367 or 1602 bytes nor an AWBM picture"}},
        {"a full-screen slot of other data",
         image({systemBios(Text451), slot(Bytes(3000, 7), bios::FullScreenType, "full.bmp"),
                slot(cornerLogo(), bios::LogoSlotType)}),
         {},
         {"cannot draw the POST screen of {IN}: its full-screen module full.bmp at 0x000273 "
          "holds no AWBM picture"}},
        {"a full-screen picture cut short",
         image({systemBios(Text451), slot(cutPicture, bios::FullScreenType, "full.bmp")}),
         {},
         {"the picture in module full.bmp at 0x000273 of {IN} cannot be drawn: The AWBM file "
          "ends inside its pixels: 640 x 480 in 16 colours needs 153608 bytes, the file has "
          "152660."}},
        {"--bios against the image's own generation",
         image({systemBios(Text600), slot(cornerLogo(), bios::LogoSlotType)}),
         {"--bios", "4.51PG"},
         {"{IN} names its own BIOS, Award 6.00PG; --bios 4.51PG is for a logo on its own or an "
          "image that names none: leave it out"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rendered r = renderPost(dir, c.input, c.options);
        EXPECT_EQ(r.result.status, 1);
        std::string expected;
        for (std::string line : c.lines) {
            // A line may name the input more than once, so the mark is replaced until none is
            // left.
            for (auto in = line.find("{IN}"); in != std::string::npos; in = line.find("{IN}"))
                line.replace(in, 4, dir.file("in.bin"));
            expected += "logowerk-cli: " + line + "\n";
        }
        // Two expected lines stand for a longer output whose middle is not compared: the first
        // must open it and the last must close it.
        if (c.lines.size() > 1) { // the first and the last line, the size rules between
            const std::string first = expected.substr(0, expected.find('\n') + 1);
            const std::string last = expected.substr(first.size());
            EXPECT_EQ(r.result.err.rfind(first, 0), 0u) << r.result.err;
            // Without this check the subtraction below would wrap around for an output shorter
            // than the last line.
            ASSERT_GE(r.result.err.size(), last.size());
            EXPECT_EQ(r.result.err.substr(r.result.err.size() - last.size()), last);
        } else {
            EXPECT_EQ(r.result.err, expected);
        }
        EXPECT_FALSE(exists(dir.file("out.png")));
        // A refused run must leave its input as it was, too.
        EXPECT_EQ(readBytes(dir.file("in.bin")), c.input);
    }
}

TEST(RenderPost, TheSampleImagesAreDrawnForTheirBoards) {
    const std::string samples = LOGOWERK_BIOS_SAMPLES;
    // The samples are optional: without their folder the test is skipped, and a single absent file
    // is passed over.
    if (!std::filesystem::is_directory(samples))
        GTEST_SKIP() << "no sample images beside the project";
    struct Case {
        const char* file;
        QSize size;
        int logoLeft; // of an EPA logo; 0 for a picture
    };
    const Case cases[] = {
        {"p55t2p4-0207_j2.bin", {640, 350}, 480}, {"p3bf-1008f.004", {640, 350}, 480},
        {"be6ii-Beh_70.bin", {640, 350}, 504},    {"5emapro-5emo1aa2.bin", {640, 350}, 504},
        {"686bx-6bx.211", {640, 480}, 0},         {"ms6199va-W6199VC8.BIN", {640, 480}, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = samples + "/" + c.file;
        if (!std::filesystem::exists(path))
            continue;
        // The tool reads the sample where it lies, without the copy that renderPost would make.
        const Outcome result = runTool({"render", "--post", path, dir.file("out.png")});
        ASSERT_EQ(result.status, 0) << result.err;
        QImage picture;
        ASSERT_TRUE(picture.load(QString::fromStdString(dir.file("out.png")), "PNG"));
        EXPECT_EQ(picture.size(), c.size);
        // For a board that draws at 504 this also rules out a logo at 480, since columns 24 to 503
        // must be dark in all 350 rows.
        if (c.logoLeft != 0) {
            // Nothing lit between the icon and the logo's first column.
            for (int y = 0; y < 350; ++y)
                for (int x = 24; x < c.logoLeft; ++x)
                    ASSERT_EQ(picture.pixel(x, y), Black) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace logowerk::cli::test
