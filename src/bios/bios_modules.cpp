#include "bios/bios_modules.h"

#include "bios/module_scan.h"

namespace logowerk::bios {
namespace {

bool hasLogoLength(std::uint32_t length) {
    return variantForEpaSize(length).has_value();
}

bool beginsWithAwbm(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'A' && bytes[1] == 'W' && bytes[2] == 'B' &&
           bytes[3] == 'M';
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
    std::size_t spent = 0;
    std::size_t at = 0;
    while (auto header = findHeader(image, at)) {
        BiosModule module;
        module.header = std::move(*header);
        module.type = moduleType(image, module.header);
        const bool candidate = hasLogoLength(module.header.unpackedSize);
        // A picture is unpacked within the budget like any other module, so that an image of
        // many large ones cannot cost more than it.
        const bool picture =
            isPictureSlot(module.type) && module.header.unpackedSize <= MaxPictureModuleSize;
        if (!candidate && !module.header.truncated &&
            module.header.unpackedSize > unpackedBudget - spent) {
            module.condition = ModuleCondition::NotChecked;
        } else {
            if (!candidate && !module.header.truncated)
                spent += module.header.unpackedSize;
            const auto decoded = decodeModule(image, module.header, candidate || picture);
            module.condition = decoded.condition;
            if (decoded.condition == ModuleCondition::Intact) {
                module.logo = epaLogoVariant(decoded.bytes);
                module.awbm = picture && beginsWithAwbm(decoded.bytes);
            }
        }
        // Past a sound module; after a damaged one or one that runs past the image, at the next
        // byte, so that a module inside its claimed length or after it is still found.
        at = isDamaged(module.condition) ? module.header.offset + 1 : module.header.endOffset;
        modules.push_back(std::move(module));
    }
    return modules;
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
