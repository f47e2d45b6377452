#pragma once
// Putting a new module into the slot of a BIOS image: the chain rewritten around it, the sums
// kept, every byte outside the chain left as it was.

#include "bios/bios_layout.h"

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
    NotChangeable, // not an image whose chain this tool understands
    DoesNotFit,    // the new chain needs more room than the image has; see bytesMissing
    PackerFault,   // the packed stream or the new image did not check out; nothing to write
};

struct InsertResult {
    InsertFailure failure = InsertFailure::NotChangeable;
    std::vector<std::uint8_t> image;        // the new image, same size, when failure is None
    std::optional<std::uint32_t> oldPacked; // packed size of the module replaced; none if added
    std::uint32_t newPacked = 0;            // packed size of the new module
    std::size_t bytesFree = 0;              // 0xFF bytes after the new chain
    std::size_t bytesMissing = 0;           // DoesNotFit: how many bytes too long the chain is
    [[nodiscard]] bool ok() const { return failure == InsertFailure::None; }
};

// Packs payload.bytes as -lh5-, checks that the stream unpacks to them exactly, and puts the
// module into the slot of payload.type (see insertPackedModule).
[[nodiscard]] InsertResult insertModule(std::span<const std::uint8_t> image,
                                        const SlotPayload& payload);

// A copy of image whose module of payload.type holds stream, the -lh5- packing of
// payload.bytes: the old module's header keeps its name and time stamp (new sizes, CRC-16 and
// header sum); without such a module the new one follows the last module of the chain at 0
// under payload.newName. The modules after it move, each keeps its 00 (and the system BIOS its
// sum byte), 0xFF fills the rest of the chain's room, and the chain must still end with at least
// one 0xFF before the room ends. Every sum that holds in image holds in the result; nothing
// outside the chain's room changes but those sum bytes. The result is walked and the new module
// unpacked again before it is returned. NotChangeable also when the slot occurs twice.
[[nodiscard]] InsertResult insertPackedModule(std::span<const std::uint8_t> image,
                                              const SlotPayload& payload,
                                              std::span<const std::uint8_t> stream);

} // namespace logowerk::bios
