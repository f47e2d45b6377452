// render's pictures of any input at any --scale: each drawing render makes (the logo view, the
// board's text screen, an AWBM picture alone, in the logo slot or full-screen, a picture of any
// colours) written by the PNG writer, whose file is read back here, chunk by chunk and row by
// row, and must give every drawn pixel as a scale x scale block. A picture of up to 1024 x 1024
// pixels is made from a few bytes, so that the largest render (16384 x 16384) is among the
// inputs and its time is held to the run's timeout.

#include "cli/png_file.h"
#include "editor/awbm_drawing.h"
#include "editor/board_screen.h"
#include "editor/post_screen.h"
#include "fuzz_check.h"
#include "fuzz_tail.h"
#include "logo/epa_image.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

using namespace logowerk;

namespace {

// The input's bytes from `from` on, over and over; zeros when there are none.
class Cycle {
  public:
    Cycle(std::span<const std::uint8_t> data, std::size_t from)
        : data_(from < data.size() ? data.subspan(from) : std::span<const std::uint8_t>{}) {}
    std::uint8_t next() {
        if (data_.empty())
            return 0;
        const std::uint8_t b = data_[at_];
        at_ = (at_ + 1) % data_.size();
        return b;
    }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

std::uint8_t byteAt(std::span<const std::uint8_t> data, std::size_t at) {
    return at < data.size() ? data[at] : 0;
}

// A side of 1 to 1024 from two bytes; up to 256 unless bit 7 of the flags byte asks for a
// large picture, so that most inputs stay quick and the largest still come up.
int sideFrom(std::span<const std::uint8_t> data, std::size_t at) {
    const bool large = byteAt(data, 4) & 0x80;
    return 1 + byteAt(data, at) + (large ? (byteAt(data, at + 1) & 3) << 8 : 0);
}

// A sound AWBM picture from the bytes: the size from the first four, the depth and palette
// from bits 0 and 1 of the fifth, then the palette and the pixels, taken from the bytes over
// and over.
awbm::Picture pictureFrom(std::span<const std::uint8_t> data) {
    awbm::Picture picture;
    picture.width = sideFrom(data, 0);
    picture.height = sideFrom(data, 2);
    const std::uint8_t flags = byteAt(data, 4);
    picture.depth = flags & 1 ? awbm::Depth::Colors256 : awbm::Depth::Colors16;
    Cycle bytes(data, 5);
    if (picture.depth == awbm::Depth::Colors256 || (flags & 2)) {
        picture.palette.resize(static_cast<std::size_t>(awbm::colorCount(picture.depth)));
        for (auto& entry : picture.palette)
            entry = {bytes.next(), bytes.next(), bytes.next()};
    }
    const std::uint8_t mask = picture.depth == awbm::Depth::Colors16 ? 15 : 255;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (auto& pixel : picture.pixels)
        pixel = bytes.next() & mask;
    return picture;
}

// A picture of any colours, so that more than a palette holds come up too.
PixelBuffer coloursFrom(std::span<const std::uint8_t> data) {
    PixelBuffer pixels(Size{sideFrom(data, 0), sideFrom(data, 2)}, Rgb{});
    Cycle bytes(data, 5);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, packRgb(Rgb{bytes.next(), bytes.next(), bytes.next()}));
    return pixels;
}

std::uint32_t get32(const std::vector<std::uint8_t>& png, std::size_t at) {
    return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
           std::uint32_t{png[at + 2]} << 8 | png[at + 3];
}

// Reads the PNG file back and checks that pixel (x, y) is drawn's (x / scale, y / scale).
void checkPng(const std::vector<std::uint8_t>& png, const PixelBuffer& drawn, int scale) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FUZZ_CHECK(png.size() > 8 && std::memcmp(png.data(), Signature, 8) == 0);
    const std::size_t width = static_cast<std::size_t>(drawn.width()) * scale;
    const std::size_t height = static_cast<std::size_t>(drawn.height()) * scale;

    int bits = 0, colourType = -1;
    std::vector<std::uint32_t> palette;
    z_stream stream{};
    FUZZ_CHECK(inflateInit(&stream) == Z_OK);
    std::vector<std::uint8_t> row, previous, zeros;
    std::size_t rowBytes = 0, filled = 0, y = 0;
    bool ended = false, seenEnd = false;

    // Unfilters the row just read and compares it with what was drawn there.
    const auto finishRow = [&] {
        FUZZ_CHECK(y < height);
        const std::uint8_t filter = row[0];
        FUZZ_CHECK(filter <= 2); // none, "sub" or "up"; the writer uses no others
        // "Up" adds the row above (zeros above the first): all zeros repeat it. "Sub" adds the
        // pixel on the left.
        if (filter == 2 && std::memcmp(row.data() + 1, zeros.data(), rowBytes) == 0)
            std::memcpy(row.data() + 1, previous.data() + 1, rowBytes);
        else if (filter == 2)
            for (std::size_t i = 1; i <= rowBytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
        const std::size_t pixelBytes = colourType == 2 ? 3 : 1;
        if (filter == 1)
            for (std::size_t i = 1 + pixelBytes; i <= rowBytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - pixelBytes]);
        // A row of the bytes of the one above shows its pixels, which were checked: within a
        // block row of the drawing nothing more is to be checked then.
        const int source = static_cast<int>(y / static_cast<std::size_t>(scale));
        const bool sameSource =
            y > 0 && (y - 1) / static_cast<std::size_t>(scale) == static_cast<std::size_t>(source);
        if (!sameSource || std::memcmp(row.data() + 1, previous.data() + 1, rowBytes) != 0) {
            const std::uint32_t* expected = drawn.row(source);
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t shown;
                if (colourType == 3) {
                    const std::size_t bit = x * static_cast<std::size_t>(bits);
                    const unsigned value =
                        (row[1 + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                    FUZZ_CHECK(value < palette.size());
                    shown = palette[value];
                } else {
                    const std::uint8_t* p = row.data() + 1 + 3 * x;
                    shown = packRgb(Rgb{p[0], p[1], p[2]});
                }
                FUZZ_CHECK(shown == expected[x / static_cast<std::size_t>(scale)]);
            }
        }
        std::swap(row, previous);
        ++y;
    };

    for (std::size_t at = 8; at < png.size() && !seenEnd;) {
        FUZZ_CHECK(at + 12 <= png.size());
        const std::uint32_t length = get32(png, at);
        FUZZ_CHECK(at + 12 + length <= png.size());
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* body = png.data() + at + 8;
        FUZZ_CHECK(crc32(crc32(0, Z_NULL, 0), png.data() + at + 4, length + 4) ==
                   get32(png, at + 8 + length));
        if (type == "IHDR") {
            FUZZ_CHECK(length == 13 && at == 8);
            FUZZ_CHECK(get32(png, at + 8) == width && get32(png, at + 12) == height);
            bits = body[8];
            colourType = body[9];
            FUZZ_CHECK(body[10] == 0 && body[11] == 0 && body[12] == 0); // not interlaced
            FUZZ_CHECK((colourType == 3 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) ||
                       (colourType == 2 && bits == 8));
            rowBytes =
                colourType == 3 ? (width * static_cast<std::size_t>(bits) + 7) / 8 : 3 * width;
            row.assign(1 + rowBytes, 0);
            previous.assign(1 + rowBytes, 0);
            zeros.assign(rowBytes, 0);
        } else if (type == "PLTE") {
            FUZZ_CHECK(colourType == 3 && length % 3 == 0 && length / 3 <= (1u << bits));
            for (std::uint32_t i = 0; i < length; i += 3)
                palette.push_back(packRgb(Rgb{body[i], body[i + 1], body[i + 2]}));
        } else if (type == "IDAT") {
            FUZZ_CHECK(colourType >= 0 && !ended && (colourType == 2 || !palette.empty()));
            stream.next_in = const_cast<Bytef*>(body);
            stream.avail_in = length;
            while (stream.avail_in > 0 && !ended) {
                stream.next_out = row.data() + filled;
                stream.avail_out = static_cast<uInt>(row.size() - filled);
                const int result = inflate(&stream, Z_NO_FLUSH);
                FUZZ_CHECK(result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR);
                filled = row.size() - stream.avail_out;
                if (filled == row.size()) {
                    finishRow();
                    filled = 0;
                }
                ended = result == Z_STREAM_END;
            }
        } else {
            FUZZ_CHECK(type == "IEND" && length == 0);
            seenEnd = true;
        }
        at += 12 + length;
    }
    inflateEnd(&stream);
    FUZZ_CHECK(seenEnd && ended && filled == 0 && y == height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Tail tail(file);
    const std::uint8_t kind = tail.byte() % 8;
    // Up to 3 unless bit 7 asks for up to 16: a large scale is slow, and so is a run of them.
    const std::uint8_t scaleByte = tail.byte();
    const int scale = 1 + scaleByte % (scaleByte & 0x80 ? 16 : 3);
    constexpr BoardGeneration generations[] = {
        BoardGeneration::Award451PG, BoardGeneration::Award60, BoardGeneration::Award600PG};
    const BoardGeneration generation = generations[tail.byte() % 3];

    PixelBuffer drawn;
    switch (kind) {
    case 0:
    case 1: { // the logo view, without and with the grid
        const LogoVariant variant = size % 2 ? LogoVariant::Tall : LogoVariant::Short;
        EpaImage image{};
        refillEpaImage(image, file);
        const ViewOptions view{variant, kind == 0 ? Grid::Off : Grid::Shown};
        drawn.reset(drawnLogoSize(view), Rgb{0xF0, 0xF0, 0xF0});
        drawLogo(image, view, drawn);
        break;
    }
    case 2: // the board's text screen
        drawPostScreen({file, nullptr, nullptr}, generation, BlinkPhase::Shown, drawn);
        break;
    case 3:
        drawAwbm(pictureFrom(file), awbm::Shown::AsStored, drawn);
        break;
    case 4: {
        const awbm::Picture picture = pictureFrom(file);
        drawPostScreen({{}, &picture, nullptr}, generation, BlinkPhase::Shown, drawn);
        break;
    }
    case 5: {
        const awbm::Picture picture = pictureFrom(file);
        drawPostScreen({{}, &picture, &picture}, generation, BlinkPhase::Shown, drawn);
        break;
    }
    default:
        drawn = coloursFrom(file);
        break;
    }
    checkPng(logowerk::cli::pngFile(drawn, scale), drawn, scale);
    return 0;
}
