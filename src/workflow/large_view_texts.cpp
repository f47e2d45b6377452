/*
 * Holds the large view's wording in German and English as two compile-time constants and hands out
 * the one for a language. Tools are looked up by position: the value of a Tool is the index of its
 * text, so both lists must follow the order of that enumeration. toolTip() builds on this lookup
 * and adds the tool's key.
 */
#include "workflow/large_view_texts.h"

#include "workflow/main_workflow.h"

namespace logowerk {
namespace {

// Designated initializers must follow the order in which the struct declares its members, and one
// left out still compiles, leaving that member at its default. An & marks the next letter for the
// keyboard; B and l are taken by the board switch and the blink box, so Blau is marked at its u.
// The last text ends in a blank without a full stop, so that an entry number can follow it.
constexpr LargeViewTexts German{
    .title = "Große Ansicht",
    .boardSwitch = "So, wie das &Board es zeigt",
    .boardTip = "Zeigt den ganzen Bildschirm beim Start des PCs in den VGA-Farben, mit Blinken "
                "und Symbol",
    .background = "Hintergrund:",
    .backgroundTip = "Hintergrundfarbe beim Malen",
    .blink = "B&linken",
    .blinkTip = "Gemalte Zellen blinken",
    .foreground = "Vordergrund:",
    .foregroundTip = "Vordergrundfarbe beim Malen",
    .tools = {{
        {"Zellfarbe", "jede Taste gibt der Zelle Vordergrund, Hintergrund und Blinken"},
        {"Stift", "die linke Taste setzt Pixel, die rechte löscht sie"},
        {"Linie", "eine gerade Linie vom Drücken bis zum Loslassen"},
        {"Rechteck", "der Rand eines Rechtecks vom Drücken bis zum Loslassen"},
        {"Füllen", "füllt die Fläche gleicher Pixel unter dem Zeiger"},
        {"Pipette", "nimmt die Farben unter dem Zeiger in die Palette"},
    }},
    .pixelGrid = "Pixelraster",
    .pixelGridTip = "Linien zwischen den Pixeln, ab vierfacher Vergrößerung",
    .fileMenu = "&Datei",
    .boardMenu = "B&IOS",
    .boardOfImage = "(die des BIOS-Images, aus dem das Logo stammt)",
    .save = "&Speichern",
    .saveAs = "Speichern &unter...",
    .palette = "Palette:",
    .entryTip = "Eintrag der Palette: die linke Taste des Stifts malt mit ihm, die rechte mit "
                "Eintrag 0",
    .entry = "Eintrag",
    .red = "&Rot:",
    .green = "&Grün:",
    .blue = "Bla&u:",
    .levelTip = "6-Bit-Stufe von 0 bis 63, wie die Datei sie speichert",
    .chooseColour = "&Farbe...",
    .colourDialogTitle = "Farbe des Eintrags wählen",
    .shownWhite = "In beiden Plätzen zeigt das Board diesen Eintrag immer weiß.",
    .fullScreenAs = "Im Vollbild-Platz zeigt das Board hier die Farbe von Eintrag ",
};

// Must fill the same members as the German table, with the tools in the same order. The tool
// descriptions begin in lower case because toolTip() puts them after a colon. The marked letters
// are chosen per language: the colour button has C here and F in German.
constexpr LargeViewTexts English{
    .title = "Large view",
    .boardSwitch = "As the &board shows it",
    .boardTip = "Shows the whole screen at the PC's start in the VGA colours, with blinking and "
                "the icon",
    .background = "Background:",
    .backgroundTip = "background colour for painting",
    .blink = "B&link",
    .blinkTip = "Painted cells blink",
    .foreground = "Foreground:",
    .foregroundTip = "foreground colour for painting",
    .tools = {{
        {"Cell colour", "any button gives the cell the foreground, background and blink"},
        {"Pencil", "the left button sets pixels, the right button clears them"},
        {"Line", "a straight line from the press to the release"},
        {"Rectangle", "the outline of a rectangle from the press to the release"},
        {"Fill", "fills the area of equal pixels under the pointer"},
        {"Eyedropper", "takes the colours under the pointer into the palette"},
    }},
    .pixelGrid = "Pixel grid",
    .pixelGridTip = "Lines between the pixels, from a zoom of four",
    .fileMenu = "&File",
    .boardMenu = "B&IOS",
    .boardOfImage = "(that of the BIOS image the logo came from)",
    .save = "&Save",
    .saveAs = "Save &as...",
    .palette = "Palette:",
    .entryTip = "palette entry: the pencil's left button draws with it, the right one with "
                "entry 0",
    .entry = "Entry",
    .red = "&Red:",
    .green = "&Green:",
    .blue = "Bl&ue:",
    .levelTip = "6-bit level from 0 to 63, as the file stores it",
    .chooseColour = "&Colour...",
    .colourDialogTitle = "Choose the colour of the entry",
    .shownWhite = "In either slot the board always shows this entry white.",
    .fullScreenAs = "In the full-screen slot the board shows the colour of entry ",
};

} // namespace

const LargeViewTexts& largeViewTexts(Language language) {
    // Only German is tested for, so any other value gets English. Both tables last as long as the
    // program, so the reference may be kept.
    return language == Language::German ? German : English;
}

std::string toolTip(Language language, Tool tool) {
    // The number of the tool is used as it is, so a new Tool needs its entry in both tables at the
    // same position.
    const ToolText& text = largeViewTexts(language).tools[static_cast<std::size_t>(tool)];
    // Starting with a std::string makes each + join text. A pencil with the key K would give
    // "Pencil (K): the left button sets pixels, the right button clears them".
    return std::string(text.name) + " (" + toolKey(tool) + "): " + text.does;
}

} // namespace logowerk
