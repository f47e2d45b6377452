/*
 * Holds the captions and tooltips of the main window's controls as one constant column per
 * language and hands out the column asked for.
 */
#include "workflow/language_table.h"

#include "workflow/main_workflow.h"

namespace logowerk {
namespace {

// The strings are matched to the fields of LanguageColumn by position alone. As all are plain text
// pointers, two swapped lines still compile and label the wrong control.
constexpr LanguageColumn German{
    "&Ende",
    "EPA &Laden",
    "EPA &Sichern",
    "BMP La&den",
    "&Meldungen",
    "&Negativ",
    "&Raster",
    "Vordergrundfarbe",
    "Vordergrundfarbe",
    "Erstellt EPA aus BMP",
    "Erstellt BMP aus EPA",
    "Lade EPA zum Bearbeiten",
    "Lade Bitmap zum Umwandeln",
    "Sichere EPA",
    "Beendet Logowerk",
    "Lies mich !",
    "Erstellt EPA-Backup [Dateiname].[fortlaufende Zahl als Dateierweiterung]",
    "Ein-/Ausblenden der Meldungen zum Sichern der EPAs",
    "Vertauscht die Farben (schwarz/weiß) beim Umwandeln von BMP nach EPA",
    "Raster ein-/ausblenden",
    "Besuchen Sie die Logowerk-Homepage: ",
};

// The last text ends in a space because the homepage address is appended to it.
constexpr LanguageColumn English{
    "&Exit",
    "&Load EPA",
    "&Save EPA",
    "Loa&d BMP",
    "&Messages",
    "&Negative",
    "&Grid",
    "foregroundcolor",
    "foregroundcolor",
    "Create EPA from BMP",
    "Create BMP from EPA",
    "Load EPA to edit",
    "Load Bitmap to convert",
    "Save EPA",
    "Close Logowerk",
    "Read me !",
    "Create EPA-Backup [filename].[continuoused number as file-extension]",
    "Show/hide messages to save EPAs",
    "Revers the colors (black/white) during conversion from BMP to EPA image",
    "Show/hide grid",
    "Visit the homepage of Logowerk: ",
};

} // namespace

// The reference is to a constant that lasts as long as the program, so callers may keep it.
const LanguageColumn& languageColumn(Language language) {
    return language == Language::German ? German : English;
}

} // namespace logowerk
