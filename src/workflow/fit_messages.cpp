/*
 * Builds the sentences about how a packed picture compares with the room in a BIOS image's slot,
 * in German or English. The functions keep no state: each takes the language and the numbers and
 * returns finished text, so measuring, simplifying and writing are left to the caller. Small
 * helpers format percentages and byte counts, and the longer texts are put together from them. The
 * report of a finished write includes the list of what was given up, while two of the questions
 * put their own sentence after a refusal worded elsewhere.
 */
#include "workflow/fit_messages.h"

#include "workflow/bios_messages.h"
#include "workflow/language.h"

#include <cmath>

namespace logowerk {
namespace {

bool german(Language language) {
    return language == Language::German;
}

// A share of 1 stands for 100 %, so 0.35 gives "35 %"; rounding rather than cutting keeps a
// product just below a whole number from losing one.
std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

// The unit is singular for exactly one byte, so 0 takes the plural.
std::string bytes(Language language, std::size_t count) {
    return groupedNumber(language, count) + (german(language) ? (count == 1 ? " Byte" : " Bytes")
                                                              : (count == 1 ? " byte" : " bytes"));
}

} // namespace

std::string groupedNumber(Language language, std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: in 1069 that
        // is before the 0, with three left, giving "1,069". The test for i > 0 keeps 903 from
        // starting with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += german(language) ? '.' : ',';
        grouped += digits[i];
    }
    return grouped;
}

// A packed size equal to the room still fits; only a larger one announces the simplification.
std::string roomLineText(Language language, std::size_t packed, std::size_t room) {
    if (packed <= room)
        return german(language)
                   ? "passt: " + groupedNumber(language, packed) + " von " + bytes(language, room)
                   : "fits: " + groupedNumber(language, packed) + " of " + bytes(language, room);
    // The German text puts "freien" between number and unit, so it takes the bare number and
    // writes "Bytes" itself instead of calling bytes().
    return german(language)
               ? "gepackt " + groupedNumber(language, packed) + " von " +
                     groupedNumber(language, room) + " freien Bytes: wird zum Einpassen vereinfacht"
               : "packed " + groupedNumber(language, packed) + " of " + bytes(language, room) +
                     " free: will be simplified to fit";
}

// Compares the settings asked for with those used and lists only what got worse: less dithering,
// fewer distinct colours or glyphs, more flattening. Equal values add nothing, so the result can
// be empty.
std::string givenUpText(Language language, const Simplification& s) {
    const bool de = german(language);
    std::vector<std::string> parts;
    if (s.used.dither < s.asked.dither)
        parts.push_back((de ? "Dithering " : "dithering ") + percent(s.asked.dither) +
                        (de ? " auf " : " to ") + percent(s.used.dither));
    if (s.distinctUsed < s.distinctAsked) {
        const std::string counts = std::to_string(s.distinctUsed) + (de ? " von " : " of ") +
                                   std::to_string(s.distinctAsked);
        // The same two counts mean colours or glyphs, depending on the flag set in the
        // simplification.
        parts.push_back(counts + (s.colours ? (de ? " Farben behalten" : " colours kept")
                                            : (de ? " Zeichenmustern behalten" : " glyphs kept")));
    }
    // Flattening counts as a loss when it rises, the reverse of dithering, and only the value used
    // is shown.
    if (s.used.flatten > s.asked.flatten)
        parts.push_back((de ? "Glättung " : "flattening ") + percent(s.used.flatten));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// An absent simplification means the picture went in as made, and the report then names only the
// module and its size.
std::string fittedText(Language language, const std::string& output, bios::SlotKind slot,
                       const std::optional<Simplification>& simplification, std::size_t packed,
                       std::size_t room) {
    const bool de = german(language);
    const bool logo = slot == bios::SlotKind::Logo;
    const std::string given = simplification ? givenUpText(language, *simplification) : "";
    const std::string module =
        de ? std::string(logo ? "das Logo-Modul" : "das Vollbild-Modul") + " belegt " +
                 groupedNumber(language, packed) + " von " + groupedNumber(language, room) +
                 " freien Bytes."
           : std::string(logo ? "the logo module" : "the full-screen module") + " takes " +
                 groupedNumber(language, packed) + " of " + bytes(language, room) + " free.";
    // A simplification with nothing to list still reads as simplified to fit, but without empty
    // brackets.
    const std::string detail = given.empty() ? "" : " (" + given + ")";
    if (de)
        return output + " geschrieben: " +
               (simplification ? "zum Einpassen vereinfacht" + detail + "; " : std::string()) +
               module;
    return "Wrote " + output + ": " +
           (simplification ? "simplified to fit" + detail + "; " : std::string()) + module;
}

// Here smallest is the packed size after the strongest simplification, not that of the picture as
// it was given.
std::string cannotFitText(Language language, const std::string& image, bios::SlotKind slot,
                          std::size_t smallest, std::size_t room) {
    if (german(language))
        return "Das Bild lässt sich nicht in " + image +
               " einpassen: auch so weit vereinfacht, wie Logowerk geht, braucht es gepackt " +
               bytes(language, smallest) + ", im " + slotName(language, slot) + " ist Raum für " +
               bytes(language, room) + ".";
    return "The picture cannot be made to fit into " + image +
           ": simplified as far as Logowerk goes, it still packs to " + bytes(language, smallest) +
           ", and the " + slotName(language, slot) + " has room for " + bytes(language, room) + ".";
}

// The refusal with its numbers comes first and the question follows in the same text, so the user
// sees why a copy is offered.
std::string simplifyCopyQuestionText(Language language, const std::string& image,
                                     bios::SlotKind slot, std::size_t packed, std::size_t room) {
    const std::string refusal = doesNotFitText(language, image, slot, packed, room);
    if (german(language))
        return refusal + " Soll eine vereinfachte Kopie hinein, die passt? Das Logo im Fenster "
                         "bleibt, wie es ist.";
    return refusal + " Put in a simplified copy that fits? The logo in the window stays as it is.";
}

std::string whichSlotText(Language language, const std::string& image, bool forPicture) {
    if (german(language))
        return image + " hat einen Logo-Platz und einen Vollbild-Platz. " +
               (forPicture ? "In welchen soll das Bild?" : "Welches Bild soll geöffnet werden?");
    return image + " has a logo slot and a full-screen slot. " +
           (forPicture ? "Which one shall the picture go into?"
                       : "Which one's picture shall be opened?");
}

// The position of an answer tells which slot was chosen, so the order must stay that of
// bios::SlotKinds in both languages. The "&" marks the access key.
std::vector<std::string> slotChoiceTexts(Language language) {
    if (german(language))
        return {"&Logo-Platz", "&Vollbild-Platz"};
    return {"&Logo slot", "&Full-screen slot"};
}

std::string awbmIntoEpaSlotQuestionText(Language language, const std::string& image) {
    return awbmSlotText(language, image, bios::SlotKind::Logo) +
           (german(language) ? " Trotzdem dort einfügen?" : " Put it there all the same?");
}

// Only words the refusal; the width is not tested here, so the caller must have found it to differ
// from 640.
std::string notFullScreenWidthText(Language language, int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (german(language))
        return "Das Bild ist " + size +
               " Pixel groß; der Vollbild-Platz nimmt nur ein Bild von 640 Pixeln Breite.";
    return "The picture is " + size +
           " pixels; the full-screen slot takes a picture 640 pixels wide only.";
}

} // namespace logowerk
