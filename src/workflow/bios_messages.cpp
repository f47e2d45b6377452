#include "workflow/bios_messages.h"

#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {
namespace {

bool german(Language language) {
    return language == Language::German;
}

std::string bytes(Language language, std::size_t count) {
    return std::to_string(count) + (german(language) ? (count == 1 ? " Byte" : " Bytes")
                                                     : (count == 1 ? " byte" : " bytes"));
}

} // namespace

std::string notChangeableText(Language language, const std::string& image) {
    if (german(language))
        return image + " ist keine BIOS-Datei, die Logowerk aendern kann: noetig ist ein "
                       "Award-BIOS von 128 oder 256 KiB mit seiner Modulkette ab Offset 0.";
    return image + " is not a BIOS image that Logowerk can change: it needs an Award BIOS of "
                   "128 or 256 KiB with its module chain from offset 0.";
}

std::string doesNotFitText(Language language, const std::string& image, std::size_t missing) {
    if (german(language))
        return "Das Logo passt nicht in " + image + ": im freien Platz fehlen " +
               bytes(language, missing) + ".";
    return "The logo does not fit into " + image + ": " + bytes(language, missing) +
           (missing == 1 ? " is" : " are") + " missing in its free space.";
}

std::string packerFaultText(Language language) {
    if (german(language))
        return "Das gepackte Logo ergab entpackt nicht genau das Logo; es wurde nichts "
               "geschrieben.";
    return "The packed logo did not unpack to the logo exactly; nothing was written.";
}

std::string insertFailureText(Language language, const std::string& image,
                              const bios::InsertResult& result) {
    switch (result.failure) {
    case bios::InsertFailure::None:
        break;
    case bios::InsertFailure::NotChangeable:
        return notChangeableText(language, image);
    case bios::InsertFailure::DoesNotFit:
        return doesNotFitText(language, image, result.bytesMissing);
    case bios::InsertFailure::PackerFault:
        return packerFaultText(language);
    }
    return {};
}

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

std::string noLogoInImageText(Language language, const std::string& image) {
    if (german(language))
        return "In " + image + " wurde kein EPA-Logo gefunden.";
    return "No EPA logo was found in " + image + ".";
}

std::string sameImageText(Language language, const std::string& output) {
    if (german(language))
        return output + " ist die BIOS-Datei selbst und wird nicht ueberschrieben; waehlen Sie "
                        "einen anderen Namen fuer die neue Datei.";
    return output + " is the BIOS image itself and is not overwritten; choose another name for "
                    "the new image.";
}

std::string sameLogoFileText(Language language, const std::string& output) {
    if (german(language))
        return output + " ist die Datei des Logos selbst und wird nicht ueberschrieben; waehlen "
                        "Sie einen anderen Namen fuer die neue Datei.";
    return output + " is the logo's own file and is not overwritten; choose another name for "
                    "the new image.";
}

std::string biosFileFilter(Language language) {
    return (german(language) ? "BIOS-Datei (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|"
                             : "BIOS image (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|") +
           allFilesFilterEntry(language);
}

std::string awbmSlotText(Language language, const std::string& image) {
    if (german(language))
        return "Der Logo-Platz von " + image +
               " enthaelt kein AWBM-Bild, und nicht jedes BIOS kann dort eines zeigen: manche "
               "zeichnen es wie ein EPA-Logo, als Zeichensalat ueber den ganzen Bildschirm.";
    return "The logo slot of " + image +
           " holds no AWBM picture, and not every BIOS can show one there: some draw it as if it "
           "were an EPA logo, as garbage all over the screen.";
}

std::string insertedText(Language language, const std::string& output,
                         std::optional<std::uint32_t> oldPacked, std::uint32_t newPacked,
                         std::size_t bytesFree) {
    if (german(language)) {
        const std::string module =
            oldPacked ? "Logo-Modul vorher " + bytes(language, *oldPacked) + " gepackt, jetzt " +
                            bytes(language, newPacked)
                      : "neues Logo-Modul mit " + bytes(language, newPacked) + " gepackt";
        return output + " geschrieben: " + module + "; " + bytes(language, bytesFree) + " frei.";
    }
    const std::string module = oldPacked
                                   ? "logo module " + bytes(language, *oldPacked) +
                                         " packed before, " + bytes(language, newPacked) + " now"
                                   : "new logo module of " + bytes(language, newPacked) + " packed";
    return "Wrote " + output + ": " + module + "; " + bytes(language, bytesFree) + " left free.";
}

} // namespace logowerk
