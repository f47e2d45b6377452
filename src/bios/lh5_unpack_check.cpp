#include "bios/crc16.h"
#include "bios/lh5_packer.h"

#include <algorithm>
#include <cstring>
#include <lha_decoder.h>
#include <memory>

namespace logowerk::bios {
namespace {

struct StreamBytes {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t readStream(void* buffer, std::size_t length, void* handle) {
    auto& stream = *static_cast<StreamBytes*>(handle);
    const std::size_t count = std::min(length, stream.bytes.size() - stream.position);
    if (count > 0)
        std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += count;
    return count;
}

struct DecoderFree {
    void operator()(LHADecoder* decoder) const { lha_decoder_free(decoder); }
};

} // namespace

bool lh5StreamUnpacksTo(std::span<const std::uint8_t> stream,
                        std::span<const std::uint8_t> original) {
    char method[] = "-lh5-";
    LHADecoderType* type = lha_decoder_for_name(method);
    if (type == nullptr)
        return false;
    StreamBytes input{stream};
    // Asking for one byte more than original shows a stream that holds more than it.
    std::unique_ptr<LHADecoder, DecoderFree> decoder(
        lha_decoder_new(type, readStream, &input, original.size() + 1));
    if (!decoder)
        return false;
    std::vector<std::uint8_t> unpacked(original.size() + 1);
    std::size_t total = 0;
    while (total < unpacked.size()) {
        const std::size_t count =
            lha_decoder_read(decoder.get(), unpacked.data() + total, unpacked.size() - total);
        if (count == 0)
            break;
        total += count;
    }
    return total == original.size() && lha_decoder_get_length(decoder.get()) == original.size() &&
           std::equal(original.begin(), original.end(), unpacked.begin()) &&
           lha_decoder_get_crc(decoder.get()) == crc16(0, original);
}

std::optional<std::vector<std::uint8_t>> packLh5Verified(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> stream = packLh5(data);
    if (!lh5StreamUnpacksTo(stream, data))
        return std::nullopt;
    return stream;
}

} // namespace logowerk::bios
