// logowerk-cli import run as the real program on damaged and cut pictures: every line it
// writes to the error stream carries its name, and a cut picture still makes a logo, said so.
#include "picture_fixtures.h"
#include "run_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace logowerk {
namespace {

using testing::Bytes;
using testing::encoded;

testing::ProgramRun importRun(const testing::TempDir& dir, const std::string& picture) {
    return testing::runProgram(LOGOWERK_CLI_PATH, dir.path(),
                               {"import", dir.file(picture), dir.file("out.epa")});
}

void expectEveryLinePrefixed(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("logowerk-cli: ", 0), 0u) << "line: " << line;
}

QImage photo() {
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(4 * x, 4 * y, 128));
    return picture;
}

TEST(ImportCommand, WhatTheImageLibrariesSayComesWithTheProgramsName) {
    testing::TempDir dir;
    Bytes png = encoded(photo(), "PNG");
    // The closing IEND chunk takes the last 12 bytes and the CRC the 4 before it, so 14 from the
    // end is inside the CRC. The XOR changes that byte whatever it holds, and the picture data
    // stays whole.
    png[png.size() - 14] ^= 0x55; // the last IDAT chunk's CRC
    const struct {
        const char* name;
        Bytes bytes;
        int status;
    } cases[] = {
        {"PNG with a CRC error", png, 1},
        {"cut TIFF", testing::cut(encoded(photo(), "TIFF"), 0.5), 1},
        {"cut JPEG", testing::cut(encoded(photo(), "JPEG", 90), 0.8), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeBytes(dir.file("picture"), c.bytes);
        const testing::ProgramRun run = importRun(dir, "picture");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        // Even the JPEG that exits with 0 has to say something; without this, an empty error text
        // would pass the prefix check unseen.
        EXPECT_NE(run.err, "");
        expectEveryLinePrefixed(run.err);
    }
}

TEST(ImportCommand, ACutPictureMakesItsLogoWithAWarningAndExitsZero) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("cut.gif"), testing::cut(testing::gifPicture(160, 120), 0.6));
    testing::ProgramRun run = importRun(dir, "cut.gif");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "logowerk-cli: warning: " + dir.file("cut.gif") +
                           " is incomplete: its file ends before the picture does; the part "
                           "that could be read is used\n");
    // A whole tall logo despite the cut: 2 + 153 + 153 * 14 bytes and the trailer of 70.
    EXPECT_EQ(testing::readBytes(dir.file("out.epa")).size(), 2367u);

    // A cut that leaves nothing to read writes nothing.
    testing::writeBytes(dir.file("cut.png"), testing::cut(encoded(photo(), "PNG"), 0.5));
    // The first run left its logo here, which would otherwise make the last check fail.
    std::filesystem::remove(dir.file("out.epa"));
    run = importRun(dir, "cut.png");
    EXPECT_EQ(run.status, 1);
    // Searched for rather than compared whole, so further lines may stand around it.
    EXPECT_NE(run.err.find("cannot use " + dir.file("cut.png") +
                           ": the picture is incomplete: its file ends before the picture does\n"),
              std::string::npos)
        << run.err;
    expectEveryLinePrefixed(run.err);
    EXPECT_FALSE(testing::exists(dir.file("out.epa")));
}

} // namespace
} // namespace logowerk
