/*
 * Turns the results of reading and changing a BIOS image into the German or English sentences that
 * the BIOS menu shows. Small helpers supply phrases for byte counts, offsets, slots and sum bytes,
 * and the larger functions join these into clauses or whole messages. insertFailureText picks the
 * message for a failed insertion, and through notChangeableText a layout fault reaches
 * layoutProblemText, which returns a bare clause. The functions keep no state and show nothing
 * themselves. Each sentence is written out per language because word order differs, so a changed
 * fact has to be changed in both.
 */
#include "workflow/bios_messages.h"

#include "bios/bios_modules.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <cstdio>

namespace logowerk {
namespace {

// A language other than German gets the English text throughout.
bool german(Language language) {
    return language == Language::German;
}

// Only a count of exactly 1 takes the singular: 0 gives "0 bytes", 1 gives "1 byte".
std::string bytes(Language language, std::size_t count) {
    return std::to_string(count) + (german(language) ? (count == 1 ? " Byte" : " Bytes")
                                                     : (count == 1 ? " byte" : " bytes"));
}

} // namespace

std::string offsetText(std::size_t offset) {
    char text[24];
    // Six digits are a minimum, not a limit: 0x20000 is shown as 0x020000, and a larger offset
    // simply grows. With a 64-bit size_t the longest text is 2 + 16 characters and the terminator,
    // which the 24 bytes hold.
    std::snprintf(text, sizeof text, "0x%06zX", offset);
    return text;
}

// The name comes without an article, since callers put it after "the" or after a German "im",
// "den" or "Der". A new German name would have to be masculine and keep its form in those cases.
std::string slotName(Language language, bios::SlotKind kind) {
    if (german(language))
        return kind == bios::SlotKind::Logo ? "Logo-Platz" : "Vollbild-Platz";
    return kind == bios::SlotKind::Logo ? "logo slot" : "full-screen slot";
}

// Unlike slotName, this includes the article and starts in lower case, so it fits in the middle of
// a sentence, both as subject ("the sum byte ... did not hold") and at the head of a clause.
std::string sumName(Language language, bios::SumKind kind) {
    switch (kind) {
    case bios::SumKind::SystemBios:
        return german(language) ? "das Prüfsummenbyte des System-BIOS"
                                : "the system BIOS's sum byte";
    case bios::SumKind::WholeImage:
        return german(language) ? "das Prüfsummenbyte über die Bytes 0x000000 bis 0x037FFD"
                                : "the sum byte over the bytes 0x000000 to 0x037FFD";
    // This kind leaves the switch for the return below it, which also gives the function a result
    // for a value outside the enumeration.
    case bios::SumKind::DecompressionBlock:
        break;
    }
    return german(language) ? "das Prüfsummenbyte des Dekompressionsblocks"
                            : "the decompression block's sum byte";
}

namespace {

std::string hexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

} // namespace

// Returns a clause that starts in lower case and has no full stop, with the image as its unnamed
// subject ("its", "ihre"). notChangeableText puts the image's name before it and the full stop
// after it; a new case has to fit that frame. The phrases below are built before the switch for
// all faults alike, although a single fault uses only some of them, so an unused one may hold
// meaningless values but must still be possible to build.
std::string layoutProblemText(Language language, const bios::LayoutProblem& p) {
    using bios::LayoutFault;
    const bool de = german(language);
    const std::string size = bytes(language, p.size);
    const std::string name = p.module.storedName;
    const std::string module = (de ? "das Modul " : "the module ") + name +
                               (de ? " bei " : " at ") + offsetText(p.module.offset);
    // Two places can appear in one message: p.module.offset is where the named module starts,
    // while p.at is the spot where the fault was found.
    const std::string at = offsetText(p.at);
    const std::string byte = hexByte(p.byte);
    // Only the two faults about a slot's module, SlotTwice and SlotInSecondChain, use this. For
    // them a type that belongs to no slot would be worded as the logo slot.
    const auto slot = bios::slotKindOf(p.slotType).value_or(bios::SlotKind::Logo);
    // Where the chain stops after a module, for the faults found where it would go on.
    const auto chainEnds = [&] {
        // The result is a complete statement without punctuation at its end, so that a caller can
        // add a colon and the reason the chain ends there.
        return de ? "in ihren " + size + " endet die Modulkette bei " + at + " nach dem Modul " +
                        name + " bei " + offsetText(p.module.offset)
                  : "in its " + size + " the module chain ends at " + at + ", after the module " +
                        name + " at " + offsetText(p.module.offset);
    };
    // There is no default label: faults that break out, and values without a case, get the text
    // about the image's size after the switch. LayoutFault::None is among them, so the result
    // means something only for a real fault.
    switch (p.fault) {
    case LayoutFault::None:
    case LayoutFault::UnknownSize:
        break;
    case LayoutFault::NoModuleAtStart:
        return de ? "in ihren " + size + " beginnt bei Offset 0 kein Modul (das Byte dort ist " +
                        byte + ")"
                  : "in its " + size + " no module starts at offset 0 (the byte there is " + byte +
                        ")";
    case LayoutFault::NotAModule:
        return chainEnds() + (de ? ": das Byte " + byte +
                                       " dort beginnt weder ein Modul noch den freien Platz (0xFF)"
                                 : ": the byte " + byte +
                                       " there begins neither a module nor the free space (0xFF)");
    case LayoutFault::WrongHeaderSum: {
        // An empty name means that no module comes before the bad header, so there is no chain end
        // to describe and the header is located by its offset alone. Either form already ends with
        // the verb, because German puts it before the subject in one and after it in the other;
        // the ending below therefore starts with the object.
        const std::string where =
            name.empty()
                ? (de ? "in ihren " + size + " hat der Modulkopf bei " + at
                      : "in its " + size + " the module header at " + at + " has")
                : chainEnds() + (de ? ": der Modulkopf dort hat" : ": the module header there has");
        return de ? where + " eine falsche Kopfprüfsumme (" + byte +
                        "), und ein solches Modul überspringt das Board"
                  : where + " a wrong header sum (" + byte + "), and the board skips such a module";
    }
    case LayoutFault::RunsPastEnd:
        return de ? "in ihren " + size + " reicht " + module + " über das Ende hinaus"
                  : "in its " + size + " " + module + " runs past the end";
    case LayoutFault::NotLevel1:
        // Here p.byte is the header level and is printed as a plain number, not through hexByte: 2
        // reads "level 2", not "level 0x02".
        return de ? module + " hat einen Kopf der Stufe " + std::to_string(p.byte) +
                        "; das Board liest nur Module mit Köpfen der Stufe 1"
                  : module + " has a header of level " + std::to_string(p.byte) +
                        "; the board reads only modules with level-1 headers";
    case LayoutFault::NotArchived:
        // The offset after the attribute is that of the attribute byte itself; the module's own
        // offset is already part of the module phrase.
        return de ? module + " hat bei " + at + " das Attribut " + byte +
                        ", das Board nimmt aber nur Module mit 0x20"
                  : module + " has the attribute " + byte + " at " + at +
                        ", and the board takes only modules with 0x20";
    case LayoutFault::NoZeroAfter:
        return de ? "auf " + module + " folgt bei " + at + " das Byte " + byte +
                        " statt der 00, die jedem Modul folgt"
                  : module + " is followed by the byte " + byte + " at " + at +
                        ", not by the 00 that follows every module";
    case LayoutFault::NoFreeSpace:
        return de ? "in ihren " + size + " reicht die Modulkette nach dem Modul " + name + " bei " +
                        offsetText(p.module.offset) +
                        " bis ans Ende, ohne freien Platz (0xFF) danach"
                  : "in its " + size + " the module chain runs to the end after the module " +
                        name + " at " + offsetText(p.module.offset) +
                        ", with no free space (0xFF) after it";
    case LayoutFault::SystemBiosNotFirst:
        return de ? "das System-BIOS-Modul " + name + " bei " + offsetText(p.module.offset) +
                        " ist nicht das erste Modul seiner Kette; ein neues Logo würde es "
                        "verschieben"
                  : "the system BIOS module " + name + " at " + offsetText(p.module.offset) +
                        " is not the first module of its chain, so a new logo would move it";
    case LayoutFault::SecondSystemBios:
        return de ? "sie enthält ein zweites System-BIOS-Modul, " + name + " bei " +
                        offsetText(p.module.offset)
                  : "it holds a second system BIOS module, " + name + " at " +
                        offsetText(p.module.offset);
    case LayoutFault::NoSystemBios:
        return de ? "ihre Modulkette enthält kein System-BIOS-Modul (Typ 0x50000000)"
                  : "its module chain holds no system BIOS module (type 0x50000000)";
    case LayoutFault::NoDecompressionBlock:
        // In this fault p.at is no faulty byte but the place from which the decompression block
        // was expected, the end of the module chain.
        return de ? "nach ihrer Modulkette (ab " + at +
                        ") folgt kein Dekompressionsblock (\"= Award Decompression Bios =\")"
                  : "after its module chain (from " + at +
                        " on) there is no decompression block (\"= Award Decompression Bios =\")";
    case LayoutFault::SumInsideModule:
        // The sum byte is at p.at and p.module is the module around it; p.sum chooses which sum is
        // named.
        return de ? sumName(language, p.sum) + " bei " + at + ", das stimmt, liegt in " + module +
                        "; es zu schreiben würde das Modul ändern"
                  : sumName(language, p.sum) + " at " + at + ", which holds, lies inside " +
                        module + ", and writing it would change that module";
    case LayoutFault::SlotTwice:
        // Only the module in p.module can be named. The other one is known by its offset p.at
        // alone, hence "one at".
        return de ? "sie enthält zwei Module für den " + slotName(language, slot) + " (" + name +
                        " bei " + offsetText(p.module.offset) + " und eines bei " + at +
                        "), und Logowerk kann nicht sagen, welches davon das Board zeigt"
                  : "it holds two modules of the " + slotName(language, slot) + " (" + name +
                        " at " + offsetText(p.module.offset) + " and one at " + at +
                        "), and Logowerk cannot tell which of them the board shows";
    case LayoutFault::SlotInSecondChain:
        return de ? "ihr Modul für den " + slotName(language, slot) + ", " + name + " bei " +
                        offsetText(p.module.offset) +
                        ", liegt in der Kette ab 0x020000, die Logowerk nicht neu schreibt"
                  : "its module of the " + slotName(language, slot) + ", " + name + " at " +
                        offsetText(p.module.offset) +
                        ", lies in the chain at 0x020000, which Logowerk does not rewrite";
    }
    // Reached by UnknownSize. The two supported sizes are spelled out in both languages, so
    // support for a further size needs this sentence changed as well.
    return de ? "sie hat " + size +
                    ", und Logowerk kennt nur die Aufteilung von Award-BIOS-Dateien mit 131072 "
                    "und 262144 Bytes (128 und 256 KiB)"
              : "it has " + size +
                    ", and Logowerk knows the layout of Award BIOS images of 131072 and 262144 "
                    "bytes (128 and 256 KiB) only";
}

// Makes a full sentence of the clause from layoutProblemText. The menu calls it directly when the
// image alone rules out a change, and insertFailureText calls it when the insertion itself finds
// that out.
std::string notChangeableText(Language language, const std::string& image,
                              const bios::LayoutProblem& problem) {
    if (german(language))
        return image + " ist keine BIOS-Datei, die Logowerk ändern kann: " +
               layoutProblemText(language, problem) + ".";
    return image + " is not a BIOS image that Logowerk can change: " +
           layoutProblemText(language, problem) + ".";
}

std::string doesNotFitText(Language language, const std::string& image, bios::SlotKind slot,
                           std::size_t newPacked, std::size_t room) {
    // The wording follows the slot, not the kind of file: whatever was meant for the logo slot is
    // called the logo here.
    const bool logo = slot == bios::SlotKind::Logo;
    // Both sizes are unsigned, so the comparison keeps the difference from wrapping round to a
    // huge number when newPacked is not above room. With 5000 bytes packed and room for 4200, 800
    // are missing; with 4000 packed it would say 0.
    const std::size_t missing = newPacked > room ? newPacked - room : 0;
    if (german(language))
        return std::string(logo ? "Das Logo" : "Das Bild") + " passt nicht in " + image +
               ": gepackt braucht es " + bytes(language, newPacked) + ", im " +
               slotName(language, slot) + " ist Raum für " + bytes(language, room) +
               (missing == 1 ? "; es fehlt " : "; es fehlen ") + bytes(language, missing) + ".";
    // The verb has to agree with the missing count, as the noun does in bytes(): "1 byte is
    // missing", but "800 bytes are missing".
    return std::string(logo ? "The logo" : "The picture") + " does not fit into " + image +
           ": packed, it takes " + bytes(language, newPacked) + ", and the " +
           slotName(language, slot) + " has room for " + bytes(language, room) + "; " +
           bytes(language, missing) + (missing == 1 ? " is" : " are") + " missing.";
}

std::string noFullScreenSlotText(Language language, const std::string& image) {
    if (german(language))
        return image + " hat keinen Vollbild-Platz (kein Modul vom Typ 0x40000000), und "
                       "Logowerk legt keinen an: ein erprobtes Board zeigte ein hinzugefügtes "
                       "Vollbild nicht.";
    return image + " has no full-screen slot (no module of type 0x40000000), and Logowerk adds "
                   "none: a board tried did not show a full-screen picture that was added.";
}

// Each case gives a sentence without its end, and the shared tail adds that nothing was written,
// together with the full stop. failedSum matters only for CheckFault::Sum and is ignored for the
// other checks.
std::string packerFaultText(Language language, bios::CheckFault check, bios::SumKind failedSum) {
    const bool de = german(language);
    const std::string nothing = de ? "; es wurde nichts geschrieben." : "; nothing was written.";
    switch (check) {
    case bios::CheckFault::None:
    // Stream takes the closing text about the packed logo itself; None shares it, so a call makes
    // sense only after a check has failed.
    case bios::CheckFault::Stream:
        break;
    case bios::CheckFault::Layout:
        return (de ? "Die neue BIOS-Datei ließ sich nicht mit der Aufteilung der alten lesen"
                   : "The new image did not read back with the layout of the old one") +
               nothing;
    case bios::CheckFault::Sum:
        return (de ? "In der neuen BIOS-Datei stimmte " + sumName(language, failedSum) + " nicht"
                   : "In the new image " + sumName(language, failedSum) + " did not hold") +
               nothing;
    case bios::CheckFault::SlotModule:
        return (de ? "Das neue Modul der BIOS-Datei ergab entpackt nicht genau das Logo"
                   : "The new image's module did not unpack to the logo exactly") +
               nothing;
    }
    return (de ? "Das gepackte Logo ergab entpackt nicht genau das Logo"
               : "The packed logo did not unpack to the logo exactly") +
           nothing;
}

// Chooses the text by result.failure and reads only the fields that belong to that failure:
// problem for NotChangeable, the sizes for DoesNotFit, check and failedSum for PackerFault. The
// texts it returns are complete messages, ready for showError.
std::string insertFailureText(Language language, const std::string& image,
                              const bios::InsertResult& result) {
    const auto slot = bios::slotKindOf(result.slotType).value_or(bios::SlotKind::Logo);
    switch (result.failure) {
    // Without a failure the result is an empty string, so callers test result.ok() first, as both
    // menu actions do.
    case bios::InsertFailure::None:
        break;
    case bios::InsertFailure::NotChangeable:
        return notChangeableText(language, image, result.problem);
    // This failure is always worded as a missing full-screen slot; result.slotType plays no part
    // in it.
    case bios::InsertFailure::NoSlot:
        return noFullScreenSlotText(language, image);
    case bios::InsertFailure::DoesNotFit:
        return doesNotFitText(language, image, slot, result.newPacked, result.room);
    case bios::InsertFailure::PackerFault:
        return packerFaultText(language, result.check, result.failedSum);
    }
    return {};
}

// Contrasts what the logo's first two bytes claim with what its size implies. A tall logo of 2367
// bytes that starts with 17 and 6 is told that it gives 17 columns and 6 rows, while a logo of
// that size has 17 and 9. For a short logo the row count cannot be the mismatch, since
// epaFileBytes has just set it to 6. The numbers arrive as int, so they print as decimal values.
std::string logoHeaderText(Language language, const std::string& logo, int columns, int rows,
                           std::size_t size, int expectedRows) {
    if (german(language))
        return logo + " kann so nicht in eine BIOS-Datei: seine ersten zwei Bytes geben " +
               std::to_string(columns) + " Spalten und " + std::to_string(rows) +
               " Zeilen an, ein Logo mit " + bytes(language, size) + " hat 17 und " +
               std::to_string(expectedRows) + ".";
    return logo + " cannot go into a BIOS image as it is: its first two bytes give " +
           std::to_string(columns) + " columns and " + std::to_string(rows) + " rows, a logo of " +
           bytes(language, size) + " has 17 and " + std::to_string(expectedRows) + ".";
}

// The limit is part of the text, while chooseBiosImage compares with bios::MaxImageSize; if that
// constant changes, both sentences have to follow.
std::string imageTooLargeText(Language language, const std::string& image) {
    if (german(language))
        return image + " ist größer als 16 MiB, zu groß für eine BIOS-Datei.";
    return image + " is larger than 16 MiB, too large for a BIOS image.";
}

// The last resort when opening from an image: logoFromBiosClicked first lets damagedSlotShown name
// a damaged module and shows this only if there was none.
std::string noLogoInImageText(Language language, const std::string& image) {
    if (german(language))
        return "In " + image + " wurde weder ein EPA-Logo noch ein AWBM-Bild gefunden.";
    return "Neither an EPA logo nor an AWBM picture was found in " + image + ".";
}

std::string damagedLogoText(Language language, const std::string& image,
                            const bios::LhaHeader& module, bios::ModuleCondition condition) {
    // Name, offset and image form one phrase that fits after "The logo module" as well as after
    // "Das Logo-Modul", so only the linking words depend on the language.
    const std::string where = module.storedName + (german(language) ? " bei " : " at ") +
                              offsetText(module.offset) + (german(language) ? " in " : " of ") +
                              image;
    // conditionText is used for the English message only; the German reasons are kept in the
    // switch below, so a new condition needs its wording there too.
    if (!german(language))
        return "The logo module " + where + " is damaged (" + bios::conditionText(condition) +
               "): nothing can be opened from it.";
    // This start value is the text for Unreadable and for any condition that the switch does not
    // reword. Intact would get it as well, but damagedSlotShown asks only for modules that
    // isDamaged reports.
    const char* what = "der Modulkopf ist unlesbar";
    switch (condition) {
    case bios::ModuleCondition::CrcMismatch:
        what = "die CRC-Prüfsumme stimmt nicht";
        break;
    case bios::ModuleCondition::WrongLength:
        what = "es entpackt sich zur falschen Länge";
        break;
    case bios::ModuleCondition::Truncated:
        what = "die Datei endet vor dem Modul";
        break;
    case bios::ModuleCondition::NotChecked:
        what = "es wurde nicht geprüft";
        break;
    case bios::ModuleCondition::Intact:
    case bios::ModuleCondition::Unreadable:
        break;
    }
    return "Das Logo-Modul " + where + " ist beschädigt (" + what +
           "): es lässt sich nichts daraus öffnen.";
}

// After this refusal writeNewImage returns without a path and its callers stop, so the save dialog
// does not come back by itself: another name means starting the command again.
std::string sameImageText(Language language, const std::string& output) {
    if (german(language))
        return output + " ist die BIOS-Datei selbst und wird nicht überschrieben; wählen Sie "
                        "einen anderen Namen für die neue Datei.";
    return output + " is the BIOS image itself and is not overwritten; choose another name for "
                    "the new image.";
}

std::string sameLogoFileText(Language language, const std::string& output) {
    if (german(language))
        return output + " ist die Datei des Logos selbst und wird nicht überschrieben; wählen "
                        "Sie einen anderen Namen für die neue Datei.";
    return output + " is the logo's own file and is not overwritten; choose another name for "
                    "the new image.";
}

// The entry is a label and its patterns, separated by a bar. The bar at its end is needed to join
// the entry that allFilesFilterEntry appends.
std::string biosFileFilter(Language language) {
    return (german(language) ? "BIOS-Datei (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|"
                             : "BIOS image (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|") +
           allFilesFilterEntry(language);
}

std::string awbmSlotText(Language language, const std::string& image, bios::SlotKind slot,
                         bool damaged) {
    const bool de = german(language);
    // The middle of the sentence, starting with a space because the image's name comes directly
    // before it. A damaged module gets its own wording, as it cannot be said to hold no AWBM
    // picture. Every ending below starts with a comma and "and", so it fits after either wording.
    const std::string holds =
        damaged ? (de ? " enthält ein beschädigtes Modul, bei dem sich nicht sagen lässt, ob es "
                        "ein AWBM-Bild enthält"
                      : " holds a damaged module, of which it cannot be told whether it holds an "
                        "AWBM picture")
                : (de ? " enthält kein AWBM-Bild" : " holds no AWBM picture");
    if (slot == bios::SlotKind::FullScreen) {
        if (de)
            return "Der Vollbild-Platz von " + image + holds +
                   ", und es ist nicht bekannt, ob das Board dort eines zeigt.";
        return "The full-screen slot of " + image + holds +
               ", and it is not known whether the board shows one there.";
    }
    if (de)
        return "Der Logo-Platz von " + image + holds +
               ", und nicht jedes BIOS kann dort eines zeigen: manche zeichnen es wie ein "
               "EPA-Logo, als Zeichensalat über den ganzen Bildschirm.";
    return "The logo slot of " + image + holds +
           ", and not every BIOS can show one there: some draw it as if it were an EPA logo, as "
           "garbage all over the screen.";
}

// No image is named, because the refusal depends only on the kind of file and the slot, whatever
// image was chosen.
std::string epaForFullScreenText(Language language, const std::string& logo) {
    if (german(language))
        return logo + " ist ein EPA-Logo, der Vollbild-Platz zeigt aber nur AWBM-Bilder.";
    return logo + " is an EPA logo, and the full-screen slot shows AWBM pictures only.";
}

// Here oldPacked tells a replaced module from an added one by being present or empty, not by its
// value. With 4000 before, 4100 now and 900 free, the logo slot gives "Wrote new.bin: logo module
// 4000 bytes packed before, 4100 bytes now; 900 bytes left free." With oldPacked empty, the middle
// becomes "new logo module of 4100 bytes packed".
std::string insertedText(Language language, const std::string& output,
                         std::optional<std::uint32_t> oldPacked, std::uint32_t newPacked,
                         std::size_t bytesFree, bios::SlotKind slot) {
    const bool logo = slot == bios::SlotKind::Logo;
    if (german(language)) {
        const std::string kind = logo ? "Logo-Modul" : "Vollbild-Modul";
        const std::string module =
            oldPacked ? kind + " vorher " + bytes(language, *oldPacked) + " gepackt, jetzt " +
                            bytes(language, newPacked)
                      : "neues " + kind + " mit " + bytes(language, newPacked) + " gepackt";
        return output + " geschrieben: " + module + "; " + bytes(language, bytesFree) + " frei.";
    }
    const std::string kind = logo ? "logo module" : "full-screen module";
    const std::string module =
        oldPacked ? kind + " " + bytes(language, *oldPacked) + " packed before, " +
                        bytes(language, newPacked) + " now"
                  : "new " + kind + " of " + bytes(language, newPacked) + " packed";
    return "Wrote " + output + ": " + module + "; " + bytes(language, bytesFree) + " left free.";
}

} // namespace logowerk
