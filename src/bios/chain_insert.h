#pragma once
// Putting a new module into the slot of a BIOS image: the chain rewritten around it, the sums
// kept, every byte outside the chain left as it was.

#include "bios/bios_layout.h"
#include "bios/image_slots.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace logowerk::bios {

// What goes into the image: the module's unpacked bytes and the slot they are for.
struct SlotPayload {
    std::span<const std::uint8_t> bytes;       // one byte or more
    std::uint32_t type = LogoSlotType;         // the slot's time-stamp field
    std::string_view newName = "AWARDEPA.BIN"; // the name when the image has no such slot yet
};

enum class InsertFailure {
    None,
    NotChangeable, // not an image whose chain this tool can change; problem says why
    NoSlot,        // the image has no module of the full-screen slot, and none is added
    DoesNotFit,    // the packed stream is longer than the slot's room; see bytesMissing
    PackerFault,   // the packed stream or the new image did not check out; nothing to write
};

// What did not check out in the new image before it was given back.
enum class CheckFault {
    None,
    Stream,     // the packed stream does not unpack to the payload
    Layout,     // the new image does not read as the same layout
    Sum,        // a sum that held before does not hold; see failedSum
    SlotModule, // the slot's new module does not unpack to the payload
};

struct InsertResult {
    InsertFailure failure = InsertFailure::NotChangeable;
    LayoutProblem problem;                   // NotChangeable: what was found, and where
    std::uint32_t slotType = LogoSlotType;   // the slot the payload was for
    CheckFault check = CheckFault::None;     // PackerFault: what did not check out
    SumKind failedSum = SumKind::SystemBios; // check Sum: the sum that did not hold
    std::vector<std::uint8_t> image;         // the new image, same size, when failure is None
    std::optional<std::uint32_t> oldPacked;  // packed size of the module replaced; none if added
    std::uint32_t newPacked = 0;             // packed size of the new module
    std::size_t room = 0;                    // the most bytes the packed stream may take
    std::size_t bytesFree = 0;               // 0xFF bytes after the new chain
    std::size_t bytesMissing = 0;            // DoesNotFit: how many bytes too long the chain is
    [[nodiscard]] bool ok() const { return failure == InsertFailure::None; }
};

// Packs payload.bytes as -lh5-, checks that the stream unpacks to them exactly, and puts the
// module into the slot of payload.type (see insertPackedModule).
[[nodiscard]] InsertResult insertModule(std::span<const std::uint8_t> image,
                                        const SlotPayload& payload);

// A copy of image whose module of payload.type holds stream, the -lh5- packing of
// payload.bytes (a stream packed once may be tried against several images): the old module's
// header keeps its name and time stamp (new sizes, CRC-16 and header sum); without such a
// module a logo slot's new one follows the last module of the chain at 0 under payload.newName,
// and a full-screen slot is refused (NoSlot). The modules after it move, each keeps its 00 (and
// the system BIOS the byte after it), 0xFF fills the rest of the chain's room, and the chain
// must still end with at least one 0xFF before the room ends. Every sum that holds in image
// holds in the result; nothing outside the chain's room changes but those sum bytes. The
// result is walked and the new module unpacked again before it is returned. NotChangeable, with
// the problem, for a layout examineLayout does not read and when the slot occurs twice or in
// the chain at 0x20000.
[[nodiscard]] InsertResult insertPackedModule(std::span<const std::uint8_t> image,
                                              const SlotPayload& payload,
                                              std::span<const std::uint8_t> stream);

} // namespace logowerk::bios
