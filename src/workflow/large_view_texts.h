#pragma once
// The large view's texts in both languages.

#include "workflow/tools.h"

#include <array>
#include <string>

namespace logowerk {

enum class Language;

// A tool's button: its name, and what it does, for the tooltip.
struct ToolText {
    const char* name;
    const char* does;
};

struct LargeViewTexts {
    const char* title;       // the window's title, before the zoom
    const char* boardSwitch; // the switch that draws the POST screen
    const char* boardTip;
    const char* background;    // the label before the eight background colours
    const char* backgroundTip; // each of them
    const char* blink;         // the blink switch
    const char* blinkTip;
    const char* foreground;                      // the label before the sixteen foreground colours
    const char* foregroundTip;                   // each of them
    std::array<ToolText, AllTools.size()> tools; // in the order of AllTools
    const char* pixelGrid;                       // the switch of the lines between pixels
    const char* pixelGridTip;                    // what it does, after its name
    const char* fileMenu;                        // the window's menu of saving
    const char* boardMenu;                       // the menu of the board the drawing shows
    const char* boardOfImage;                    // its note while the image's own is shown
    const char* save;
    const char* saveAs;
    // The palette of an AWBM picture.
    const char* palette;  // the label above its entries
    const char* entryTip; // each entry
    const char* entry;    // before the number of the entry being edited
    const char* red;      // the three levels' labels
    const char* green;
    const char* blue;
    const char* levelTip;     // each level
    const char* chooseColour; // the button of the colour dialog
    const char* colourDialogTitle;
    const char* shownWhite;   // what the board does with a marked entry
    const char* fullScreenAs; // ... followed by the entry whose colour it shows
};

const LargeViewTexts& largeViewTexts(Language language);

// A tool button's tooltip: its name, its key in brackets, and what it does.
std::string toolTip(Language language, Tool tool);

} // namespace logowerk
