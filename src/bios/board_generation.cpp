#include "bios/board_generation.h"

#include "bios/bios_layout.h"
#include "bios/module_decode.h"
#include "bios/module_scan.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace logowerk::bios {
namespace {

struct NamedGeneration {
    std::string_view text;
    BoardGeneration generation;
};

// "v6.0" is a prefix of "v6.00PG", so the Medallion text names its family too.
constexpr std::array<NamedGeneration, 3> GenerationTexts{{
    {"Award Modular BIOS v4.51PG", BoardGeneration::Award451PG},
    {"Award Modular BIOS v6.00PG", BoardGeneration::Award600PG},
    {"Award Medallion BIOS v6.0", BoardGeneration::Award60},
}};

// System BIOS headers unpacked at most before giving up: real images have one, and a crafted
// image of many damaged ones must not unpack each.
constexpr int MaxSystemBiosTries = 4;

} // namespace

std::optional<BoardGeneration> generationNamedIn(std::span<const std::uint8_t> systemBios) {
    std::optional<BoardGeneration> found;
    auto firstAt = systemBios.end();
    for (const NamedGeneration& named : GenerationTexts) {
        const auto at = std::search(systemBios.begin(), firstAt, named.text.begin(),
                                    named.text.end(), [](std::uint8_t byte, char c) {
                                        return byte == static_cast<std::uint8_t>(c);
                                    });
        if (at != firstAt) {
            firstAt = at;
            found = named.generation;
        }
    }
    return found;
}

std::optional<BoardGeneration> imageGeneration(std::span<const std::uint8_t> image) {
    int tries = 0;
    for (std::size_t from = 0; from < image.size() && tries < MaxSystemBiosTries;) {
        const auto header = findHeader(image, from);
        if (!header)
            return std::nullopt;
        if (!header->truncated && moduleType(image, *header) == SystemBiosType) {
            ++tries;
            const DecodedModule module = decodeModule(image, *header, true);
            if (module.condition == ModuleCondition::Intact)
                return generationNamedIn(module.bytes);
        }
        from = header->offset + 1;
    }
    return std::nullopt;
}

} // namespace logowerk::bios
