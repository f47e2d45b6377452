#pragma once
// The texts about BIOS images, in both languages: shared by the window and logowerk-cli, so
// that both word a refusal the same way.

#include "bios/chain_insert.h"
#include "bios/image_slots.h"
#include "bios/lha_header.h"
#include "bios/module_decode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace logowerk {

enum class Language;

// An offset as the texts write it: "0x" and six hexadecimal digits, e.g. "0x01C400".
std::string offsetText(std::size_t offset);

// The slot's name in a sentence: "logo slot" / "Logo-Platz", "full-screen slot" /
// "Vollbild-Platz".
std::string slotName(Language language, bios::SlotKind kind);

// What a sum covers, as a sentence names it: "the system BIOS's sum byte", ...
std::string sumName(Language language, bios::SumKind kind);

// What examineLayout found wrong, as a clause that follows a colon: "in its 131072 bytes the
// module chain ends at 0x013488, after ...". Names the size, the module and the byte concerned.
std::string layoutProblemText(Language language, const bios::LayoutProblem& problem);

// Why image's layout is not one the program can change, from what examineLayout found: the
// size, the module and the byte concerned and where they are.
std::string notChangeableText(Language language, const std::string& image,
                              const bios::LayoutProblem& problem);

// The packed stream of newPacked bytes is larger than the room of the slot.
std::string doesNotFitText(Language language, const std::string& image, bios::SlotKind slot,
                           std::size_t newPacked, std::size_t room);

// The image has no module of the full-screen slot, and a new one would not be shown.
std::string noFullScreenSlotText(Language language, const std::string& image);

// What did not check out in the new image; nothing was written.
std::string packerFaultText(Language language, bios::CheckFault check,
                            bios::SumKind failedSum = bios::SumKind::SystemBios);

// Why putting a logo into image gave result: one of the texts above for its failure; empty
// when it succeeded.
std::string insertFailureText(Language language, const std::string& image,
                              const bios::InsertResult& result);

// A logo whose first two bytes do not give the 17 columns and the rows of its size.
std::string logoHeaderText(Language language, const std::string& logo, int columns, int rows,
                           std::size_t size, int expectedRows);

// The file is larger than any BIOS image (16 MiB) and is not read as one.
std::string imageTooLargeText(Language language, const std::string& image);

// The image holds no intact EPA logo and no AWBM picture.
std::string noLogoInImageText(Language language, const std::string& image);

// The module of one of the image's slots is damaged, so that nothing can be taken from it: its
// name, its offset and what is wrong with it.
std::string damagedLogoText(Language language, const std::string& image,
                            const bios::LhaHeader& module, bios::ModuleCondition condition);

// The output named for the new image is the BIOS image itself.
std::string sameImageText(Language language, const std::string& output);

// The output named for the new image is the file of the logo being put in.
std::string sameLogoFileText(Language language, const std::string& output);

// The file dialogs' filter for BIOS images: "BIOS ...|*.bin;*.rom;*.awd|", then all files.
std::string biosFileFilter(Language language);

// An AWBM picture meant for a slot whose module holds none, or is damaged so that what it held
// cannot be told: not every BIOS can show one in the logo slot.
std::string awbmSlotText(Language language, const std::string& image,
                         bios::SlotKind slot = bios::SlotKind::Logo, bool damaged = false);

// An EPA logo meant for the full-screen slot, which shows only AWBM pictures.
std::string epaForFullScreenText(Language language, const std::string& logo);

// The success report: the new image's name, the slot's module's packed size before (none when
// it was added) and now, and the bytes left free.
std::string insertedText(Language language, const std::string& output,
                         std::optional<std::uint32_t> oldPacked, std::uint32_t newPacked,
                         std::size_t bytesFree, bios::SlotKind slot = bios::SlotKind::Logo);

} // namespace logowerk
