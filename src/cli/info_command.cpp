/*
 * Tells what a file is, as text or as JSON: a BIOS image, an AWBM picture or an EPA logo. runInfo
 * first tries the path as a BIOS image; that attempt prints nothing and treats a failed read like
 * any other mismatch. The path is then read again as a logo, and this second read is the one given
 * err for its messages. Within either kind the JSON form is chosen before any text is printed, so
 * the two never mix in out.
 */
#include "bios/module_scan.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/descriptions.h"
#include "cli/extract_command.h"
#include "cli/printable.h"
#include "logo/epa_image.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace logowerk::cli {
namespace {

// Aligns to the right by putting spaces in front: padded(7, 3) gives two spaces and 7. A longer
// number is kept whole, as padded(1234, 3) gives 1234. The size test must come before the
// subtraction, which is unsigned and would wrap to a huge count.
std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0,
                       ' ') +
           text;
}

std::string hexColor(awbm::Color color) {
    // Exactly enough for the hash sign, six digits and the closing zero, as long as no component
    // exceeds 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    return text;
}

void printAwbm(const std::string& path, const LogoInput& input, std::ostream& out) {
    const awbm::Picture& picture = *input.awbm;
    const int colors = awbm::colorCount(picture.depth);
    out << "File:       " << printable(path) << '\n';
    out << "Kind:       AWBM picture, " << picture.width << " x " << picture.height << " pixels, "
        << colors << " colours, " << input.fileSize << " bytes\n";
    out << "Used:       " << usedPixelValues(picture) << " of the " << colors << " pixel values\n";
    if (input.ignoredBytes > 0)
        out << "Ignored:    " << input.ignoredBytes
            << " bytes after the picture, never read by the board\n";
    // The return also protects the table below, which indexes the palette up to the colour count
    // and so needs that many entries.
    if (picture.palette.empty()) {
        out << "Palette:    none: the standard VGA colours show\n";
        return;
    }
    out << "Palette:    the file's own, " << colors
        << " entries as 6-bit levels red, green, blue and their colour; the board shows entry 15 "
           "white\n";
    const auto shown = awbm::shownColors(picture, awbm::Shown::AsStored);
    bool above63 = false;
    for (int i = 0; i < colors; ++i) {
        const awbm::DacLevels levels = picture.palette[static_cast<std::size_t>(i)];
        // Gathered over the whole table so that the note follows it once. A stored 70, for
        // instance, is listed as 70 but shows as 6, its low 6 bits.
        above63 = above63 || levels.red > 63 || levels.green > 63 || levels.blue > 63;
        out << padded(i, 7) << ": " << padded(levels.red, 3) << padded(levels.green, 3)
            << padded(levels.blue, 3) << "  " << hexColor(shown[static_cast<std::size_t>(i)])
            << '\n';
    }
    if (above63)
        out << "            levels above 63 show as their low 6 bits, as the board's DAC takes "
               "them\n";
}

// The bytes of a BIOS image at path: a regular file of a size no logo has, at most 16 MiB, not
// an AWBM picture, holding an LHA module. nullopt for anything else, which is read as a logo.
std::optional<std::vector<std::uint8_t>> biosImageAt(const std::string& path) {
    const io::FileInfo file = io::fileInfo(path);
    // The size is tested before the file is read, so an oversized or logo-sized file is turned
    // away without loading it.
    if (file.kind != io::FileKind::Regular || variantForEpaSize(file.size) ||
        file.size > bios::MaxImageSize)
        return std::nullopt;
    // One byte more than the limit is asked for: a file that has grown past it since fileInfo then
    // yields too many bytes and is rejected, not silently cut to size.
    auto read = io::readFile(path, bios::MaxImageSize + 1);
    // The size tests are repeated on the bytes actually read, since the file may have changed
    // between the two calls.
    if (read.error || read.bytes.size() > bios::MaxImageSize ||
        variantForEpaSize(read.bytes.size()) || awbm::hasAwbmSignature(read.bytes) ||
        !bios::findHeader(read.bytes, 0))
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace

int runInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto image = biosImageAt(options.input)) {
        if (options.json) {
            imageDescription(options.input, *image, nullptr).write(out);
            return 0;
        }
        out << "File:        " << printable(options.input) << '\n';
        out << "Kind:        BIOS image, " << image->size() << " bytes\n";
        printImageDescription(*image, out);
        return 0;
    }
    const auto logo = readLogoInput(options.input, err);
    if (!logo)
        return 1;
    if (options.json) {
        logoDescription(options.input, *logo).write(out);
        return 0;
    }
    if (logo->awbm) {
        printAwbm(options.input, *logo, out);
        return 0;
    }
    // Reached when there is no AWBM picture; from here on the code relies on epa being set.
    const auto& input = logo->epa;
    const auto& bytes = input->bytes;
    const CellGrid& grid = cellGrid(input->variant);

    out << "File:       " << printable(options.input) << '\n';
    out << "Variant:    " << (input->variant == LogoVariant::Tall ? "tall" : "short") << ", "
        << CellsAcross << " x " << grid.cellsDown << " cells, " << PictureWidth << " x "
        << grid.pictureHeight << " pixels, " << grid.fileSize << " bytes\n";
    // The int conversion makes the stream print numbers; a std::uint8_t would come out as a
    // character.
    out << "Header:     " << int{bytes[0]} << ' ' << int{bytes[1]};
    // The size decides the variant; header bytes that disagree are shown, never used.
    if (bytes[0] != CellsAcross || bytes[1] != grid.cellsDown)
        out << " (this program writes " << CellsAcross << ' ' << grid.cellsDown << ')';
    out << '\n';

    out << "Attributes: colour of each cell, row by row (bits 0-3 the colour, 4-6 the "
           "background, 7 blink)\n     ";
    // The five spaces printed before this loop match the row label below, three digits' width plus
    // colon and space, so column numbers stand over their cells.
    for (int column = 0; column < CellsAcross; ++column)
        out << padded(column, 4);
    out << '\n';
    for (int row = 0; row < grid.cellsDown; ++row) {
        out << padded(row, 3) << ": ";
        for (int column = 0; column < CellsAcross; ++column)
            out << padded(bytes[cellAttributeOffset(row * CellsAcross + column)], 4);
        out << '\n';
    }

    // A differing trailer is reported but is no failure: the status stays 0.
    out << "Trailer:    ";
    if (const auto difference = trailerDifference(*input))
        out << "differs from the standard " << TrailerSize << " bytes, first at offset "
            << *difference << '\n';
    else
        out << "the standard " << TrailerSize << " bytes\n";
    return 0;
}

} // namespace logowerk::cli
