#include "cli/png_file.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>
#include <unordered_map>
#include <zlib.h>

namespace logowerk::cli {
namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t MaxPaletteColours = 256;
// Compressed bytes gathered before they go out as one IDAT chunk.
constexpr std::size_t ChunkBytes = 64U << 10;
// PNG row filters: none; "sub", under which a pixel equal to the one on its left is zeros; and
// "up", under which a row equal to the one above is all zeros.
constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterSub = 1;
constexpr std::uint8_t FilterUp = 2;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
              std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, out.data() + typeAt, out.size() - typeAt);
    put32(out, static_cast<std::uint32_t>(crc));
}

// The distinct colours of the pixels in the order they first appear, when there are at most
// MaxPaletteColours of them; empty otherwise.
std::vector<std::uint32_t> paletteOf(const PixelBuffer& pixels,
                                     std::unordered_map<std::uint32_t, std::uint8_t>& index) {
    std::vector<std::uint32_t> colours;
    const std::size_t count =
        static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height());
    const std::uint32_t* p = pixels.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && p[i] == p[i - 1])
            continue;
        if (index.contains(p[i]))
            continue;
        if (colours.size() == MaxPaletteColours) {
            index.clear();
            return {};
        }
        index.emplace(p[i], static_cast<std::uint8_t>(colours.size()));
        colours.push_back(p[i]);
    }
    return colours;
}

int bitsFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Feeds deflate and sends its output out as IDAT chunks.
class ImageData {
  public:
    // A scaled picture is made of runs of one byte: matching those alone is fast on any size
    // and compresses them as well as a full search; a picture at one to one gets the search.
    ImageData(std::vector<std::uint8_t>& out, bool runsOnly) : out_(out) {
        if (deflateInit2(&stream_, 6, Z_DEFLATED, 15, 8, runsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::bad_alloc();
    }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;
    ~ImageData() { deflateEnd(&stream_); }

    void add(const std::uint8_t* data, std::size_t size) { pump(data, size, Z_NO_FLUSH); }
    void finish() { pump(nullptr, 0, Z_FINISH); }

  private:
    void pump(const std::uint8_t* data, std::size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            stream_.next_out = buffer_.data() + used_;
            stream_.avail_out = static_cast<uInt>(buffer_.size() - used_);
            const int result = deflate(&stream_, flush);
            used_ = buffer_.size() - stream_.avail_out;
            if (result == Z_STREAM_ERROR)
                throw std::bad_alloc(); // deflate reports nothing else for sound input
            if (used_ == buffer_.size() || (result == Z_STREAM_END && used_ > 0)) {
                putChunk(out_, "IDAT", buffer_.data(), used_);
                used_ = 0;
            }
            if (result == Z_STREAM_END ||
                (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out != 0))
                return;
        }
    }

    std::vector<std::uint8_t>& out_;
    z_stream stream_{};
    std::array<std::uint8_t, ChunkBytes> buffer_{};
    std::size_t used_ = 0;
};

} // namespace

std::vector<std::uint8_t> pngFile(const PixelBuffer& pixels, int scale) {
    scale = std::max(scale, 1);
    const auto width = static_cast<std::size_t>(pixels.width());
    const auto height = static_cast<std::size_t>(pixels.height());
    const std::size_t outWidth = width * static_cast<std::size_t>(scale);

    std::unordered_map<std::uint32_t, std::uint8_t> index;
    const std::vector<std::uint32_t> palette = paletteOf(pixels, index);
    const bool indexed = !palette.empty();
    const int bits = indexed ? bitsFor(palette.size()) : 8;
    const std::size_t rowBytes =
        indexed ? (outWidth * static_cast<std::size_t>(bits) + 7) / 8 : outWidth * 3;

    std::vector<std::uint8_t> out(Signature.begin(), Signature.end());
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(outWidth));
    put32(header, static_cast<std::uint32_t>(height * static_cast<std::size_t>(scale)));
    header.insert(header.end(), {static_cast<std::uint8_t>(bits),
                                 static_cast<std::uint8_t>(indexed ? 3 : 2), 0, 0, 0});
    putChunk(out, "IHDR", header.data(), header.size());
    if (indexed) {
        std::vector<std::uint8_t> entries;
        for (const std::uint32_t colour : palette)
            entries.insert(entries.end(), {static_cast<std::uint8_t>(colour >> 16),
                                           static_cast<std::uint8_t>(colour >> 8),
                                           static_cast<std::uint8_t>(colour)});
        putChunk(out, "PLTE", entries.data(), entries.size());
    }

    // Each row once as it is, then scale - 1 times as "the same as above": all zeros.
    std::vector<std::uint8_t> row(1 + rowBytes);
    const std::vector<std::uint8_t> same = [&] {
        std::vector<std::uint8_t> bytes(1 + rowBytes, 0);
        bytes[0] = FilterUp;
        return bytes;
    }();
    ImageData data(out, scale > 1);
    const int perByte = indexed ? 8 / bits : 1;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels.row(static_cast<int>(y));
        std::fill(row.begin(), row.end(), 0);
        row[0] = indexed ? FilterNone : FilterSub;
        std::uint8_t* bytes = row.data() + 1;
        for (std::size_t x = 0, at = 0; x < width; ++x) {
            if (indexed) {
                const std::uint8_t value = index.find(in[x])->second;
                for (int copy = 0; copy < scale; ++copy, ++at)
                    bytes[at / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(
                        value << (8 - bits * (1 + static_cast<int>(at % perByte))));
            } else {
                // Each channel less the one of the pixel on the left: a block's copies are 0.
                const std::uint32_t left = x == 0 ? 0xFF000000u : in[x - 1];
                for (int copy = 0; copy < scale; ++copy, bytes += 3) {
                    const std::uint32_t before = copy == 0 ? left : in[x];
                    for (int c = 0; c < 3; ++c) {
                        const int shift = 16 - 8 * c;
                        bytes[c] = static_cast<std::uint8_t>((in[x] >> shift) - (before >> shift));
                    }
                }
            }
        }
        data.add(row.data(), row.size());
        for (int copy = 1; copy < scale; ++copy)
            data.add(same.data(), same.size());
    }
    data.finish();
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace logowerk::cli
