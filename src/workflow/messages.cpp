/*
 * Puts together what message boxes and file dialogs say, as strings built afresh on each call.
 * Fixed wording comes from two constant tables of the same shape, picked by the language passed
 * in; dialog titles and sentences about AWBM pictures are chosen inside their own functions. Texts
 * about a failed file operation share one path: the file's path goes into a pattern, then a line
 * break and the reason for the error follow. No state is kept, so a changed language shows in the
 * next text asked for.
 */
#include "workflow/messages.h"

#include "workflow/main_workflow.h"

#include <cstring>

namespace logowerk {
namespace {

// The texts up to askAfter are the program's original ones, word for word, with their umlauts
// spelt out ("Groesse") as they always were; the texts after them are newer and spell
// German with its umlauts.
struct MessageTable {
    // Label and pattern, each closed by a bar, so that it can be appended directly to a filter
    // that also ends in a bar.
    const char* allFilesEntry;
    const char* wrongSizeTitle;
    const char* epaSize;
    const char* bmpSize;
    // The name goes between askBefore and askAfter, which carry the spaces around it: "logo.epa"
    // gives "Save Changes to logo.epa ?".
    const char* askBefore;
    const char* askAfter;
    // The five patterns from here to noBackup must each contain "%1", the place where withName
    // puts the path.
    const char* notSaved;
    const char* bitmapNotWritten;
    const char* notRead;
    const char* notAPicture;
    const char* noBackup;
    // reasons, by io::IoErrorKind
    const char* notFound;
    const char* notRegularFile;
    const char* accessDenied;
    const char* noSpace;
    const char* alreadyExists;
    const char* changed;
    // Used when the error's kind has no text of its own and sysError is 0.
    const char* unknown; // no system error number to describe
};

// Filled by position, and all fields have the same type: two texts swapped here still compile and
// show up under the wrong error. Neighbouring literals without a comma between them form one text,
// as in bmpSize. A new field needs its text at the same place in both tables.
constexpr MessageTable German{
    "Alle Dateien (*.*)|*.*|",
    "Falsche Dateigroesse - ",
    "EPA-Dateigroesse muss 1602 oder 2367 bytes sein !",
    "BMP-Datei benoetigt folgende Eigenschaften:\r\nGroesse = 2582 oder 1742 bytes.\r\n"
    "Breite = 136 Pixel\r\nHoehe = 126 oder 84 Pixel\r\nFarbtiefe = 2 Farben(1Bit)",
    "Wollen Sie ",
    " vorher speichern ?",
    "Die Datei %1 konnte nicht gespeichert werden.",
    "Die Bitmap-Datei %1 konnte nicht geschrieben werden.",
    "Die Datei %1 konnte nicht gelesen werden.",
    "Die Datei %1 konnte nicht als Bild gelesen werden.",
    "Von %1 wurde keine Sicherungskopie angelegt.",
    "Datei oder Ordner nicht gefunden.",
    "Das ist keine gewöhnliche Datei (Ordner, Gerät oder Pipe).",
    "Zugriff verweigert (schreibgeschützt oder keine Berechtigung).",
    "Kein Platz mehr auf dem Datenträger.",
    "Die Datei ist schon vorhanden.",
    "Die Datei hat sich beim Lesen geändert.",
    "Ein-/Ausgabefehler.",
};

constexpr MessageTable English{
    "all Files (*.*)|*.*|",
    "Wrong Filesize - ",
    "EPA-Filesize must be 1602 or 2367 bytes !",
    "You need following settings:\r\nsize = 2582 or 1742 bytes.\r\nwidth = 136 pixel\r\n"
    "height = 126 or 84 pixel\r\nimage type = 2 colors(1bit)",
    "Save Changes to ",
    " ?",
    "The file %1 could not be saved.",
    "The bitmap file %1 could not be written.",
    "The file %1 could not be read.",
    "The file %1 could not be read as a picture.",
    "No backup copy of %1 was made.",
    "File or folder not found.",
    "It is not a regular file (a folder, device or pipe).",
    "Access denied (read-only or no permission).",
    "No space left on the disk.",
    "The file exists already.",
    "The file changed while it was read.",
    "Input/output error.",
};

// Any value other than German gets the English table.
const MessageTable& table(Language language) {
    return language == Language::German ? German : English;
}

// The pattern with its one "%1" replaced by name.
std::string withName(const char* pattern, const std::string& name) {
    // Only the first "%1" is replaced, and it lies in the pattern, so a file name that itself
    // contains "%1" comes through unchanged. A pattern without one would make find return npos and
    // replace throw std::out_of_range.
    std::string text = pattern;
    const auto at = text.find("%1");
    return text.replace(at, 2, name);
}

// Gives two lines, for example "The file a.epa could not be saved." and below it "No space left on
// the disk."
std::string namedFailure(const char* pattern, Language language, const std::string& path,
                         const io::IoError& error) {
    return withName(pattern, path) + "\r\n" + failureReason(language, error);
}

} // namespace

std::string epaFileFilter(Language language) {
    return "(*.epa)|*.epa|" + allFilesFilterEntry(language);
}

std::string bmpFileFilter(Language language) {
    return "(*.bmp)|*.bmp|" + allFilesFilterEntry(language);
}

std::string allFilesFilterEntry(Language language) {
    return table(language).allFilesEntry;
}

std::string awbmFileFilter(Language language) {
    return "(*.awbm)|*.awbm|" + allFilesFilterEntry(language);
}

std::string fileDialogTitle(Language language, FileDialogPurpose purpose) {
    const bool german = language == Language::German;
    switch (purpose) {
    case FileDialogPurpose::ChooseBiosImage:
        return german ? "BIOS-Datei wählen" : "Choose the BIOS image";
    case FileDialogPurpose::SaveNewBiosImage:
        return german ? "Neue BIOS-Datei speichern unter" : "Save the new BIOS image as";
    case FileDialogPurpose::ChoosePicture:
        return german ? "Bild zum Importieren wählen" : "Choose the picture to import";
    case FileDialogPurpose::SaveAwbmPicture:
        return german ? "AWBM-Bild speichern unter" : "Save the AWBM picture as";
    }
    // Reached only by a value outside the four purposes; the switch has no default, so a compiler
    // can warn when a new purpose lacks its title.
    return {};
}

std::string wrongSizeTitle(Language language, std::uintmax_t size) {
    // The size is the measured one, and openFile gets 0 for anything but a regular file, so a
    // folder yields "Wrong Filesize - 0 bytes".
    return table(language).wrongSizeTitle + std::to_string(size) + " bytes";
}

std::string epaSizeText(Language language) {
    return table(language).epaSize;
}
std::string bmpSizeText(Language language) {
    return table(language).bmpSize;
}

std::string saveQuestionText(Language language, const std::string& name) {
    return table(language).askBefore + name + table(language).askAfter;
}

// Kinds with a sentence in the table use it, in the language asked for; None and Other leave the
// switch and are described by the system error number instead.
std::string failureReason(Language language, const io::IoError& error) {
    const MessageTable& t = table(language);
    switch (error.kind) {
    case io::IoErrorKind::NotFound:
        return t.notFound;
    case io::IoErrorKind::NotRegularFile:
        return t.notRegularFile;
    case io::IoErrorKind::AccessDenied:
        return t.accessDenied;
    case io::IoErrorKind::NoSpace:
        return t.noSpace;
    case io::IoErrorKind::AlreadyExists:
        return t.alreadyExists;
    case io::IoErrorKind::Changed:
        return t.changed;
    case io::IoErrorKind::None:
    case io::IoErrorKind::Other:
        break;
    }
    // The text of strerror comes from the C library and does not follow the language argument. It
    // is copied into a string at once, because a later strerror call may overwrite its buffer.
    return error.sysError != 0 ? std::string(std::strerror(error.sysError)) : t.unknown;
}

std::string saveFailedText(Language language, const std::string& path, const io::IoError& error) {
    return namedFailure(table(language).notSaved, language, path, error);
}

std::string bitmapWriteFailedText(Language language, const std::string& path,
                                  const io::IoError& error) {
    return namedFailure(table(language).bitmapNotWritten, language, path, error);
}

std::string readFailedText(Language language, const std::string& path, const io::IoError& error) {
    return namedFailure(table(language).notRead, language, path, error);
}

// Takes no IoError, so unlike its neighbours it stays one line without a reason.
std::string pictureFailedText(Language language, const std::string& path) {
    return withName(table(language).notAPicture, path);
}

std::string backupFailedText(Language language, const std::string& path, const io::IoError& error) {
    return namedFailure(table(language).noBackup, language, path, error);
}

// The parts shared by several sentences are built before the switch, so colorCount gets the
// fault's depth even for the kinds whose text leaves it out.
std::string awbmFaultText(Language language, const awbm::Fault& fault) {
    const bool german = language == Language::German;
    const std::string size = std::to_string(fault.width) + " x " + std::to_string(fault.height);
    const std::string depth =
        std::to_string(awbm::colorCount(fault.depth)) + (german ? " Farben" : " colours");
    // Starts with a space and a verb, because each case supplies the subject. With needed 8 and
    // actual 5, HeaderCut reads "The AWBM file ends inside its header: it needs 8 bytes, the file
    // has 5."
    const std::string counts = (german ? " braucht " : " needs ") + std::to_string(fault.needed) +
                               (german ? " bytes, die Datei hat " : " bytes, the file has ") +
                               std::to_string(fault.actual) + ".";
    switch (fault.kind) {
    case awbm::FaultKind::NoSignature:
        return german ? "Die Datei beginnt nicht mit AWBM." : "The file does not begin with AWBM.";
    case awbm::FaultKind::HeaderCut:
        return german ? "Die AWBM-Datei endet in ihrem Kopf: er" + counts
                      : "The AWBM file ends inside its header: it" + counts;
    // Names the width and height found and the permitted range, without byte counts; the upper
    // limit is taken from awbm::MaxSide, so the text follows that constant.
    case awbm::FaultKind::SizeOutOfRange:
        return german ? "Ein AWBM-Bild von " + size +
                            " Pixeln gibt es nicht: Breite und Höhe müssen 1 bis " +
                            std::to_string(awbm::MaxSide) + " sein !"
                      : "An AWBM picture of " + size +
                            " pixels cannot be: width and height must be 1 to " +
                            std::to_string(awbm::MaxSide) + " !";
    // Here size and depth together are the subject of counts, as in "W x H in N colours needs
    // ...".
    case awbm::FaultKind::PixelsCut:
        return german ? "Die AWBM-Datei endet mitten in den Bildpunkten: " + size + " mit " +
                            depth + counts
                      : "The AWBM file ends inside its pixels: " + size + " in " + depth + counts;
    // The added "with a palette" makes the needed bytes read as those of the picture including its
    // palette.
    case awbm::FaultKind::PaletteCut:
        return german ? "Die Farbpalette der AWBM-Datei ist unvollständig: " + size + " mit " +
                            depth + " und Palette" + counts
                      : "The AWBM file's palette is cut short: " + size + " in " + depth +
                            " with a palette" + counts;
    }
    return {};
}

std::string awbmPictureText(Language language, int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    return language == Language::German
               ? "Dies ist ein AWBM-Bild von " + size + ": siehe Große Ansicht"
               : "This is an AWBM picture of " + size + ": see the large view";
}

std::string registrationErrorText(AssociationStep step) {
    // Stands for any step not tested below, so a new AssociationStep would show ".EPA" until it
    // gets a branch.
    const char* suffix = " [.EPA]";
    if (step == AssociationStep::DefaultApplication)
        suffix = " [(standard)=EPA]";
    else if (step == AssociationStep::DesktopEntry)
        suffix = " [EPA_auto_file\\shell\\open\\command]";
    // One operand has to be a std::string, as two char pointers cannot be added.
    return std::string("Registration-Error !") + suffix;
}

} // namespace logowerk
