#include "bios/image_slots.h"

namespace logowerk::bios {
namespace {

// A level-1 header without extended headers: the fixed 22 bytes, the name, the CRC-16, the
// system byte and the size of the (absent) first extended header.
constexpr std::size_t FixedHeaderSize = 22 + 2 + 1 + 2;
// The name a new logo module gets; an AWBM picture's, "AwardBmp.bmp", is as long.
constexpr std::string_view NewLogoName = "AWARDEPA.BIN";

LayoutProblem slotProblem(LayoutFault fault, const ChainModule& module, std::size_t at,
                          std::uint32_t type) {
    LayoutProblem problem;
    problem.fault = fault;
    problem.at = at;
    problem.module = {module.header.storedName, module.header.offset};
    problem.slotType = type;
    return problem;
}

} // namespace

std::optional<SlotKind> slotKindOf(std::uint32_t type) {
    for (const SlotKind kind : SlotKinds)
        if (slotType(kind) == type)
            return kind;
    return std::nullopt;
}

SlotPlace findSlot(const BiosLayout& layout, std::uint32_t type) {
    SlotPlace place;
    for (const auto& module : layout.logoChain.modules) {
        if (module.type != type)
            continue;
        if (place.module) {
            place.problem =
                slotProblem(LayoutFault::SlotTwice, *place.module, module.header.offset, type);
            place.module = nullptr;
            return place;
        }
        place.module = &module;
    }
    if (layout.systemChain) {
        for (const auto& module : layout.systemChain->modules) {
            if (module.type != type)
                continue;
            const LayoutFault fault =
                place.module ? LayoutFault::SlotTwice : LayoutFault::SlotInSecondChain;
            place.problem = slotProblem(fault, place.module ? *place.module : module,
                                        module.header.offset, type);
            place.module = nullptr;
            return place;
        }
    }
    return place;
}

const BiosModule* boardSlotModule(const std::optional<BiosLayout>& layout,
                                  std::span<const BiosModule* const> candidates, SlotKind kind) {
    const std::uint32_t type = slotType(kind);
    const SlotPlace place = layout ? findSlot(*layout, type) : SlotPlace{};
    // Where the chain is read, only its module counts: the board finds no other.
    const bool byChain = layout && place.problem.fault == LayoutFault::None;
    for (const BiosModule* module : candidates) {
        const bool inChain = place.module && module->header.offset == place.module->header.offset;
        if (module->type == type && (!byChain || inChain))
            return module;
    }
    return nullptr;
}

bool hasZeroAfter(const ChainModule& module) {
    return module.end > module.header.endOffset;
}

std::size_t newHeaderSize(std::string_view name) {
    return FixedHeaderSize + name.size();
}

std::size_t slotRoom(const BiosLayout& layout, const ChainModule* slot, std::size_t headerSize) {
    const ModuleChain& chain = layout.logoChain;
    // What stays of the chain without the slot's module, and what a module needs besides its
    // stream: its header, its 00 and the one 0xFF that ends the chain.
    const std::size_t kept = chain.end - chain.start - (slot ? slot->end - slot->header.offset : 0);
    const std::size_t header = slot ? slot->header.dataOffset - slot->header.offset : headerSize;
    // A new module brings one 00; one in place of a module keeps that module's, if any.
    const std::size_t zero = !slot || hasZeroAfter(*slot) ? 1 : 0;
    const std::size_t needed = chain.start + kept + header + zero + 1;
    return chain.limit > needed ? chain.limit - needed : 0;
}

ImageSlots readSlots(std::span<const std::uint8_t> image) {
    ImageSlots found;
    found.reading = examineLayout(image);
    for (std::size_t i = 0; i < SlotKinds.size(); ++i) {
        SlotInfo& info = found.slots[i];
        info.kind = SlotKinds[i];
        if (!found.reading.layout)
            continue;
        const BiosLayout& layout = *found.reading.layout;
        const SlotPlace place = findSlot(layout, slotType(info.kind));
        info.problem = place.problem;
        if (place.problem.fault != LayoutFault::None)
            continue;
        if (place.module)
            info.module = judgeModule(image, place.module->header);
        // A board shows no full-screen picture that was added: only the logo slot is made.
        info.canTake = place.module || info.kind == SlotKind::Logo;
        if (info.canTake)
            info.room = slotRoom(layout, place.module, newHeaderSize(NewLogoName));
    }
    return found;
}

} // namespace logowerk::bios
