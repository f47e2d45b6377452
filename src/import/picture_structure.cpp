#include "import/picture_structure.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace logowerk {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t bigEndian16(Bytes b, std::size_t at) {
    return std::uint32_t{b[at]} << 8 | b[at + 1];
}
std::uint32_t bigEndian32(Bytes b, std::size_t at) {
    return bigEndian16(b, at) << 16 | bigEndian16(b, at + 2);
}
std::uint32_t littleEndian16(Bytes b, std::size_t at) {
    return std::uint32_t{b[at + 1]} << 8 | b[at];
}
std::uint32_t littleEndian32(Bytes b, std::size_t at) {
    return littleEndian16(b, at + 2) << 16 | littleEndian16(b, at);
}

// Whether four bytes can be a chunk's type: each an ASCII letter.
bool chunkType(Bytes b, std::size_t at) {
    return std::all_of(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4), [](std::uint8_t c) {
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                       });
}

// Chunks of length, type, data and CRC up to IEND. Where no chunk's type follows, the file
// is damaged rather than cut, whatever length the bytes before it seem to give: the decoder
// says what is wrong.
PictureStructure png(Bytes b) {
    if (b.size() < 8)
        return {.cut = true};
    std::size_t at = 8;
    while (true) {
        if (b.size() - at < 12)
            return {.cut = true};
        if (!chunkType(b, at + 4))
            return {};
        const std::uint64_t length = bigEndian32(b, at);
        const bool end = bigEndian32(b, at + 4) == 0x49454E44u; // "IEND"
        if (length > b.size() - at - 12)
            return {.cut = true};
        if (end)
            return {};
        at += 12 + static_cast<std::size_t>(length);
    }
}

// The frame's components with their share of the blocks, from SOF.
struct JpegFrame {
    struct Component {
        std::uint8_t id = 0;
        long long blocks = 0;
    };
    std::array<Component, 4> components{};
    int count = 0;
};

JpegFrame jpegFrame(Bytes segment) {
    // precision, height (2), width (2), count, then id, sampling, table for each component
    JpegFrame frame;
    if (segment.size() < 6)
        return frame;
    const long long height = bigEndian16(segment, 1);
    const long long width = bigEndian16(segment, 3);
    const int count = std::min<int>(segment[5], 4);
    if (segment.size() < 6 + 3u * static_cast<std::size_t>(count))
        return frame;
    int maxH = 1;
    int maxV = 1;
    for (int c = 0; c < count; ++c) {
        const std::uint8_t sampling = segment[6 + 3 * c + 1];
        maxH = std::max(maxH, sampling >> 4);
        maxV = std::max(maxV, sampling & 15);
    }
    for (int c = 0; c < count; ++c) {
        const std::uint8_t sampling = segment[6 + 3 * c + 1];
        const long long w = (width * std::max(1, sampling >> 4) + maxH - 1) / maxH;
        const long long h = (height * std::max(1, sampling & 15) + maxV - 1) / maxV;
        frame.components[static_cast<std::size_t>(c)] = {segment[6 + 3 * c],
                                                         ((w + 7) / 8) * ((h + 7) / 8)};
    }
    frame.count = count;
    return frame;
}

long long jpegScanBlocks(Bytes header, const JpegFrame& frame) {
    if (header.empty())
        return 0;
    const int count = std::min<int>(header[0], 4);
    long long blocks = 0;
    for (int s = 0; s < count && 1u + 2u * static_cast<unsigned>(s) < header.size(); ++s)
        for (int c = 0; c < frame.count; ++c)
            if (frame.components[static_cast<std::size_t>(c)].id == header[1 + 2 * s])
                blocks += frame.components[static_cast<std::size_t>(c)].blocks;
    return blocks;
}

// Marker segments up to EOI; after each SOS the coded data runs to the next marker that is
// not a stuffed 0xFF or a restart marker.
PictureStructure jpeg(Bytes b) {
    PictureStructure result;
    if (b.size() < 2)
        return {.cut = true};
    JpegFrame frame;
    std::size_t at = 2;
    while (true) {
        // Fill bytes (0xFF repeated) may stand before a marker.
        while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF)
            ++at;
        if (b.size() - at < 2 || b[at] != 0xFF) {
            result.cut = b.size() - at < 2;
            return result;
        }
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xD9) // EOI
            return result;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (b.size() - at < 4) {
            result.cut = true;
            return result;
        }
        const std::size_t length = bigEndian16(b, at + 2);
        if (length < 2 || length > b.size() - at - 2) {
            result.cut = length >= 2;
            return result;
        }
        const Bytes segment = b.subspan(at + 4, length - 2);
        at += 2 + length;
        const bool frameMarker =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameMarker) {
            frame = jpegFrame(segment);
            result.jpegBlocks = 0;
            for (int c = 0; c < frame.count; ++c)
                result.jpegBlocks += frame.components[static_cast<std::size_t>(c)].blocks;
        }
        if (marker != 0xDA) // SOS
            continue;
        ++result.jpegScans;
        result.jpegBlockScans += jpegScanBlocks(segment, frame);
        while (true) {
            const auto next =
                std::find(b.begin() + static_cast<std::ptrdiff_t>(at), b.end(), std::uint8_t{0xFF});
            at = static_cast<std::size_t>(next - b.begin());
            if (b.size() - at < 2) {
                result.cut = true;
                return result;
            }
            const std::uint8_t after = b[at + 1];
            if (after == 0x00 || (after >= 0xD0 && after <= 0xD7) || after == 0xFF) {
                at += after == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
}

// Header, colour table, then extensions up to the end of the first image's data.
PictureStructure gif(Bytes b) {
    if (b.size() < 13)
        return {.cut = true};
    std::size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    const auto skipSubBlocks = [&b](std::size_t& from) {
        while (from < b.size()) {
            const std::size_t length = b[from];
            if (length == 0) {
                ++from;
                return true;
            }
            from += 1 + length;
        }
        return false;
    };
    while (true) {
        if (at >= b.size())
            return {.cut = true};
        const std::uint8_t kind = b[at];
        if (kind == 0x3B) // the trailer, before any image: nothing to be cut
            return {};
        if (kind == 0x21) {
            at += 2;
            if (!skipSubBlocks(at))
                return {.cut = true};
            continue;
        }
        if (kind != 0x2C)
            return {}; // not a block the format knows: the decoder says what it makes of it
        if (b.size() - at < 10)
            return {.cut = true};
        const std::uint8_t flags = b[at + 9];
        at += 10;
        if (flags & 0x80)
            at += 3u << ((flags & 7) + 1);
        ++at; // the LZW code size
        return {.cut = !skipSubBlocks(at)};
    }
}

// The pixels' offset and, uncompressed, rows of whole 32-bit words; compressed, the size the
// header gives them.
PictureStructure bmp(Bytes b) {
    if (b.size() < 26)
        return {.cut = true};
    const std::uint64_t offset = littleEndian32(b, 10);
    const std::uint32_t headerSize = littleEndian32(b, 14);
    std::uint64_t needed = offset;
    if (headerSize == 12) { // the old core header: 16-bit sizes, never compressed
        const std::uint64_t width = littleEndian16(b, 18);
        const std::uint64_t height = littleEndian16(b, 20);
        const std::uint64_t bits = littleEndian16(b, 24);
        needed += (width * bits + 31) / 32 * 4 * height;
    } else {
        if (b.size() < 38)
            return {.cut = true};
        const auto width = static_cast<std::int32_t>(littleEndian32(b, 18));
        const auto height = static_cast<std::int32_t>(littleEndian32(b, 22));
        const std::uint64_t bits = littleEndian16(b, 28);
        const std::uint32_t compression = littleEndian32(b, 30);
        const std::uint64_t imageSize = littleEndian32(b, 34);
        const auto magnitude = [](std::int32_t v) {
            return static_cast<std::uint64_t>(v < 0 ? -static_cast<std::int64_t>(v) : v);
        };
        if (compression == 0 || compression == 3 || compression == 6) // plain or bit fields
            needed += (magnitude(width) * bits + 31) / 32 * 4 * magnitude(height);
        else
            needed += imageSize;
    }
    return {.cut = needed > b.size()};
}

// The directory of images, each with its size and offset.
PictureStructure ico(Bytes b) {
    if (b.size() < 6)
        return {.cut = true};
    const std::size_t count = littleEndian16(b, 4);
    if (b.size() < 6 + 16 * count)
        return {.cut = true};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t size = littleEndian32(b, 6 + 16 * i + 8);
        const std::uint64_t offset = littleEndian32(b, 6 + 16 * i + 12);
        if (offset + size > b.size())
            return {.cut = true};
    }
    return {};
}

} // namespace

PictureStructure examineStructure(Bytes bytes, std::string_view format) {
    if (format == "png")
        return png(bytes);
    if (format == "jpeg" || format == "jpg")
        return jpeg(bytes);
    if (format == "gif")
        return gif(bytes);
    if (format == "bmp")
        return bmp(bytes);
    if (format == "ico" || format == "cur")
        return ico(bytes);
    return {};
}

} // namespace logowerk
