#pragma once
// The large view's texts in both languages.

namespace logowerk {

enum class Language;

struct LargeViewTexts {
    const char* title;       // the window's title, before the zoom
    const char* boardSwitch; // the switch that draws the POST screen
    const char* boardTip;
    const char* background;    // the label before the eight background colours
    const char* backgroundTip; // each of them
    const char* blink;         // the blink switch
    const char* blinkTip;
    const char* foreground;    // the label before the sixteen foreground colours
    const char* foregroundTip; // each of them
};

const LargeViewTexts& largeViewTexts(Language language);

} // namespace logowerk
