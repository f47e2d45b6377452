#include "workflow/picture_import_texts.h"

#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {
namespace {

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

const PictureImportTexts& pictureImportTexts(Language language) {
    return language == Language::German ? German : English;
}

std::string pictureFileFilter(Language language, const std::string& patterns) {
    return std::string(pictureImportTexts(language).filterName) + " (" + patterns + ")|" +
           patterns + "|" + allFilesFilterEntry(language);
}

std::string pictureRefusedText(Language language, const std::string& path,
                               const PictureRefusal& refusal) {
    const bool german = language == Language::German;
    const std::string size = std::to_string(refusal.width) + " x " + std::to_string(refusal.height);
    // Where the picture comes from, after "picture" / "Bild".
    const std::string source =
        path.empty() ? (german ? " aus der Zwischenablage" : " on the clipboard") : " " + path;
    const std::string picture = (german ? "Das Bild" : "The picture") + source;
    switch (refusal.kind) {
    case PictureRefusal::Kind::Unreadable:
        if (!path.empty())
            return pictureFailedText(language, path);
        return picture + (german ? " konnte nicht gelesen werden." : " could not be read.");
    case PictureRefusal::Kind::Incomplete:
        return picture + (german ? " ist unvollständig: die Datei endet, bevor etwas davon "
                                   "gelesen werden konnte."
                                 : " is incomplete: its file ends before any of it could be read.");
    case PictureRefusal::Kind::Drawing:
        return picture + (german ? " ist eine SVG-Zeichnung und wird nicht gelesen; bitte zuerst "
                                   "als Bild (zum Beispiel PNG) exportieren."
                                 : " is an SVG drawing, which is not read; export it as a picture "
                                   "(PNG, for instance) first.");
    case PictureRefusal::Kind::TooLarge: {
        const std::string limit = std::to_string(refusal.pixelLimit);
        if (refusal.bitsPerPixel > 0) {
            const std::string bits = std::to_string(refusal.bitsPerPixel);
            return german ? picture + " hat " + size + " Pixel zu je " + bits +
                                " Bit und ist zu groß für den Import; Bilder dieser Farbtiefe "
                                "werden bis " +
                                limit + " Pixel importiert."
                          : picture + " is " + size + " pixels of " + bits +
                                " bits, too large to be imported; pictures of that depth can be "
                                "imported up to " +
                                limit + " pixels.";
        }
        return german ? picture + " hat " + size +
                            " Pixel und ist zu groß für den Import; importiert werden Bilder bis " +
                            limit + " Pixel."
                      : picture + " is " + size +
                            " pixels, too large to be imported; pictures up to " + limit +
                            " pixels can be imported.";
    }
    case PictureRefusal::Kind::TooManyScans: {
        const std::string scans = std::to_string(refusal.scans);
        return german ? "Das JPEG-Bild" + source + " ist in " + scans +
                            " Durchgängen gespeichert, zu vielen, um seine " + size +
                            " Pixel in vertretbarer Zeit zu lesen."
                      : "The JPEG picture" + source + " is stored in " + scans +
                            " scans, too many for its " + size +
                            " pixels to be read in reasonable time.";
    }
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
    const std::string mib = std::to_string(maxBytes >> 20);
    return language == Language::German
               ? "Die Datei " + path + " ist größer als " + mib + " MiB und wird nicht gelesen."
               : "The file " + path + " is larger than " + mib + " MiB and is not read.";
}

} // namespace logowerk
