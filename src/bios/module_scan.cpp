#include "bios/module_scan.h"

namespace logowerk::bios {

std::vector<LhaHeader> scanModules(std::span<const std::uint8_t> image) {
    std::vector<LhaHeader> found;
    std::size_t at = 0;
    while (at + 7 <= image.size()) {
        // Cheap test for "-l?x-" before the full check.
        if (image[at + 2] != '-' || image[at + 3] != 'l' || image[at + 6] != '-') {
            ++at;
            continue;
        }
        auto header = parseLhaHeader(image, at);
        if (!header) {
            ++at;
            continue;
        }
        found.push_back(*header);
        if (header->truncated)
            break;
        at = header->endOffset;
    }
    return found;
}

} // namespace logowerk::bios
