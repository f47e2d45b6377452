#pragma once
// What a picture for a slot of a BIOS image is made as by default: the kind and size of what
// the slot holds now.

#include "bios/bios_modules.h"
#include "bios/slot_kind.h"
#include "import/import_choices.h"

#include <optional>

namespace logowerk::fit {

// start with its target and size set for the slot of kind whose module (as readSlots judges it;
// none for an empty slot) is module: the full-screen slot a full-screen picture (of 640 x 464
// where its picture has that height, else 640 x 480); a logo slot that holds an AWBM picture an
// AWBM picture of that picture's size and colours; any other logo slot (an EPA logo, none, a
// damaged module) an EPA logo of the height it holds, tall where it holds none. The rest of
// start stays.
[[nodiscard]] ImportChoices choicesForSlot(bios::SlotKind kind,
                                           const std::optional<bios::BiosModule>& module,
                                           ImportChoices start = {});

} // namespace logowerk::fit
