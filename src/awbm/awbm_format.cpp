/*
 * Converts between the bytes of an AWBM file and a Picture. readAwbm checks the signature, header
 * and sides, computes where a palette tag would stand for each depth, and lets the tags and the
 * file's length decide how the pixels are decoded. awbmFileBytes goes the other way, validating
 * the picture before it appends header, pixels and palette in file order. The small helpers mostly
 * leave bounds to these two functions, so their checks must stay ahead of the calls.
 */
#include "awbm/awbm_format.h"

#include <algorithm>
#include <stdexcept>

namespace logowerk::awbm {
namespace {

constexpr std::uint8_t Signature[] = {'A', 'W', 'B', 'M'};
constexpr std::uint8_t PaletteTag[] = {'R', 'G', 'B', ' '};

// The tag counts as part of the palette: 4 + 3 x 16 = 52 bytes, or 4 + 3 x 256 = 772.
std::size_t paletteBytes(Depth depth) {
    return PaletteTagSize + 3 * static_cast<std::size_t>(colorCount(depth));
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The length test must come first: an offset near or past the end then gives false instead of
    // reading outside the bytes.
    return bytes.size() >= offset + PaletteTagSize &&
           std::equal(std::begin(PaletteTag), std::end(PaletteTag), bytes.begin() + offset);
}

// Low byte first: 0x80 0x02 gives 0x0280 = 640. The caller makes sure that both bytes exist.
int readSide(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

void putSide(std::vector<std::uint8_t>& out, int side) {
    out.push_back(static_cast<std::uint8_t>(side & 0xFF));
    out.push_back(static_cast<std::uint8_t>(side >> 8));
}

std::size_t planeBytes(int width) {
    // Rounds up to whole bytes: 4 pixels take 1 byte, 9 take 2, 640 take 80.
    return (static_cast<std::size_t>(width) + 7) / 8;
}

// Needs height x 4 x stride bytes in data, and pixels already sized to width x height. Each value
// is gathered from the same bit of four plane rows: x = 10 is bit 5 of byte 1, and if that bit is
// set in planes 0 and 2 only, the value is 1 + 4 = 5.
void readPlanes(std::span<const std::uint8_t> data, Picture& picture) {
    const std::size_t stride = planeBytes(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = data.data() + static_cast<std::size_t>(y) * 4 * stride;
        std::uint8_t* out = picture.pixels.data() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t byte = static_cast<std::size_t>(x) / 8;
            const int bit = 7 - x % 8;
            std::uint8_t value = 0;
            for (int plane = 0; plane < 4; ++plane)
                value |=
                    static_cast<std::uint8_t>(((row[plane * stride + byte] >> bit) & 1) << plane);
            out[x] = value;
        }
    }
}

void writePlanes(const Picture& picture, std::vector<std::uint8_t>& out) {
    const std::size_t stride = planeBytes(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        // An index rather than a pointer, because the resize may move the buffer.
        const std::size_t rowStart = out.size();
        // The new row starts as zeros, so only set bits need writing and the padding bits after
        // the last pixel stay 0.
        out.resize(rowStart + 4 * stride, 0);
        const std::uint8_t* in =
            picture.pixels.data() +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t byte = static_cast<std::size_t>(x) / 8;
            const int bit = 7 - x % 8;
            for (int plane = 0; plane < 4; ++plane)
                if ((in[x] >> plane) & 1)
                    out[rowStart + plane * stride + byte] |= static_cast<std::uint8_t>(1 << bit);
        }
    }
}

// 16-colour palettes are stored blue, green, red; 256-colour ones red, green, blue.
std::vector<DacLevels> readPalette(std::span<const std::uint8_t> entries, Depth depth) {
    // Needs 3 bytes in entries for each colour. Stored bytes are kept whole, including the top two
    // bits that the DAC ignores, so writing the palette again does not alter them.
    std::vector<DacLevels> palette(static_cast<std::size_t>(colorCount(depth)));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint8_t* e = entries.data() + 3 * i;
        palette[i] =
            depth == Depth::Colors16 ? DacLevels{e[2], e[1], e[0]} : DacLevels{e[0], e[1], e[2]};
    }
    return palette;
}

void writePalette(const Picture& picture, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), std::begin(PaletteTag), std::end(PaletteTag));
    for (DacLevels e : picture.palette)
        if (picture.depth == Depth::Colors16)
            out.insert(out.end(), {e.blue, e.green, e.red});
        else
            out.insert(out.end(), {e.red, e.green, e.blue});
}

ReadResult faulty(FaultKind kind, int width, int height, Depth depth, std::size_t needed,
                  std::size_t actual) {
    // The picture stays empty, which is how a caller tells a fault from a success.
    ReadResult result;
    result.fault = Fault{kind, width, height, depth, needed, actual};
    return result;
}

} // namespace

bool hasAwbmSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof Signature &&
           std::equal(std::begin(Signature), std::end(Signature), bytes.begin());
}

std::size_t pixelBytes(int width, int height, Depth depth) {
    const std::size_t rows = static_cast<std::size_t>(height);
    // For 640 x 480 this is 480 x 4 x 80 = 153600 bytes with 16 colours and 307200 with 256.
    return depth == Depth::Colors16 ? rows * 4 * planeBytes(width)
                                    : rows * static_cast<std::size_t>(width);
}

ReadResult readAwbm(std::span<const std::uint8_t> bytes) {
    if (!hasAwbmSignature(bytes))
        return faulty(FaultKind::NoSignature, 0, 0, Depth::Colors16, 0, bytes.size());
    if (bytes.size() < HeaderSize)
        return faulty(FaultKind::HeaderCut, 0, 0, Depth::Colors16, HeaderSize, bytes.size());
    const int width = readSide(bytes, 4);
    const int height = readSide(bytes, 6);
    // Rejecting the sides here bounds all the sizes below: the largest end is 8 + 1024 x 1024 +
    // 772 = 1049356 bytes.
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide)
        return faulty(FaultKind::SizeOutOfRange, width, height, Depth::Colors16, 0, bytes.size());

    // Where each depth's palette would begin, and whether its tag and whole palette are there.
    const std::size_t tag16 = HeaderSize + pixelBytes(width, height, Depth::Colors16);
    const std::size_t tag256 = HeaderSize + pixelBytes(width, height, Depth::Colors256);
    const std::size_t end16 = tag16 + paletteBytes(Depth::Colors16);
    const std::size_t end256 = tag256 + paletteBytes(Depth::Colors256);
    const bool tagged16 = tagAt(bytes, tag16);
    const bool tagged256 = tagAt(bytes, tag256);

    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t end = 0;
    // The 256-colour reading is tried first but needs its whole palette. A 4 x 4 picture has both
    // tags at byte 24; a 16-colour file of it ends at 24 + 52 = 76, short of the 796 bytes needed
    // here, and so falls to the next branch.
    if (tagged256 && bytes.size() >= end256) {
        picture.depth = Depth::Colors256;
        std::copy_n(bytes.begin() + HeaderSize, picture.pixels.size(), picture.pixels.begin());
        picture.palette = readPalette(bytes.subspan(tag256 + PaletteTagSize), Depth::Colors256);
        end = end256;
    } else if (tagged16 && bytes.size() >= end16) {
        // Also a 4-pixel-wide 16-colour picture, whose tag stands where a 256-colour one would.
        readPlanes(bytes.subspan(HeaderSize), picture);
        picture.palette = readPalette(bytes.subspan(tag16 + PaletteTagSize), Depth::Colors16);
        end = end16;
    } else if (tagged256) {
        return faulty(FaultKind::PaletteCut, width, height, Depth::Colors256, end256, bytes.size());
    } else if (tagged16) {
        return faulty(FaultKind::PaletteCut, width, height, Depth::Colors16, end16, bytes.size());
    } else if (bytes.size() >= tag16) {
        // Without a tag the pixels count as 16 colours, which is the Picture's default depth, and
        // the palette stays empty. An 8 x 1 picture needs 8 + 4 = 12 bytes; a file of 15 bytes
        // then reports 3 ignored.
        readPlanes(bytes.subspan(HeaderSize), picture);
        end = tag16;
    } else {
        return faulty(FaultKind::PixelsCut, width, height, Depth::Colors16, tag16, bytes.size());
    }
    ReadResult result;
    result.picture = std::move(picture);
    // Cannot wrap below zero: the branches that set end have checked that the file reaches it.
    result.ignoredBytes = bytes.size() - end;
    return result;
}

std::vector<std::uint8_t> awbmFileBytes(const Picture& picture) {
    // Must run before any byte is built, since the writers rely on its guarantees: sides that fit
    // 16 bits, width x height pixels, and values below 16 for the planes.
    if (const std::string problem = pictureProblem(picture); !problem.empty())
        throw std::invalid_argument("cannot write the AWBM picture: " + problem);
    std::vector<std::uint8_t> out(std::begin(Signature), std::end(Signature));
    out.reserve(HeaderSize + pixelBytes(picture.width, picture.height, picture.depth) +
                paletteBytes(picture.depth));
    putSide(out, picture.width);
    putSide(out, picture.height);
    if (picture.depth == Depth::Colors16)
        writePlanes(picture, out);
    else
        out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
    // A picture without a palette gets no tag either. Only 16-colour pictures come here without
    // one, as pictureProblem refuses the others.
    if (!picture.palette.empty())
        writePalette(picture, out);
    return out;
}

} // namespace logowerk::awbm
