/*
 * Unpacks LHA data held in memory through liblhasa and judges the outcome against a module header.
 * decodeModule cuts the module's packed bytes out of the image and passes them to unpackStream,
 * whose decoder pulls its input through readPacked. The length and CRC that come back decide the
 * ModuleCondition.
 */
#include "bios/module_decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <lha_decoder.h>
#include <memory>

namespace logowerk::bios {
namespace {

// A packed stream as liblhasa's decoder reads it.
struct PackedBytes {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Copies what is left, up to length. position never passes the end, so the subtraction cannot
// wrap; a return of 0 tells the decoder that the input is over.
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

std::optional<UnpackedStream> unpackStream(std::string_view method,
                                           std::span<const std::uint8_t> packed,
                                           std::size_t expected, bool keepBytes) {
    // Six zeroed chars with at most five overwritten keep the name null-terminated for liblhasa.
    std::array<char, 6> name{};
    std::copy_n(method.begin(), std::min<std::size_t>(method.size(), 5), name.begin());
    LHADecoderType* type = lha_decoder_for_name(name.data());
    if (type == nullptr)
        return std::nullopt;
    // Declared before the decoder, which keeps its address and so has to be destroyed first.
    PackedBytes input{packed};
    std::unique_ptr<LHADecoder, DecoderFree> decoder(
        lha_decoder_new(type, readPacked, &input, expected + 1));
    if (!decoder)
        return std::nullopt;

    UnpackedStream result;
    // With expected 100 the buffer holds 101 bytes: a matching stream stops at 100, a longer one
    // fills the spare byte and gives length 101.
    if (keepBytes)
        result.bytes.resize(expected + 1);
    // On the stack: a large zeroed buffer per module would cost more than unpacking a small one.
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        std::uint8_t* into = keepBytes ? result.bytes.data() + result.length : chunk.data();
        const std::size_t room = keepBytes ? result.bytes.size() - result.length : chunk.size();
        if (room == 0)
            break;
        const std::size_t count = lha_decoder_read(decoder.get(), into, room);
        if (count == 0)
            break;
        result.length += count;
        if (result.length > expected)
            break;
    }
    // Cuts off the unused tail; without keepBytes the vector is empty and stays so.
    result.bytes.resize(std::min(result.bytes.size(), result.length));
    result.crc = lha_decoder_get_crc(decoder.get());
    return result;
}

DecodedModule decodeModule(std::span<const std::uint8_t> image, const LhaHeader& header,
                           bool keepBytes) {
    // An endOffset inside the image keeps the subspan below in bounds.
    if (header.truncated || header.endOffset > image.size())
        return {ModuleCondition::Truncated, {}};
    // The header was parsed here already; the decoder only unpacks the data and keeps its CRC.
    auto unpacked = unpackStream(
        header.method, image.subspan(header.dataOffset, header.endOffset - header.dataOffset),
        header.unpackedSize, keepBytes);
    if (!unpacked)
        return {ModuleCondition::Unreadable, {}};
    if (unpacked->length != header.unpackedSize)
        return {ModuleCondition::WrongLength, {}};
    if (unpacked->crc != header.crc)
        return {ModuleCondition::CrcMismatch, {}};
    return {ModuleCondition::Intact, std::move(unpacked->bytes)};
}

} // namespace logowerk::bios
