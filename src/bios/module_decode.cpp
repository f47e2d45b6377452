#include "bios/module_decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <lha_decoder.h>
#include <memory>

namespace logowerk::bios {
namespace {

// The module's packed data as liblhasa's decoder reads it.
struct PackedBytes {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t readPacked(void* buffer, std::size_t length, void* handle) {
    auto& packed = *static_cast<PackedBytes*>(handle);
    const std::size_t count = std::min(length, packed.bytes.size() - packed.position);
    if (count > 0)
        std::memcpy(buffer, packed.bytes.data() + packed.position, count);
    packed.position += count;
    return count;
}

struct DecoderFree {
    void operator()(LHADecoder* decoder) const { lha_decoder_free(decoder); }
};

} // namespace

DecodedModule decodeModule(std::span<const std::uint8_t> image, const LhaHeader& header,
                           bool keepBytes) {
    DecodedModule result;
    if (header.truncated || header.endOffset > image.size())
        return {ModuleCondition::Truncated, {}};
    std::array<char, 6> method{};
    std::copy_n(header.method.begin(), std::min<std::size_t>(header.method.size(), 5),
                method.begin());
    LHADecoderType* type = lha_decoder_for_name(method.data());
    if (type == nullptr)
        return result;
    PackedBytes packed{image.subspan(header.dataOffset, header.endOffset - header.dataOffset)};
    // The header was parsed here already; the decoder only unpacks the data and keeps its CRC.
    // Asking for one byte more than the header says shows data that holds more.
    std::unique_ptr<LHADecoder, DecoderFree> decoder(
        lha_decoder_new(type, readPacked, &packed, std::size_t{header.unpackedSize} + 1));
    if (!decoder)
        return result;

    std::vector<std::uint8_t> bytes;
    if (keepBytes)
        bytes.resize(std::size_t{header.unpackedSize} + 1);
    // On the stack: a large zeroed buffer per module would cost more than unpacking a small one.
    std::array<std::uint8_t, 4096> chunk;
    std::size_t total = 0;
    for (;;) {
        std::uint8_t* into = keepBytes ? bytes.data() + total : chunk.data();
        const std::size_t room = keepBytes ? bytes.size() - total : chunk.size();
        if (room == 0)
            break;
        const std::size_t count = lha_decoder_read(decoder.get(), into, room);
        if (count == 0)
            break;
        total += count;
        if (total > header.unpackedSize)
            break;
    }
    if (total != header.unpackedSize)
        result.condition = ModuleCondition::WrongLength;
    else if (lha_decoder_get_crc(decoder.get()) != header.crc)
        result.condition = ModuleCondition::CrcMismatch;
    else {
        result.condition = ModuleCondition::Intact;
        bytes.resize(total);
        result.bytes = std::move(bytes);
    }
    return result;
}

} // namespace logowerk::bios
