#include "bios/module_decode.h"

#include "bios/crc16.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <lha_input_stream.h>
#include <lha_reader.h>
#include <memory>

namespace logowerk::bios {
namespace {

// The module's bytes as an input stream for liblhasa, ending where the module ends.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

int readMemory(void* handle, void* buffer, std::size_t length) {
    auto& stream = *static_cast<MemoryStream*>(handle);
    const std::size_t count = std::min(length, stream.bytes.size() - stream.position);
    if (count > 0)
        std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += count;
    return static_cast<int>(count);
}

int skipMemory(void* handle, std::size_t length) {
    auto& stream = *static_cast<MemoryStream*>(handle);
    if (length > stream.bytes.size() - stream.position)
        return 0;
    stream.position += length;
    return 1;
}

void closeMemory(void*) {}

const LHAInputStreamType MemoryStreamType{readMemory, skipMemory, closeMemory};

struct StreamFree {
    void operator()(LHAInputStream* stream) const { lha_input_stream_free(stream); }
};
struct ReaderFree {
    void operator()(LHAReader* reader) const { lha_reader_free(reader); }
};

// liblhasa parses the header again; it must read it as this tool did.
bool agrees(const LHAFileHeader& parsed, const LhaHeader& header) {
    return header.method == parsed.compress_method &&
           parsed.compressed_length == header.packedSize && parsed.length == header.unpackedSize &&
           parsed.crc == header.crc;
}

} // namespace

DecodedModule decodeModule(std::span<const std::uint8_t> image, const LhaHeader& header,
                           bool keepBytes) {
    DecodedModule result;
    if (header.truncated || header.endOffset > image.size()) {
        result.condition = ModuleCondition::Truncated;
        return result;
    }
    MemoryStream memory{image.subspan(header.offset, header.endOffset - header.offset)};
    // Declared before the reader, so that the reader is freed first.
    std::unique_ptr<LHAInputStream, StreamFree> stream(
        lha_input_stream_new(&MemoryStreamType, &memory));
    if (!stream)
        return result;
    std::unique_ptr<LHAReader, ReaderFree> reader(lha_reader_new(stream.get()));
    if (!reader)
        return result;
    const LHAFileHeader* parsed = lha_reader_next_file(reader.get());
    if (parsed == nullptr || !agrees(*parsed, header))
        return result;

    // On the stack: a large zeroed buffer per module would cost more than unpacking a small one.
    std::array<std::uint8_t, 4096> chunk;
    std::vector<std::uint8_t> bytes;
    if (keepBytes)
        bytes.reserve(header.unpackedSize);
    std::size_t total = 0;
    std::uint16_t crc = 0;
    for (;;) {
        const std::size_t count = lha_reader_read(reader.get(), chunk.data(), chunk.size());
        if (count == 0)
            break;
        total += count;
        if (total > header.unpackedSize)
            break;
        const std::span<const std::uint8_t> got(chunk.data(), count);
        crc = crc16(crc, got);
        if (keepBytes)
            bytes.insert(bytes.end(), got.begin(), got.end());
    }
    if (total != header.unpackedSize)
        result.condition = ModuleCondition::WrongLength;
    else if (crc != header.crc)
        result.condition = ModuleCondition::CrcMismatch;
    else {
        result.condition = ModuleCondition::Intact;
        result.bytes = std::move(bytes);
    }
    return result;
}

} // namespace logowerk::bios
