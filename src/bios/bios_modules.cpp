#include "bios/bios_modules.h"

#include "bios/module_scan.h"

#include <algorithm>
#include <unordered_map>

namespace logowerk::bios {
namespace {

bool hasLogoLength(std::uint32_t length) {
    return variantForEpaSize(length).has_value();
}

bool beginsWithAwbm(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'A' && bytes[1] == 'W' && bytes[2] == 'B' &&
           bytes[3] == 'M';
}

// Unpacked bytes of distinct logo-sized modules checked at most: some ten thousand logos, far
// more than any BIOS holds, so that a crafted image of as many as fit stays quick.
constexpr std::size_t LogoBudget = 32U * 1024U * 1024U;

// What the scan may read of packed data, and what its other modules may unpack to, for an
// image of size bytes. A real image reads each module's data twice (to compare, to unpack).
std::size_t packedBudget(std::size_t size) {
    return 4 * size + 1024U * 1024U;
}
std::size_t unpackedBound(std::size_t size, std::size_t unpackedBudget) {
    return std::min(unpackedBudget, 32U * 1024U * 1024U + 16 * size);
}

std::span<const std::uint8_t> dataOf(std::span<const std::uint8_t> image, const LhaHeader& h) {
    return image.subspan(h.dataOffset, h.endOffset - h.dataOffset);
}

// What decides how a module reads: its type, method, sizes, CRC and packed data (FNV-1a).
std::uint64_t dataKey(std::span<const std::uint8_t> image, const BiosModule& m) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto mix = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3ULL; };
    const auto mix32 = [&mix](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<std::uint8_t>(value >> shift));
    };
    for (const char c : m.header.method)
        mix(static_cast<std::uint8_t>(c));
    mix32(m.type);
    mix32(m.header.unpackedSize);
    mix32(m.header.crc);
    for (const std::uint8_t byte : dataOf(image, m.header))
        mix(byte);
    return hash;
}

bool sameData(std::span<const std::uint8_t> image, const BiosModule& a, const BiosModule& b) {
    const auto first = dataOf(image, a.header);
    const auto second = dataOf(image, b.header);
    return a.type == b.type && a.header.method == b.header.method &&
           a.header.unpackedSize == b.header.unpackedSize && a.header.crc == b.header.crc &&
           std::equal(first.begin(), first.end(), second.begin(), second.end());
}

PictureShape shapeOf(std::span<const std::uint8_t> bytes) {
    const auto read = awbm::readAwbm(bytes);
    PictureShape shape;
    if (read.picture) {
        shape.width = read.picture->width;
        shape.height = read.picture->height;
        shape.depth = read.picture->depth;
    } else {
        shape.fault = read.fault;
    }
    return shape;
}

// Whether a module's bytes are worth keeping to look at: a logo's length, or a picture slot's
// module of a picture's size.
bool isCandidate(const BiosModule& module) {
    return hasLogoLength(module.header.unpackedSize) ||
           (isPictureSlot(module.type) && module.header.unpackedSize <= MaxPictureModuleSize);
}

// Unpacks module's data and judges what it holds.
void judge(std::span<const std::uint8_t> image, BiosModule& module) {
    const bool picture =
        isPictureSlot(module.type) && module.header.unpackedSize <= MaxPictureModuleSize;
    const auto decoded = decodeModule(image, module.header, isCandidate(module));
    module.condition = decoded.condition;
    if (decoded.condition != ModuleCondition::Intact)
        return;
    module.logo = epaLogoVariant(decoded.bytes);
    module.awbm = picture && beginsWithAwbm(decoded.bytes);
    if (module.awbm)
        module.picture = shapeOf(decoded.bytes);
}

} // namespace

bool isPictureSlot(std::uint32_t type) {
    return type == LogoSlotType || type == FullScreenType;
}

std::optional<LogoVariant> epaLogoVariant(std::span<const std::uint8_t> bytes) {
    // Every EPA file of this format starts with its column count; a module of the same length
    // without it is some other data.
    const auto variant = variantForEpaSize(bytes.size());
    if (!variant || bytes[0] != CellsAcross)
        return std::nullopt;
    return variant;
}

bool layoutMatchesSize(std::span<const std::uint8_t> epa) {
    const auto variant = variantForEpaSize(epa.size());
    return variant && epa[0] == CellsAcross && epa[1] == cellGrid(*variant).cellsDown;
}

std::vector<BiosModule> readModules(std::span<const std::uint8_t> image,
                                    std::size_t unpackedBudget) {
    std::vector<BiosModule> modules;
    const std::size_t unpackedLimit = unpackedBound(image.size(), unpackedBudget);
    std::size_t packedLeft = packedBudget(image.size());
    std::size_t spent = 0;
    std::size_t logoSpent = 0;
    // Modules with the same data unpack alike: each such group is unpacked once, so that an
    // image of copies costs little however many there are.
    std::unordered_map<std::uint64_t, std::size_t> unpacked;
    std::size_t at = 0;
    while (auto header = findHeader(image, at)) {
        BiosModule module;
        module.header = std::move(*header);
        module.type = moduleType(image, module.header);
        const LhaHeader& h = module.header;
        const bool logoLength = hasLogoLength(h.unpackedSize);
        const std::size_t packed = h.truncated ? 0 : h.endOffset - h.dataOffset;
        // The data is read twice: to find a copy seen before, then to compare with it or to
        // unpack it.
        const bool withinBudget =
            packed * 2 <= packedLeft && (logoLength ? h.unpackedSize <= LogoBudget - logoSpent
                                                    : h.unpackedSize <= unpackedLimit - spent);
        if (h.truncated) {
            module.condition = ModuleCondition::Truncated;
        } else if (!withinBudget) {
            module.condition = ModuleCondition::NotChecked;
        } else {
            packedLeft -= 2 * packed;
            const std::uint64_t key = dataKey(image, module);
            const auto same = unpacked.find(key);
            if (same != unpacked.end() && sameData(image, modules[same->second], module)) {
                module.condition = modules[same->second].condition;
                module.logo = modules[same->second].logo;
                module.awbm = modules[same->second].awbm;
                module.picture = modules[same->second].picture;
            } else {
                (logoLength ? logoSpent : spent) += h.unpackedSize;
                judge(image, module);
                unpacked.emplace(key, modules.size());
            }
        }
        // Past a sound module; after a damaged one or one that runs past the image, at the next
        // byte, so that a module inside its claimed length or after it is still found.
        at = isDamaged(module.condition) ? h.offset + 1 : h.endOffset;
        modules.push_back(std::move(module));
    }
    return modules;
}

BiosModule judgeModule(std::span<const std::uint8_t> image, const LhaHeader& header) {
    BiosModule module;
    module.header = header;
    module.type = moduleType(image, header);
    if (header.truncated)
        module.condition = ModuleCondition::Truncated;
    else
        judge(image, module);
    return module;
}

std::vector<std::uint8_t> unpackLogo(std::span<const std::uint8_t> image,
                                     const BiosModule& module) {
    auto decoded = decodeModule(image, module.header, true);
    const bool logo =
        module.awbm ? beginsWithAwbm(decoded.bytes) : epaLogoVariant(decoded.bytes).has_value();
    if (decoded.condition != ModuleCondition::Intact || !logo)
        return {};
    return std::move(decoded.bytes);
}

std::vector<const BiosModule*> logoModules(const std::vector<BiosModule>& modules) {
    std::vector<const BiosModule*> logos;
    for (const auto& module : modules) {
        if (module.logo || module.awbm)
            logos.push_back(&module);
    }
    return logos;
}

bool isDamaged(ModuleCondition condition) {
    return condition != ModuleCondition::Intact && condition != ModuleCondition::NotChecked;
}

std::string conditionText(ModuleCondition condition) {
    switch (condition) {
    case ModuleCondition::Intact:
        return {};
    case ModuleCondition::CrcMismatch:
        return "CRC error";
    case ModuleCondition::WrongLength:
        return "unpacks to the wrong length";
    case ModuleCondition::Truncated:
        return "truncated";
    case ModuleCondition::Unreadable:
        return "header not readable";
    case ModuleCondition::NotChecked:
        return "not checked";
    }
    return {};
}

} // namespace logowerk::bios
