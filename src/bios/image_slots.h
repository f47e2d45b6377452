#pragma once
// The slots of an image that a picture can go into: the logo slot (0x40020000) and the
// full-screen slot (0x40000000), what each holds and how many packed bytes it has room for.

#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/slot_kind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace logowerk::bios {

// Where a slot's module is in a layout.
struct SlotPlace {
    const ChainModule* module = nullptr; // in the chain at 0; nullptr when there is none
    LayoutProblem problem;               // SlotTwice or SlotInSecondChain; None otherwise
};

// The module of type in layout: the one in the chain at 0, or none; a problem when the type
// occurs twice or in the chain at 0x20000, which is never rewritten.
[[nodiscard]] SlotPlace findSlot(const BiosLayout& layout, std::uint32_t type);

// The module of the slot as a board finds it, among candidates (modules readModules found in
// the image whose layout is layout, all or some of them): where the layout was read and the
// slot has a sound place in it (findSlot), the candidate that is the chain's module of the
// slot, or none; where the layout was not read (nullopt) or the slot is twice or in the chain
// at 0x20000, the first candidate of the slot's type. nullptr when there is none.
[[nodiscard]] const BiosModule* boardSlotModule(const std::optional<BiosLayout>& layout,
                                                std::span<const BiosModule* const> candidates,
                                                SlotKind kind);

// The most bytes a packed stream may take in the module at slot (nullptr: a new module with a
// header of newHeaderSize bytes after the chain's last one) so that the chain, with the modules
// after the slot moved, still ends with one 0xFF before its limit; 0 when no stream fits.
[[nodiscard]] std::size_t slotRoom(const BiosLayout& layout, const ChainModule* slot,
                                   std::size_t newHeaderSize);

// Whether a 00 follows module; the last module of some chains has none.
[[nodiscard]] bool hasZeroAfter(const ChainModule& module);

// The bytes of the level-1 header a new module named name gets.
[[nodiscard]] std::size_t newHeaderSize(std::string_view name);

// One slot of an image as the window and the command line show it.
struct SlotInfo {
    SlotKind kind = SlotKind::Logo;
    // The slot's module in the chain at 0, unpacked and judged as extract judges modules;
    // none when the chain has none.
    std::optional<BiosModule> module;
    // Whether insert can put a module into the slot: in place of its module, or for the logo
    // slot also as a new module. False for a full-screen slot the image lacks (a board shows
    // no full-screen picture that was added) and when problem says why.
    bool canTake = false;
    LayoutProblem problem; // SlotTwice or SlotInSecondChain
    std::size_t room = 0;  // when canTake: the most bytes its packed stream may take
};

struct ImageSlots {
    LayoutReading reading;         // the layout, or why it is not one insert can change
    std::array<SlotInfo, 2> slots; // in the order of SlotKinds; all false when no layout
    [[nodiscard]] const SlotInfo& slot(SlotKind kind) const {
        return slots[kind == SlotKind::Logo ? 0 : 1];
    }
};

// The layout of image and its two slots. Unpacks each slot's module once; never throws on any
// bytes.
[[nodiscard]] ImageSlots readSlots(std::span<const std::uint8_t> image);

} // namespace logowerk::bios
