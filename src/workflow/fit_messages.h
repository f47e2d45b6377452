#pragma once
// The texts of a picture made to fit a BIOS image's slot, in both languages: the dialog's line
// on the room, what was given up, the report and the refusals. The window and logowerk-cli
// word them alike.

#include "bios/slot_kind.h"
#include "import/conversion_budget.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace logowerk {

enum class Language;

// A count with its thousands grouped as the language writes them: "1,069" / "1.069".
[[nodiscard]] std::string groupedNumber(Language language, std::size_t count);

// The import dialog's line on the room: "fits: 903 of 1,069 bytes", or "packed 1,480 of 1,069
// bytes free: will be simplified to fit".
[[nodiscard]] std::string roomLineText(Language language, std::size_t packed, std::size_t room);

// What a conversion made to fit gave up, as a list: "dithering 100 % to 50 %, 40 of 97 glyphs
// kept, flattening 35 %"; empty when it gave up nothing.
[[nodiscard]] std::string givenUpText(Language language, const Simplification& simplification);

// The one-line report of a picture or logo put into a slot: the new image's name, whether it
// was simplified to fit and what was given up (none: it went in as made), and how many bytes
// the module takes of how many free.
[[nodiscard]] std::string fittedText(Language language, const std::string& output,
                                     bios::SlotKind slot,
                                     const std::optional<Simplification>& simplification,
                                     std::size_t packed, std::size_t room);

// No simplification the program makes packs small enough: the smallest reached and the room.
[[nodiscard]] std::string cannotFitText(Language language, const std::string& image,
                                        bios::SlotKind slot, std::size_t smallest,
                                        std::size_t room);

// Before writing: the logo does not fit (the numbers); should a simplified copy go in instead?
[[nodiscard]] std::string simplifyCopyQuestionText(Language language, const std::string& image,
                                                   bios::SlotKind slot, std::size_t packed,
                                                   std::size_t room);

// The question which of an image's two slots an action takes, and its answers in the order of
// bios::SlotKinds. forPicture: a picture goes in; else a logo is taken out.
[[nodiscard]] std::string whichSlotText(Language language, const std::string& image,
                                        bool forPicture);
[[nodiscard]] std::vector<std::string> slotChoiceTexts(Language language);

// An AWBM picture meant for a logo slot that holds an EPA logo: awbmSlotText and the question
// whether to put it there all the same.
[[nodiscard]] std::string awbmIntoEpaSlotQuestionText(Language language, const std::string& image);

// A picture meant for the full-screen slot that is not 640 pixels wide.
[[nodiscard]] std::string notFullScreenWidthText(Language language, int width, int height);

} // namespace logowerk
