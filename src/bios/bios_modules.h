#pragma once
// The modules of an Award BIOS image and which of them are boot logos of the EPA format.

#include "bios/module_decode.h"
#include "logo/logo_variant.h"

#include <optional>
#include <string>
#include <vector>

namespace logowerk::bios {

struct BiosModule {
    LhaHeader header;
    ModuleCondition condition = ModuleCondition::Unreadable;
    std::optional<LogoVariant> logo; // set for an intact module that is an EPA logo
};

// Whether bytes are an EPA logo: exactly 2367 or 1602 bytes beginning with the column
// count 17. Larger logo formats and other modules are not.
std::optional<LogoVariant> epaLogoVariant(std::span<const std::uint8_t> bytes);

// Whether an EPA file of either size has the layout the board reads from its first two bytes:
// 17 columns and the rows of its size (9 or 6). Only such a logo shows as it looks.
bool layoutMatchesSize(std::span<const std::uint8_t> epa);

// Every module of the image in order of offset, each unpacked and checked; the logos' bytes
// are not kept (see unpackLogo), so that the result stays small beside the image. The search
// goes on after a sound module and at the next byte after a damaged one. Modules of a logo's
// length are always unpacked; others only up to a total of unpackedBudget unpacked bytes,
// beyond which they are NotChecked.
std::vector<BiosModule> readModules(std::span<const std::uint8_t> image,
                                    std::size_t unpackedBudget = 256U * 1024U * 1024U);

// The EPA file's bytes of module, a logo found by readModules in the same image; empty if the
// module is no intact logo there.
std::vector<std::uint8_t> unpackLogo(std::span<const std::uint8_t> image, const BiosModule& module);

// The intact logos among modules, in image order: the module behind logo n (1-based) is
// logoModules(...)[n - 1].
std::vector<const BiosModule*> logoModules(const std::vector<BiosModule>& modules);

// Whether the condition means the module is damaged (bad CRC, wrong length, truncated,
// unreadable).
bool isDamaged(ModuleCondition condition);

// English words for a condition, e.g. "CRC error"; empty for Intact.
std::string conditionText(ModuleCondition condition);

} // namespace logowerk::bios
