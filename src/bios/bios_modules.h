#pragma once
// The modules of an Award BIOS image and which of them are boot logos: EPA logos and AWBM
// pictures.

#include "awbm/awbm_format.h"
#include "bios/bios_layout.h"
#include "bios/module_decode.h"
#include "logo/logo_variant.h"

#include <optional>
#include <string>
#include <vector>

namespace logowerk::bios {

// What an AWBM module's bytes give as a picture: its size and colours, or why they are none.
struct PictureShape {
    int width = 0;
    int height = 0;
    awbm::Depth depth = awbm::Depth::Colors16;
    std::optional<awbm::Fault> fault; // set when the bytes are no sound AWBM picture
};

struct BiosModule {
    LhaHeader header;
    ModuleCondition condition = ModuleCondition::Unreadable;
    std::optional<LogoVariant> logo;     // set for an intact module that is an EPA logo
    bool awbm = false;                   // an intact module of a picture slot beginning with "AWBM"
    std::optional<PictureShape> picture; // with awbm: the picture's shape
    std::uint32_t type = 0;              // the header's time-stamp field: the slot it fills
};

// The largest module looked at for an AWBM picture: a 1024 x 1024 picture of 256 colours is a
// little over 1 MiB.
inline constexpr std::uint32_t MaxPictureModuleSize = 2U * 1024U * 1024U;

// Whether modules of this type may hold an AWBM picture: the logo slot and the full-screen one.
[[nodiscard]] bool isPictureSlot(std::uint32_t type);

// Whether bytes are an EPA logo: exactly 2367 or 1602 bytes beginning with the column
// count 17. Larger logo formats and other modules are not.
std::optional<LogoVariant> epaLogoVariant(std::span<const std::uint8_t> bytes);

// Whether an EPA file of either size has the layout the board reads from its first two bytes:
// 17 columns and the rows of its size (9 or 6). Only such a logo shows as it looks.
bool layoutMatchesSize(std::span<const std::uint8_t> epa);

// Every module of the image in order of offset, each unpacked and checked; the logos' bytes
// are not kept (see unpackLogo), so that the result stays small beside the image. The search
// goes on after a sound module and at the next byte after a damaged one. Modules of one type
// with the same packed data are unpacked once. The work is bounded by the image's size: the
// packed bytes read (to compare modules and to unpack them) come to at most four times the
// image and 1 MiB; modules of a logo's length unpack to at most 32 MiB in all, others
// (pictures among them) to at most unpackedBudget, or 32 MiB and 16 times the image when that
// is less. Modules beyond these bounds are NotChecked.
std::vector<BiosModule> readModules(std::span<const std::uint8_t> image,
                                    std::size_t unpackedBudget = 256U * 1024U * 1024U);

// The module whose sound header is header, unpacked and judged as readModules judges it.
[[nodiscard]] BiosModule judgeModule(std::span<const std::uint8_t> image, const LhaHeader& header);

// The EPA or AWBM file's bytes of module, a logo found by readModules in the same image; empty
// if the module is no intact logo there.
std::vector<std::uint8_t> unpackLogo(std::span<const std::uint8_t> image, const BiosModule& module);

// The intact logos among modules, EPA logos and AWBM pictures, in image order: the module behind
// logo n (1-based) is logoModules(...)[n - 1].
std::vector<const BiosModule*> logoModules(const std::vector<BiosModule>& modules);

// Whether the condition means the module is damaged (bad CRC, wrong length, truncated,
// unreadable).
bool isDamaged(ModuleCondition condition);

// English words for a condition, e.g. "CRC error"; empty for Intact.
std::string conditionText(ModuleCondition condition);

} // namespace logowerk::bios
