#pragma once
// A picture or a logo made for the slot of a BIOS image: what the workflow asks the picture side,
// which converts and packs, and what it gets back. The Qt side runs the import dialog with the
// image as its target and the search that makes a picture fit; tests use a scripted fake.

#include "bios/bios_modules.h"
#include "bios/slot_kind.h"
#include "import/conversion_budget.h"
#include "workflow/picture_import.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

enum class Language;

// The slot a picture is made for: the image it belongs to (for the dialog's texts), the slot,
// its module as readSlots judges it (none: the slot is empty) and the room of its stream.
struct SlotTarget {
    std::string image;
    bios::SlotKind kind = bios::SlotKind::Logo;
    std::optional<bios::BiosModule> module;
    std::size_t room = 0;
};

// A file made for a slot: an EPA logo or an AWBM picture whose packed stream fits the slot's
// room, and what was given up to make it fit (none when nothing was).
struct MadeForSlot {
    std::vector<std::uint8_t> file;
    std::optional<Simplification> simplification;
};

// How making a file for a slot ended: made, the picture refused (it could not be read, no
// dialog was shown), too large (OK, but nothing the search tried fits: the smallest packed
// size it reached), or none of them (Cancel).
struct SlotPictureOutcome {
    std::optional<MadeForSlot> made;
    std::optional<PictureRefusal> refusal;
    std::optional<std::size_t> smallest;
};

class PictureForSlotPort {
  public:
    virtual ~PictureForSlotPort() = default;
    // Reads the picture in bytes and, when it can be used, shows the import dialog with the slot
    // as its target (its choices start as what the slot holds; its preview as that board shows
    // it, with a line on the room); OK makes the file, simplified to fit when it must be.
    virtual SlotPictureOutcome importPictureForSlot(std::span<const std::uint8_t> bytes,
                                                    Language language,
                                                    const SlotTarget& target) = 0;
    // A copy of logo (an EPA file or an AWBM picture, as the document holds it) simplified
    // until its stream packs into room, for the slot of kind; made is empty and smallest set
    // when nothing the search tried fits.
    virtual SlotPictureOutcome fitLogoCopy(std::span<const std::uint8_t> logo, bios::SlotKind kind,
                                           std::size_t room) = 0;
};

} // namespace logowerk
