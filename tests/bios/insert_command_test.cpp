// logowerk-cli insert run in-process on made images: what it writes, what it prints, and that
// a refused input or operand writes nothing.
#include "bios/bios_layout.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "tool_run.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace logowerk::cli {
namespace {

using testing::Outcome;
using testing::runTool;

using bios::test::AwardImage;
using bios::test::epaPattern;
using bios::test::readBytes;
using bios::test::writeBytes;

// A module that is no logo, placed after the logo slot, or after the system BIOS where an image
// has no slot.
const auto Pci = bios::test::typedModule(
    bios::test::storedModule("pci32.rom", std::vector<std::uint8_t>(4000, 0x3C)), 0x08000000);

class Insert : public ::testing::Test {
  protected:
    // Returns the path for use as an operand. The default name means that a loop over cases
    // overwrites one bios.bin instead of filling the folder.
    std::string image(const std::vector<std::uint8_t>& bytes, std::string_view name = "bios.bin") {
        const auto path = dir.file(name);
        writeBytes(path, bytes);
        return path;
    }
    // Differs from image() only in its default name, so that the BIOS image and the logo can lie
    // side by side in the folder.
    std::string logo(const std::vector<std::uint8_t>& bytes, std::string_view name = "logo.epa") {
        return image(bytes, name);
    }
    // The logo extract finds in the image at path.
    std::vector<std::uint8_t> extracted(const std::string& path) {
        // Calls runExtract directly with its own streams, so its output does not mix with the
        // insert result being tested.
        ExtractOptions options;
        options.image = path;
        options.output = dir.file("extracted.epa");
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(runExtract(options, out, err), 0) << err.str();
        auto bytes = readBytes(options.output);
        // Removed so that a later call cannot read an earlier result in case its own extraction
        // fails.
        std::remove(options.output.c_str());
        return bytes;
    }
    bios::test::TempDir dir;
};

// Returns the description and not the built bytes, so that a test can still change it, as the
// too-full case does with roomEnd, before calling build().
AwardImage withLogo() {
    AwardImage built;
    built.chainA = {bios::test::systemBiosModule(),
                    bios::test::logoModule(bios::test::short_logo_lzh), Pci};
    return built;
}

TEST_F(Insert, ReplacesOrAddsTheLogoAndExtractGivesItBack) {
    AwardImage without;
    // No module of the logo type: insert has to add one, and for an EPA logo it does so without
    // --force.
    without.chainA = {bios::test::systemBiosModule(), Pci};
    struct Case {
        const char* label;
        std::vector<std::uint8_t> image;
        std::vector<std::uint8_t> logo;
        // Also selects the end of the sentence: words that start with "new" are followed by "N
        // bytes packed", the others by "N bytes now".
        std::string before; // the report's words on the old module
    };
    const Case cases[] = {
        {"tall replaces short", withLogo().build(), epaPattern(2367, 9),
         "logo module 674 bytes packed before, "},
        {"short replaces short", withLogo().build(), epaPattern(1602, 6),
         "logo module 674 bytes packed before, "},
        {"tall added", without.build(), epaPattern(2367, 9), "new logo module of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto input = image(c.image);
        const auto output = dir.file("new.bin");
        const auto result = runTool({"insert", input, logo(c.logo), output});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const auto written = readBytes(output);
        // The image keeps its length; a logo that packs larger or smaller only moves the border
        // between the chain and the free space.
        ASSERT_EQ(written.size(), c.image.size());
        const auto layout = bios::readLayout(written);
        ASSERT_TRUE(layout);
        // The expected size comes from packing the same logo here, so the test does not depend on
        // how well the packer does, only on the report agreeing with it.
        const auto packed = bios::packLh5(c.logo).size();
        // Read from the written image, so the report must give the space left after the change and
        // not the space before it.
        const std::size_t free = layout->logoChain.limit - layout->logoChain.end;
        const std::string now =
            std::to_string(packed) + " bytes" + (c.before.starts_with("new") ? " packed" : " now");
        EXPECT_EQ(result.out, "Wrote " + output + ": " + c.before + now + "; " +
                                  std::to_string(free) + " bytes left free.\n");
        EXPECT_EQ(extracted(output), c.logo);
        // The input must stay byte for byte as it was, since the result goes to a file of its own.
        EXPECT_EQ(readBytes(input), c.image);
        std::remove(output.c_str());
    }
}

TEST_F(Insert, RefusesALogoOfTheWrongLayout) {
    // The size of the file decides which layout is expected: 1602 bytes mean 6 rows and 2367 bytes
    // mean 9. The header must agree with it.
    auto swapped = epaPattern(1602, 9); // a short file whose header says nine rows
    auto noColumns = epaPattern(2367, 9);
    // The first byte is the column count and the second the row count, so only the columns are
    // wrong here and the message still reports 9 rows.
    noColumns[0] = 0;
    // (A file of another size is taken for a picture; see the tests of insert with pictures.)
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {swapped, " cannot go into a BIOS image as it is: its first two bytes give 17 columns "
                  "and 9 rows, a logo of 1602 bytes has 17 and 6.\n"},
        {noColumns, " cannot go into a BIOS image as it is: its first two bytes give 0 columns "
                    "and 9 rows, a logo of 2367 bytes has 17 and 9.\n"},
    };
    const auto input = image(withLogo().build());
    for (const auto& [bytes, message] : cases) {
        const auto path = logo(bytes);
        const auto result = runTool({"insert", input, path, dir.file("new.bin")});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: " + path + message);
        EXPECT_FALSE(bios::test::exists(dir.file("new.bin")));
    }
}

TEST_F(Insert, RefusesAnImageItCannotChangeOrThatIsTooFullAndWritesNothing) {
    auto full = withLogo();
    // Room for the chain as it is and 100 bytes more: the tall logo packs far larger.
    full.roomEnd = 0;
    // Built once just to learn where the chain ends. The limit is then set 100 bytes past that
    // point, and the image used in the case is built again with it.
    const auto built = full.build();
    const auto chainEnd = bios::readLayout(built)->logoChain.end;
    full.roomEnd = chainEnd + 100;
    const auto tall = epaPattern(2367, 9);
    // The old module's 674 bytes and the 100 free less the one 0xFF that must stay.
    const std::size_t packed = bios::packLh5(tall).size();
    // Comes to 773 bytes. The old module's space counts as room because the new logo takes its
    // place.
    const std::size_t room = 674 + 100 - 1;

    // 0x20000 is 131072 bytes, a size the tool accepts, so the refusal must come from the missing
    // module and not from the size. The values follow from the index and are the same in each run;
    // index 0 gives the 0x00 that the message names.
    std::vector<std::uint8_t> random(0x20000);
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 11);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> image;
        std::string message; // after the image's name
    };
    const Case cases[] = {
        {"random bytes", random,
         " is not a BIOS image that Logowerk can change: in its 131072 bytes no module starts at "
         "offset 0 (the byte there is 0x00).\n"},
        {"a logo file", epaPattern(2367, 9),
         " is not a BIOS image that Logowerk can change: it has 2367 bytes, and Logowerk knows "
         "the layout of Award BIOS images of 131072 and 262144 bytes (128 and 256 KiB) only.\n"},
        {"too full", full.build(),
         ": packed, it takes " + std::to_string(packed) +
             " bytes, and the logo slot has room for " + std::to_string(room) + " bytes; " +
             std::to_string(packed - room) + " bytes are missing.\n"},
    };
    const auto logoPath = logo(tall);
    // Stands in for an output file from before. A refused insert must leave it as it is, neither
    // emptied nor deleted.
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto input = image(c.image);
        const auto output = dir.file("new.bin");
        writeBytes(output, old);
        const auto result = runTool({"insert", input, logoPath, output});
        EXPECT_EQ(result.status, 1);
        // The too-full message puts the image's name in the middle of a sentence, the others begin
        // with it. A leading colon in the case marks the first kind.
        const std::string prefix = c.message.starts_with(":")
                                       ? "logowerk-cli: The logo does not fit into "
                                       : "logowerk-cli: ";
        EXPECT_EQ(result.err, prefix + input + c.message);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(readBytes(output), old);
        // Exactly the three files this test wrote: a temporary file left behind by a refused
        // insert would show up here.
        EXPECT_EQ(bios::test::listFolder(dir.path()),
                  (std::vector<std::string>{"bios.bin", "logo.epa", "new.bin"}));
    }
}

TEST_F(Insert, NeverWritesOverEitherInput) {
    const auto built = withLogo().build();
    const auto input = image(built);
    const auto imageLink = dir.file("link.bin");
    // The link has another name but leads to the same file, so comparing the paths as text would
    // not notice that the output is an input.
    ASSERT_EQ(::symlink(input.c_str(), imageLink.c_str()), 0);
    const auto logoBytes = epaPattern(2367, 9);
    const auto logoPath = logo(logoBytes);
    const auto logoLink = dir.file("link.epa");
    ASSERT_EQ(::symlink(logoPath.c_str(), logoLink.c_str()), 0);
    // Each input is named once directly and once through its link. The message repeats the output
    // as it was given and says which of the two inputs it is.
    const std::pair<std::string, std::string> cases[] = {
        {input, "the BIOS image"},
        {imageLink, "the BIOS image"},
        {logoPath, "the logo"},
        {logoLink, "the logo"},
    };
    for (const auto& [output, role] : cases) {
        SCOPED_TRACE(output);
        const auto result = runTool({"insert", input, logoPath, output});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: the output " + output + " is " + role +
                                  " itself and is not overwritten; name another output\n");
        // Both inputs are read back after each attempt, as a write through either name would
        // change the file behind it.
        EXPECT_EQ(readBytes(input), built);
        EXPECT_EQ(readBytes(logoPath), logoBytes);
    }
}

TEST_F(Insert, ReportsInputsThatCannotBeRead) {
    const auto logoPath = logo(epaPattern(2367, 9));
    const auto input = image(withLogo().build());
    // Only a path; the file is never created. Each case uses it for one operand while the other is
    // valid, so the message must name the right one.
    const auto missing = dir.file("missing.bin");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"insert", missing, logoPath, dir.file("new.bin")},
         "cannot read the BIOS image " + missing + ": no such file or folder\n"},
        {{"insert", input, missing, dir.file("new.bin")},
         "cannot read " + missing + ": no such file or folder\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = runTool(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "logowerk-cli: " + message);
        EXPECT_FALSE(bios::test::exists(dir.file("new.bin")));
    }
}

TEST(InsertArguments, UsageErrorsExitWith2) {
    // Too few operands, one too many, an option insert does not know, and an empty name. None of
    // the files exist: these must fail on the arguments alone.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"insert", "bios.bin", "logo.epa"}, "insert needs BIOS_IMAGE, PICTURE and OUTPUT"},
        {{"insert", "a", "b", "c", "d"}, "unexpected argument 'd' for insert"},
        {{"insert", "--list", "a", "b", "c"}, "unknown option '--list' for insert"},
        {{"insert", "a", "", "c"}, "an empty file name is not a file"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = runTool(arguments);
        // Status 2 marks a wrong command line, apart from the 1 that the other tests expect for
        // inputs that are refused or cannot be read.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "logowerk-cli: " + message +
                                  "\nlogowerk-cli: Try 'logowerk-cli --help' for the usage.\n");
    }
}

} // namespace
} // namespace logowerk::cli
