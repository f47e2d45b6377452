#include "bios/module_scan.h"

namespace logowerk::bios {

std::optional<LhaHeader> findHeader(std::span<const std::uint8_t> image, std::size_t from) {
    for (std::size_t at = from; at + 7 <= image.size(); ++at) {
        // Cheap test for "-l?x-" before the full check.
        if (image[at + 2] != '-' || image[at + 3] != 'l' || image[at + 6] != '-')
            continue;
        if (auto header = parseLhaHeader(image, at))
            return header;
    }
    return std::nullopt;
}

} // namespace logowerk::bios
