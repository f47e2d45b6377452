// The extract command run in-process against images in a temporary folder.
#include "bios/crc16.h"
#include "bios_images.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "tool_run.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::cli {
namespace {

using bios::test::epaPattern;
using bios::test::ImageBuilder;
using bios::test::readBytes;
using bios::test::storedModule;
using testing::Outcome;

std::string hex(std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06zX", offset);
    return text;
}

// An empty output asks for the default name beside the image, and no index asks for the first
// logo.
ExtractOptions extract(const std::string& image, const std::string& output = {},
                       std::optional<int> index = std::nullopt) {
    ExtractOptions options;
    options.image = image;
    options.output = output;
    options.index = index;
    return options;
}

// --list, with an index that the listing ignores.
ExtractOptions listing(const std::string& image, std::optional<int> index = std::nullopt) {
    auto options = extract(image, "", index);
    options.list = true;
    return options;
}

// 2367 bytes that do not begin with the column count 17: some other module of that length.
std::vector<std::uint8_t> notLogo() {
    // Only the first byte differs from a real logo, so the tests that use it show that the length
    // alone, or a fitting module name, does not make a module a logo.
    auto bytes = epaPattern(2367, 9);
    bytes[0] = 0x55;
    return bytes;
}

// Placed at an output path before a run, it shows afterwards whether the file was replaced or left
// alone.
const std::vector<std::uint8_t> OldOutput{'o', 'l', 'd'};

// The lines a listing ends with for an image of size bytes that is no BIOS image.
std::string noImageLines(std::size_t size) {
    // The listing is given for an image of any size; the size only decides whether the layout can
    // be described. The small images built here all end with these lines.
    return "Generation:  not named (no intact system BIOS module names one)\n"
           "Layout:      not one insert can change: it has " +
           std::to_string(size) +
           " bytes, and Logowerk knows the layout of Award BIOS images of 131072 and 262144 "
           "bytes (128 and 256 KiB) only\n";
}

// GoogleTest makes a new fixture for each test, so each starts with an empty folder and can
// compare the folder's whole content at the end.
class Extract : public ::testing::Test {
  protected:
    Outcome run(const ExtractOptions& options) { return testing::runCommand(runExtract, options); }
    // Writes under the same name unless told otherwise, so a second call in one test replaces the
    // first image. The loops over several images rely on that.
    std::string image(const ImageBuilder& builder, std::string_view name = "6A69RM4C.BIN") {
        const auto path = dir.file(name);
        bios::test::writeBytes(path, builder.bytes());
        return path;
    }
    bios::test::TempDir dir;
};

// An image as they come: a large module first, an option ROM, then the logo.
ImageBuilder typicalImage() {
    // The logo is the third module, offsets()[2], yet it is reported as logo 1: logos are numbered
    // among themselves.
    ImageBuilder image;
    image.filler(13)
        .module(bios::test::option_rom_lzh)
        .filler(7)
        .module(storedModule("NCR810.ROM", std::vector<std::uint8_t>(3000, 0xA5)))
        .filler(3)
        .module(bios::test::tall_logo_lzh)
        .filler(301);
    return image;
}

ImageBuilder twoLogoImage() {
    // Tall first, short second: the two lengths, 2367 and 1602 bytes, let a test tell from the
    // output which one was written.
    ImageBuilder image;
    image.filler(3)
        .module(bios::test::tall_logo_lzh)
        .filler(11)
        .module(bios::test::short_logo_lzh)
        .filler(5);
    return image;
}

TEST_F(Extract, WritesTheLogoToTheImagesNameWithExtensionEpa) {
    const auto built = typicalImage();
    const auto path = image(built);
    const auto result = run(extract(path));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readBytes(dir.file("6A69RM4C.EPA")), epaPattern(2367, 9));
    EXPECT_EQ(result.out, "Wrote logo 1 (tall, 136 x 126) of module AWARDEPA.BIN at " +
                              hex(built.offsets()[2]) + " to " + dir.file("6A69RM4C.EPA") + "\n");
    // The full list of names also shows that no temporary file is left beside the output.
    EXPECT_EQ(bios::test::listFolder(dir.path()),
              (std::vector<std::string>{"6A69RM4C.BIN", "6A69RM4C.EPA"}));
}

TEST_F(Extract, WritesToTheGivenOutputAndReplacesIt) {
    const auto output = dir.file("logo.epa");
    bios::test::writeBytes(output, OldOutput);
    const auto result = run(extract(image(typicalImage()), output));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(output), epaPattern(2367, 9));
    // A named output takes the place of the default one; it is not written in addition to it.
    EXPECT_FALSE(bios::test::exists(dir.file("6A69RM4C.EPA")));
}

TEST_F(Extract, OfSeveralLogosWritesTheFirstOrTheOneChosenAndNamesTheOthers) {
    const auto built = twoLogoImage();
    const auto path = image(built);
    // The note repeats the image's path as given and lists only the logos that were not written.
    // Each line carries the program's name.
    const std::string note = "logowerk-cli: " + path +
                             " holds 2 logos; logo 1 was written. Pick another with --index N:\n"
                             "logowerk-cli:   logo 2: module awardepa.epa at " +
                             hex(built.offsets()[1]) + " (short, 136 x 84)\n";
    struct Case {
        std::optional<int> index;
        std::vector<std::uint8_t> written;
        std::string err;
    };
    // Without an index and with index 1 the same logo is written, but only the first case gets the
    // note: whoever picks a logo needs no hint that there are others.
    const Case cases[] = {
        {std::nullopt, epaPattern(2367, 9), note},
        {1, epaPattern(2367, 9), ""},
        {2, epaPattern(1602, 6), ""},
    };
    for (const auto& c : cases) {
        // 0 stands for "no index" in the trace; it is not a value passed to the command.
        SCOPED_TRACE(c.index.value_or(0));
        const auto output = dir.file("out.epa");
        const auto result = run(extract(path, output, c.index));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(readBytes(output), c.written);
        EXPECT_EQ(result.err, c.err);
        // Removed so that each case must create the file itself and cannot pass on the bytes of
        // the one before.
        std::remove(output.c_str());
    }
}

TEST_F(Extract, OfThousandsOfLogosNamesTenAndWritesAnyChosenOne) {
    // Each logo is found and counted, but the note stays a few lines long.
    ImageBuilder built;
    // Even positions hold the short logo and odd ones the tall. Logo 1 is position 0 and so short;
    // logo 3000 is position 2999 and so tall.
    const std::size_t count = 3000;
    for (std::size_t i = 0; i < count; ++i)
        built.module(i % 2 == 0 ? bios::test::short_logo_lzh : bios::test::tall_logo_lzh);
    const auto path = image(built);
    auto result = run(extract(path, dir.file("first.epa")));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("first.epa")), epaPattern(1602, 6));
    // One line for the count, ten for logos 2 to 11 and one for the rest: 3000 less the one
    // written and the ten named leaves 2989.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 12) << result.err;
    // Every line of standard error is the program's own, prefixed like every message.
    for (std::size_t at = 0; at < result.err.size(); at = result.err.find('\n', at) + 1)
        EXPECT_EQ(result.err.compare(at, 14, "logowerk-cli: "), 0) << result.err.substr(at);
    EXPECT_NE(
        result.err.find("  logo 11: module awardepa.epa at " + hex(built.offsets()[10]) +
                        " (short, 136 x 84)\nlogowerk-cli:   and 2989 more logos (see --list)\n"),
        std::string::npos)
        << result.err;

    // The note names only ten logos, but the index reaches the last of them, and with an index
    // given standard error stays empty.
    result = run(extract(path, dir.file("last.epa"), 3000));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(dir.file("last.epa")), epaPattern(2367, 9));
    EXPECT_EQ(result.err, "");
}

TEST_F(Extract, RefusesAnIndexOutOfRange) {
    const auto path = image(twoLogoImage());
    // Just past the last logo, just before the first, and negative. 0 must be refused too and not
    // be taken for "no index".
    for (const int index : {3, 0, -1}) {
        SCOPED_TRACE(index);
        const auto result = run(extract(path, "", index));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: --index " + std::to_string(index) +
                                  " is out of range: " + path + " holds 2 logos\n");
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(bios::test::exists(dir.file("6A69RM4C.EPA")));
    }
}

TEST_F(Extract, SkipsADamagedModuleWithAWarning) {
    auto damaged = storedModule("AWARDEPA.BIN", epaPattern(2367, 9));
    // Flips one bit inside the stored data and leaves the header intact, so the module is still
    // found and named but its CRC no longer fits.
    damaged[damaged.size() - 100] ^= 0x10;
    ImageBuilder built;
    built.filler(9).module(damaged).filler(9).module(bios::test::short_logo_lzh);
    // The damaged module gets no logo number: the short logo is the only one left and becomes logo
    // 1, so the exact text below holds the warning but no note about several logos.
    const auto result = run(extract(image(built)));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readBytes(dir.file("6A69RM4C.EPA")), epaPattern(1602, 6));
    EXPECT_EQ(result.err, "logowerk-cli: warning: module AWARDEPA.BIN at " +
                              hex(built.offsets()[0]) +
                              " is damaged (CRC error) and was skipped\n");
}

TEST_F(Extract, WithoutAnIntactLogoFailsAndLeavesTheOutputAsItWas) {
    auto damaged = storedModule("AWARDEPA.BIN", epaPattern(2367, 9));
    // The last byte of the module belongs to its data, so this too is a CRC error and not a broken
    // header.
    damaged[damaged.size() - 1] ^= 0x01;
    // Intact, with a logo's name and length, but its first byte is wrong, so it counts as a module
    // and not as a logo.
    const auto other = storedModule("AWARDEPA.BIN", notLogo());
    const auto& tall = bios::test::tall_logo_lzh;
    struct Case {
        const char* label;
        ImageBuilder image;
        std::string reason;
    };
    // Damaged and truncated modules are included in the count of the message, which says "1
    // module" or "2 modules". The truncated one comes last with no filler behind it, so the image
    // ends inside its data.
    const Case cases[] = {
        {"no modules", ImageBuilder().filler(5000), ": it holds no LHA modules"},
        {"only other modules",
         ImageBuilder().filler(3).module(bios::test::option_rom_lzh).filler(3).module(other),
         " (2 modules, none an intact logo of 2367 or 1602 bytes or an AWBM picture)"},
        {"logo damaged", ImageBuilder().filler(3).module(damaged),
         " (1 module, none an intact logo of 2367 or 1602 bytes or an AWBM picture)"},
        {"logo truncated", ImageBuilder().filler(1000).module(std::span(tall).first(500)),
         " (1 module, none an intact logo of 2367 or 1602 bytes or an AWBM picture)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = image(c.image);
        const auto output = dir.file("6A69RM4C.EPA");
        // Put at the default output path, since the run names no output. A command that opened its
        // output before it had found a logo would empty this file.
        bios::test::writeBytes(output, OldOutput);
        const auto result = run(extract(path));
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("logowerk-cli: no EPA logo or AWBM picture found in " + path +
                                  c.reason + "\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(readBytes(output), OldOutput);
        EXPECT_EQ(bios::test::listFolder(dir.path()),
                  (std::vector<std::string>{"6A69RM4C.BIN", "6A69RM4C.EPA"}));
    }
}

TEST_F(Extract, ReportsAnImageThatCannotBeReadWithoutBlocking) {
    // Opening a FIFO for reading waits until somebody writes to it, and nobody does here. The
    // command has to see that it is no regular file first, or the test would hang.
    const auto fifo = dir.file("fifo.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir.file("folder.bin");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const auto huge = dir.file("huge.bin");
    // truncate needs an existing file, so an empty one is made first and then stretched to
    // 16777217 bytes, one more than the 16 MiB allowed.
    bios::test::writeBytes(huge, {});
    ASSERT_EQ(::truncate(huge.c_str(), 16 * 1024 * 1024 + 1), 0); // sparse, costs no space
    // A path that leads through a regular file. The system reports this differently from a missing
    // file, but the message is the same.
    const auto under = dir.file("huge.bin/x.bin");
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.bin"),
         "cannot read the BIOS image " + dir.file("missing.bin") + ": no such file or folder"},
        {fifo, "cannot read the BIOS image " + fifo + ": not a regular file"},
        {folder, "cannot read the BIOS image " + folder + ": not a regular file"},
        {under, "cannot read the BIOS image " + under + ": no such file or folder"},
        {huge, huge + " is larger than 16 MiB, too large for a BIOS image."},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        const auto result = run(extract(path));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: " + message + "\n");
        // --list reads the image under the same rules, so each of these paths fails there too.
        EXPECT_EQ(run(listing(path)).status, 1);
    }
    EXPECT_EQ(bios::test::listFolder(dir.path()),
              (std::vector<std::string>{"fifo.bin", "folder.bin", "huge.bin"}));
}

TEST_F(Extract, NeverWritesOverTheImageOrIntoSomethingThatIsNoFile) {
    const auto built = typicalImage();
    // The default output is the image's name with the extension EPA, which for this image is its
    // own path. Nothing but the check for the image itself keeps it from being replaced.
    const auto epaNamed = image(built, "LOGO.EPA"); // its default output is itself
    const auto path = image(built);
    const auto link = dir.file("link.epa");
    // The link has another name but leads to the image, so comparing the two paths as text would
    // not catch it.
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    const auto folder = dir.file("folder.epa");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    struct Case {
        std::string image;
        std::string output;
        std::string err;
    };
    const std::string itself = " is the BIOS image itself and is not overwritten; name another "
                               "output\n";
    // In the last case the image is used as if it were a folder. Only the beginning of that
    // message is given, as the reason after the colon is left open.
    const Case cases[] = {
        {epaNamed, "", "logowerk-cli: the output " + epaNamed + itself},
        {path, path, "logowerk-cli: the output " + path + itself},
        {path, link, "logowerk-cli: the output " + link + itself},
        {path, folder, "logowerk-cli: cannot write " + folder + ": not a regular file\n"},
        {path, path + "/logo.epa", "logowerk-cli: cannot write " + path + "/logo.epa: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const auto result = run(extract(c.image, c.output));
        EXPECT_EQ(result.status, 1);
        // Compares just as many characters as the case gives, so a case may hold the whole message
        // or its beginning.
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(result.out, "");
        // The bytes are read back after each refusal: a right message is not enough if the image
        // was opened for writing on the way.
        EXPECT_EQ(readBytes(c.image), built.bytes());
    }
    EXPECT_EQ(bios::test::listFolder(dir.path()),
              (std::vector<std::string>{"6A69RM4C.BIN", "LOGO.EPA", "folder.epa", "link.epa"}));
}

TEST_F(Extract, ListsEveryModuleAndWritesNothing) {
    auto damaged = storedModule("AWARDEPA.BIN", epaPattern(2367, 9));
    damaged[damaged.size() - 1] ^= 0x01;
    // A name with a control character. The escape ends before the L, which is no hexadecimal
    // digit, so the name has 12 characters.
    const auto odd = storedModule("OEM\x01LOGO.EPA", notLogo(), 0);
    ImageBuilder built;
    built.filler(13)
        .module(bios::test::option_rom_lzh)
        .filler(7)
        .module(damaged)
        .filler(3)
        .module(bios::test::tall_logo_lzh)
        .module(odd)
        .filler(1)
        .module(bios::test::short_logo_lzh)
        .filler(20);
    const auto& at = built.offsets();
    const auto path = image(built);
    // The index 2 would pick a logo in an ordinary run; the listing must show all modules
    // regardless of it.
    const auto result = run(listing(path, 2));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The control character is printed as the four characters \x01, which makes that name 15 wide,
    // and the Name column grows with it. The damaged module keeps its row but gets no logo number,
    // so the tall logo is logo 1.
    const std::string expected =
        "Offset    Method    Packed  Unpacked  Name             Content\n" + hex(at[0]) +
        "  -lh5-       5015     70000  OPTION.ROM       other module\n" + hex(at[1]) +
        "  -lh0-       2367      2367  AWARDEPA.BIN     damaged: CRC error\n" + hex(at[2]) +
        "  -lh5-        862      2367  AWARDEPA.BIN     logo 1, tall, 136 x 126\n" + hex(at[3]) +
        "  -lh0-       2367      2367  OEM\\x01LOGO.EPA  other module\n" + hex(at[4]) +
        "  -lh5-        674      1602  awardepa.epa     logo 2, short, 136 x 84\n" +
        "5 modules, 2 logos\n" + noImageLines(built.bytes().size());
    EXPECT_EQ(result.out, expected);
    // Only the image is in the folder: listing creates no default output either.
    EXPECT_EQ(bios::test::listFolder(dir.path()), (std::vector<std::string>{"6A69RM4C.BIN"}));
}

TEST_F(Extract, ListingSaysWhenThereIsNoLogo) {
    ImageBuilder truncated;
    // 500 bytes of the module after 1000 of filler, which is 0x3E8. The sizes 862 and 2367 in the
    // row come from the header, which is still complete.
    truncated.filler(1000).module(std::span(bios::test::tall_logo_lzh).first(500));
    // An image without modules gets no column headings, only the count; a truncated module still
    // has its row and is counted.
    const std::pair<ImageBuilder, std::string> cases[] = {
        {ImageBuilder().filler(100), "0 modules, no logo found\n"},
        {truncated, "Offset    Method    Packed  Unpacked  Name          Content\n"
                    "0x0003E8  -lh5-        862      2367  AWARDEPA.BIN  damaged: truncated\n"
                    "1 module, no logo found\n"},
    };
    for (const auto& [built, expected] : cases) {
        // An image without a logo is an error for extracting but not for listing, which has done
        // its work and returns 0.
        const auto result = run(listing(image(built)));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected + noImageLines(built.bytes().size()));
    }
}

} // namespace
} // namespace logowerk::cli

namespace logowerk::cli {
namespace {

// A system BIOS module whose text names its generation, as the real ones do.
std::vector<std::uint8_t> namingSystemBios(std::size_t length, std::string_view text) {
    std::vector<std::uint8_t> content(length, 0x31);
    // The text is copied to position 5000, so length must be at least 5000 plus the length of the
    // text; nothing here checks it.
    std::copy(text.begin(), text.end(), content.begin() + 5000);
    return bios::test::typedModule(storedModule("original.tmp", content), 0x50000000);
}

// The listing of an image whose layout is read ends with its generation, layout, sums and
// slots; a name much longer than the others stands out on its own row only.
TEST_F(Extract, ListingNamesTheGenerationTheLayoutAndTheSlots) {
    // 40 characters, far wider than the other names. The expected headings keep the width of the
    // 12-character names, so only this row is pushed out of line.
    const std::string longName(40, 'L');
    const auto other = bios::test::typedModule(storedModule(longName, notLogo()), 0x40070000);
    const auto logo = bios::test::logoModule(bios::test::short_logo_lzh);
    // Chain A holds the two modules and begins at offset 0; chain B is replaced below by one
    // system BIOS module at 0x20000. 0x37400 is where the listing reports the decompression block.
    auto built = bios::test::twoChains({other, logo}, 0x37400, true);
    built.chainB = {namingSystemBios(70000, "Award Modular BIOS v4.51PG")};
    const auto bytes = built.build();
    const auto path = dir.file("6A69RM4C.BIN");
    bios::test::writeBytes(path, bytes);
    // One byte follows each module in chain A, so the logo starts one byte after the end of the
    // first module, and the chain ends one byte after the logo.
    const std::size_t logoAt = other.size() + 1;
    const std::size_t chainEnd = logoAt + logo.size() + 1;
    // 70000 bytes of stored content, 39 more for the rest of the module and 2 bytes behind it give
    // 0x31199. The second of those two, at 0x31198, is the system BIOS's sum byte in the listing.
    const std::size_t biosEnd = 0x20000 + 70000 + 39 + 2;
    const auto result = run(listing(path));
    ASSERT_EQ(result.status, 0) << result.err;
    // The room for a new logo is the free space plus the 674 packed bytes of the present logo,
    // which would be replaced, less one byte. At 256 KiB the layout is known, so these lines take
    // the place of the refusal that smaller images get.
    const std::string expected =
        "Offset    Method    Packed  Unpacked  Name          Content\n"
        "0x000000  -lh0-       2367      2367  " +
        longName + "  other module\n" + hex(logoAt) +
        "  -lh5-        674      1602  awardepa.epa  logo 1, short, 136 x 84\n"
        "0x020000  -lh0-      70000     70000  original.tmp  other module\n"
        "3 modules, 1 logo\n"
        "Generation:  Award 4.51PG\n"
        "Layout:      256 KiB, chain A 0x000000 to " +
        hex(chainEnd) + " (2 modules), free space to 0x020000 (" +
        std::to_string(0x20000 - chainEnd) + " bytes), chain B 0x020000 to " + hex(biosEnd) +
        " (1 module); decompression block at 0x037400\n"
        "Sums:        the system BIOS's sum byte at " +
        hex(biosEnd - 1) +
        ", the sum byte over the bytes 0x000000 to 0x037FFD at 0x037FFE, the decompression "
        "block's sum byte at 0x037FFF\n"
        "Logo slot:   awardepa.epa at " +
        hex(logoAt) + ", EPA logo, short, 136 x 84, 674 bytes packed; room for " +
        std::to_string(0x20000 - chainEnd + 674 - 1) +
        " bytes packed\n"
        "Full-screen: none (insert adds none: a board shows no full-screen picture that was "
        "added)\n";
    EXPECT_EQ(result.out, expected);

    // info on the image prints the same description under its name and size.
    std::ostringstream out, err;
    // Called directly with streams of its own, as only the text matters here; err is shown if the
    // status is not 0.
    ASSERT_EQ(runInfo(InfoOptions{.input = path}, out, err), 0) << err.str();
    // From "Generation:" on, the text must equal the listing's, so a change to that description
    // has to reach both commands. The table of modules before it is cut off because info does not
    // print it.
    EXPECT_EQ(out.str(), "File:        " + path + "\nKind:        BIOS image, 262144 bytes\n" +
                             expected.substr(expected.find("Generation:")));
}

} // namespace
} // namespace logowerk::cli
