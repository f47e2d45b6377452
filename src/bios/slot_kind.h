#pragma once
// The two slots of an image that a picture can go into, the logo slot (0x40020000) and the
// full-screen slot (0x40000000), apart from the rest of image_slots.h, whose ImageSlots::slots
// a toolkit's keyword macros would not let a window's code include.

#include "bios/bios_layout.h"

#include <array>
#include <cstdint>
#include <optional>

namespace logowerk::bios {

enum class SlotKind { Logo, FullScreen };

inline constexpr std::array<SlotKind, 2> SlotKinds{SlotKind::Logo, SlotKind::FullScreen};

// The time-stamp field of the slot's module.
[[nodiscard]] constexpr std::uint32_t slotType(SlotKind kind) {
    return kind == SlotKind::Logo ? LogoSlotType : FullScreenType;
}

// The slot whose modules have type; nullopt for any other type.
[[nodiscard]] std::optional<SlotKind> slotKindOf(std::uint32_t type);

} // namespace logowerk::bios
