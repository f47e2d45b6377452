/*
 * Supplies the picture import's wording in German and English, from fixed label tables and from
 * messages built around a file name or a refusal's numbers. A refusal becomes text in two ways: a
 * full sentence in the window's language, or an English clause without a full stop for the command
 * line. Both switch on the refusal's kind and share the English wording for oversized pictures,
 * JPEG scans and SVG drawings, so a change there shows in both. Nothing here keeps state between
 * calls.
 */
#include "workflow/picture_import_texts.h"

#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {
namespace {

// The strings fill PictureImportTexts by position, and each field is a const char*, so two swapped
// lines still compile and merely show the wrong label. A new field needs its string at the same
// place in both tables; one left out at the end becomes a null pointer.
constexpr PictureImportTexts German{
    "Bild importieren",
    "Bilder",
    "&Höhe:",
    "ho&ch, 136 x 126",
    "f&lach, 136 x 84",
    "&Einpassen:",
    "ganz zeigen",
    "füllen und beschneiden",
    "verzerrt füllen",
    "Fa&rben:",
    "&beide je Zelle gewählt",
    "Vordergrund über &Schwarz",
    "alles &weiß über Schwarz",
    "Schwelle&nwert:",
    "Ras&tern (Dithering)",
    "&Invertieren: dunkel wird Logo",
    "Vorschau, wie die Platine sie zeigt",
    "Die Bilddatei endet vorzeitig: gezeigt wird der Teil, der gelesen werden konnte.",
    "Die Zwischenablage enthält kein Bild.",
    "Erzeu&gen:",
    "E&PA-Logo",
    "AWB&M-Bild",
    "AWBM-Bil&d:",
    "16 Farben",
    "256 Farben",
    "&Vollbild, 640 x 480",
    "&OK",
    "&Abbrechen",
};

// The access keys are chosen apart from the German ones, and a new label needs a letter still free
// in this table: "blac&k" and "si&ze" mark late letters because B and S are taken.
constexpr PictureImportTexts English{
    "Import picture",
    "Pictures",
    "&Height:",
    "t&all, 136 x 126",
    "&short, 136 x 84",
    "&Fit:",
    "whole picture",
    "fill, cropped",
    "fill, stretched",
    "Colo&urs:",
    "&both chosen per cell",
    "foreground over blac&k",
    "all &white over black",
    "&Threshold:",
    "&Dithering",
    "&Invert: dark is the logo",
    "Preview, as the board shows it",
    "The picture's file ends early: what could be read is shown.",
    "The clipboard holds no picture.",
    "&Make:",
    "&EPA logo",
    "AWBM &picture",
    "AWBM si&ze:",
    "16 colours",
    "256 colours",
    "fu&ll screen, 640 x 480",
    "&OK",
    "&Cancel",
};

} // namespace

// Any language other than German gets the English table. The reference stays valid for the whole
// run, as both tables are constants of static storage.
const PictureImportTexts& pictureImportTexts(Language language) {
    return language == Language::German ? German : English;
}

// The patterns go in twice, once to be read and once to filter by: "*.png;*.jpg" gives "Pictures
// (*.png;*.jpg)|*.png;*.jpg|" followed by the entry for all files.
std::string pictureFileFilter(Language language, const std::string& patterns) {
    return std::string(pictureImportTexts(language).filterName) + " (" + patterns + ")|" +
           patterns + "|" + allFilesFilterEntry(language);
}

namespace {

std::string sizeText(const PictureRefusal& refusal) {
    return std::to_string(refusal.width) + " x " + std::to_string(refusal.height);
}

// What the window's sentence and the command line's clause say alike in English, after "the
// picture" (or "the JPEG picture"); verb says what it is too large for.
constexpr const char* ExportSvgEnglish = "export it as a picture (PNG, for instance) first";

// The result starts with its verb and has no full stop, so that a caller can put its own subject
// before it and end it as it needs.
std::string tooLargeEnglish(const PictureRefusal& refusal, const char* verb) {
    const std::string limit = std::to_string(refusal.pixelLimit);
    // A bit depth above 0 means the limit holds for that depth, and the text says so; with 0 the
    // limit is given for pictures in general. The limit is a count of pixels, not a side length.
    if (refusal.bitsPerPixel > 0)
        return "is " + sizeText(refusal) + " pixels of " + std::to_string(refusal.bitsPerPixel) +
               " bits, too large to be " + verb +
               "; pictures of that depth can be imported up to " + limit + " pixels";
    return "is " + sizeText(refusal) + " pixels, too large to be " + verb + "; pictures up to " +
           limit + " pixels can be imported";
}

std::string tooManyScansEnglish(const PictureRefusal& refusal) {
    return "is stored in " + std::to_string(refusal.scans) + " scans, too many for its " +
           sizeText(refusal) + " pixels to be read in reasonable time";
}

} // namespace

std::string pictureRefusedText(Language language, const std::string& path,
                               const PictureRefusal& refusal) {
    const bool german = language == Language::German;
    const std::string size = sizeText(refusal);
    // Where the picture comes from, after "picture" / "Bild".
    const std::string source =
        path.empty() ? (german ? " aus der Zwischenablage" : " on the clipboard") : " " + path;
    // An empty path turns the subject into "The picture on the clipboard"; otherwise the path
    // follows the noun, as in "The picture a.png".
    const std::string picture = (german ? "Das Bild" : "The picture") + source;
    switch (refusal.kind) {
    case PictureRefusal::Kind::Unreadable:
        // Only a file has a path to name in the general message; the clipboard's picture gets its
        // own sentence below.
        if (!path.empty())
            return pictureFailedText(language, path);
        return picture + (german ? " konnte nicht gelesen werden." : " could not be read.");
    case PictureRefusal::Kind::Incomplete:
        return picture + (german ? " ist unvollständig: die Datei endet, bevor etwas davon "
                                   "gelesen werden konnte."
                                 : " is incomplete: its file ends before any of it could be read.");
    case PictureRefusal::Kind::Drawing:
        // The English arm starts as a std::string because two character pointers cannot be added;
        // the German arm is then converted to the same type.
        return picture + (german ? " ist eine SVG-Zeichnung und wird nicht gelesen; bitte zuerst "
                                   "als Bild (zum Beispiel PNG) exportieren."
                                 : std::string(" is an SVG drawing, which is not read; ") +
                                       ExportSvgEnglish + ".");
    // The braces keep limit local to this case; without them the jump to the next label would
    // cross its initialisation, which does not compile.
    case PictureRefusal::Kind::TooLarge: {
        if (!german)
            return picture + " " + tooLargeEnglish(refusal, "imported") + ".";
        const std::string limit = std::to_string(refusal.pixelLimit);
        if (refusal.bitsPerPixel > 0)
            return picture + " hat " + size + " Pixel zu je " +
                   std::to_string(refusal.bitsPerPixel) +
                   " Bit und ist zu groß für den Import; Bilder dieser Farbtiefe werden bis " +
                   limit + " Pixel importiert.";
        return picture + " hat " + size +
               " Pixel und ist zu groß für den Import; importiert werden Bilder bis " + limit +
               " Pixel.";
    }
    case PictureRefusal::Kind::TooManyScans:
        // The subject is built anew from source, as picture does not say JPEG.
        if (!german)
            return "The JPEG picture" + source + " " + tooManyScansEnglish(refusal) + ".";
        return "Das JPEG-Bild" + source + " ist in " + std::to_string(refusal.scans) +
               " Durchgängen gespeichert, zu vielen, um seine " + size +
               " Pixel in vertretbarer Zeit zu lesen.";
    }
    // Reached only when kind matches none of the cases, and gives an empty text.
    return {};
}

std::string pictureRefusalClause(const PictureRefusal& refusal) {
    switch (refusal.kind) {
    case PictureRefusal::Kind::Unreadable:
        // The reason appears only in this clause, in brackets and left out when empty; the
        // window's sentence does not carry it.
        return "it is not a picture that can be read" +
               (refusal.reason.empty() ? std::string() : " (" + refusal.reason + ")");
    case PictureRefusal::Kind::Incomplete:
        return "the picture is incomplete: its file ends before the picture does";
    case PictureRefusal::Kind::Drawing:
        return std::string("an SVG drawing is not read; ") + ExportSvgEnglish;
    case PictureRefusal::Kind::TooLarge:
        return "the picture " + tooLargeEnglish(refusal, "read");
    case PictureRefusal::Kind::TooManyScans:
        return "the JPEG picture " + tooManyScansEnglish(refusal);
    }
    return {};
}

std::string madeAwbmOverPictureText(Language language, const std::string& path) {
    return language == Language::German
               ? path + " ist das Bild, aus dem das AWBM-Bild gemacht wurde, und wird nicht "
                        "überschrieben; wählen Sie einen anderen Namen."
               : path + " is the picture the AWBM picture was made from and is not "
                        "overwritten; choose another name.";
}

std::string pictureFileTooLargeText(Language language, const std::string& path,
                                    std::uintmax_t maxBytes) {
    // The shift divides by 1048576 and rounds down: 67108864 bytes read as 64 MiB, and a limit
    // below one MiB would read as 0.
    const std::string mib = std::to_string(maxBytes >> 20);
    return language == Language::German
               ? "Die Datei " + path + " ist größer als " + mib + " MiB und wird nicht gelesen."
               : "The file " + path + " is larger than " + mib + " MiB and is not read.";
}

} // namespace logowerk
