// The thumbnailer entry run as a file manager runs it: the Exec value unescaped and split as the
// Desktop Entry rules say, %i, %o and %s put in, the program looked up on the search path, and
// the PNG it writes checked for its size and the board's colours.

#include "awbm/awbm_format.h"
#include "desktop_exec.h"
#include "epa_logos.h"
#include "run_program.h"
#include "temp_dir.h"

#include <QColor>
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using logowerk::LogoVariant;
using logowerk::testing::desktopFileValue;
using logowerk::testing::epaLogo;
using logowerk::testing::expandFieldCodes;
using logowerk::testing::readBytes;
using logowerk::testing::splitExec;
using logowerk::testing::TempDir;
using logowerk::testing::unescapeDesktopValue;
using logowerk::testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* Group = "Thumbnailer Entry";

std::string entryText() {
    const Bytes bytes = readBytes(LOGOWERK_THUMBNAILER_ENTRY);
    return {bytes.begin(), bytes.end()};
}

// The program as a launcher finds it: a name without a slash on the search path, which holds
// the folder the installed programs would be in.
std::string onSearchPath(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return name;
    const std::string candidate = std::string(LOGOWERK_PROGRAM_FOLDER) + "/" + name;
    return ::access(candidate.c_str(), X_OK) == 0 ? candidate : std::string();
}

// Runs the entry on input with %o and %s; the exit status (-1 when it could not run).
int runEntry(const std::string& input, const std::string& output, int size,
             const std::string& folder) {
    const auto exec = desktopFileValue(entryText(), Group, "Exec");
    if (!exec) {
        ADD_FAILURE() << "no Exec";
        return -1;
    }
    const auto words = splitExec(unescapeDesktopValue(*exec));
    if (!words || words->empty()) {
        ADD_FAILURE() << "Exec breaks the quoting rules: " << *exec;
        return -1;
    }
    std::vector<std::string> args;
    for (const std::string& word : *words)
        args.push_back(expandFieldCodes(
            word,
            {{'i', input}, {'o', output}, {'s', std::to_string(size)}, {'u', "file://" + input}}));
    const std::string program = onSearchPath(args.front());
    if (program.empty()) {
        ADD_FAILURE() << args.front() << " is not on the search path";
        return -1;
    }
    args.erase(args.begin());
    const logowerk::testing::ProgramRun run = logowerk::testing::runProgram(program, folder, args);
    EXPECT_EQ(run.out, "");
    return run.status;
}

TEST(Thumbnailer, EntryNamesTheProgramAndBothFileTypes) {
    const std::string text = entryText();
    const auto tryExec = desktopFileValue(text, Group, "TryExec");
    ASSERT_TRUE(tryExec.has_value());
    EXPECT_FALSE(onSearchPath(*tryExec).empty()) << *tryExec;
    EXPECT_EQ(desktopFileValue(text, Group, "MimeType"),
              "application/x-logowerk-epa;image/x-awbm;");
    // What a file manager puts in: the input's path, the output's path and the size.
    const std::string exec = desktopFileValue(text, Group, "Exec").value_or("");
    for (const char* code : {"%i", "%o", "%s"})
        EXPECT_NE(exec.find(code), std::string::npos) << code;
}

struct Pixel {
    int x;
    int y;
    QRgb colour;
};

TEST(Thumbnailer, DrawsLogosAndPicturesAsTheBoardShowsThemAtTheAskedSize) {
    // A tall logo: every cell yellow on red (0x4E), the left eight columns of cells all
    // foreground and blinking (0xCE), the rest all background.
    const Bytes tall = epaLogo(
        LogoVariant::Tall, [](int k) { return k % 17 < 8 ? 0xCE : 0x4E; },
        [](int k, int) { return k % 17 < 8 ? 0xFF : 0x00; });
    // A short logo white on blue (0x1F): the top three rows of cells foreground.
    const Bytes shortLogo = epaLogo(
        LogoVariant::Short, [](int) { return 0x1F; }, [](int k, int) { return k < 51 ? 0xFF : 0; });
    // 16 colours, 64 x 32: pixel (x, y) holds (x + y) mod 16; entry 15 is stored red.
    logowerk::awbm::Picture sixteen{64, 32, logowerk::awbm::Depth::Colors16, {}, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            sixteen.pixels.push_back(static_cast<std::uint8_t>((x + y) % 16));
    sixteen.palette.assign(logowerk::awbm::VgaLevels.begin(), logowerk::awbm::VgaLevels.end());
    sixteen.palette[15] = {63, 0, 0};
    // 256 colours, 40 x 80: the left half entry 15 (blue), the right half entry 200 (orange).
    logowerk::awbm::Picture many{40, 80, logowerk::awbm::Depth::Colors256, {}, {}};
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x)
            many.pixels.push_back(x < 20 ? 15 : 200);
    many.palette.assign(256, {});
    many.palette[15] = {0, 0, 63};
    many.palette[200] = {63, 32, 0};

    const struct {
        const char* what;
        const char* name;
        Bytes file;
        int size;
        QSize expected;
        std::vector<Pixel> pixels;
    } cases[] = {
        // Blinking cells in their shown phase, backgrounds in the VGA colours.
        {"tall logo",
         "boot logo.epa",
         tall,
         128,
         {128, 119},
         {{20, 60, 0xFFFF55}, {110, 60, 0xAA0000}}},
        {"tall logo, large",
         "BOOT.EPA",
         tall,
         256,
         {256, 237},
         {{5, 5, 0xFFFF55}, {250, 230, 0xAA0000}}},
        {"short logo",
         "short $HOME.epa",
         shortLogo,
         256,
         {256, 158},
         {{128, 30, 0xFFFFFF}, {128, 130, 0x0000AA}}},
        // Entry 15 of a 16-colour picture shows white on the board, whatever the file says.
        {"16 colours",
         "AwardBmp.awbm",
         logowerk::awbm::awbmFileBytes(sixteen),
         128,
         {128, 64},
         {{31, 1, 0xFFFFFF}, {3, 1, 0x0000AA}, {5, 1, 0x00AA00}}},
        {"256 colours",
         "full \"screen\".awbm",
         logowerk::awbm::awbmFileBytes(many),
         128,
         {64, 128},
         {{16, 64, 0x0000FF}, {48, 64, 0xFF8200}}},
    };
    TempDir dir;
    std::filesystem::create_directory(dir.file("thumb nails"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string input = dir.file(c.name);
        const std::string output = dir.file("thumb nails/a 100% thumb.png");
        writeBytes(input, c.file);
        ASSERT_EQ(runEntry(input, output, c.size, dir.path()), 0);
        const Bytes png = readBytes(output);
        QImage image;
        ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        EXPECT_EQ(image.size(), c.expected);
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(QColor(image.pixel(p.x, p.y)).name().toStdString(),
                      QColor(QRgb(p.colour)).name().toStdString())
                << p.x << "," << p.y;
        std::filesystem::remove(output);
    }
}

TEST(Thumbnailer, BadInputEndsNonZeroAndWritesNothing) {
    TempDir dir;
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"wrong size.epa", Bytes(2000, 0)},
        {"cut.awbm", {'A', 'W', 'B', 'M', 64, 0, 64, 0, 1, 2, 3}},
        {"empty.epa", {}},
    };
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        writeBytes(dir.file(name), bytes);
        EXPECT_GT(runEntry(dir.file(name), dir.file("out.png"), 128, dir.path()), 0);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
    }
}

} // namespace
