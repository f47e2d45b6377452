/*
 * Proves an -lh5- stream by unpacking it again through unpackStream and comparing the result with
 * the input, so that packLh5Verified hands out only streams that passed.
 */
#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "bios/module_decode.h"

#include <algorithm>

namespace logowerk::bios {

bool lh5StreamUnpacksTo(std::span<const std::uint8_t> stream,
                        std::span<const std::uint8_t> original) {
    const auto unpacked = unpackStream("-lh5-", stream, original.size(), true);
    // The length is compared first because std::equal reads as many unpacked bytes as original
    // has.
    return unpacked && unpacked->length == original.size() &&
           std::equal(original.begin(), original.end(), unpacked->bytes.begin()) &&
           unpacked->crc == crc16(0, original);
}

std::optional<std::vector<std::uint8_t>> packLh5Verified(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> stream = packLh5(data);
    if (!lh5StreamUnpacksTo(stream, data))
        return std::nullopt;
    return stream;
}

} // namespace logowerk::bios
