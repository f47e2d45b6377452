#include "workflow/large_view_texts.h"

#include "workflow/main_workflow.h"

namespace logowerk {
namespace {

constexpr LargeViewTexts German{
    "Große Ansicht",
    "So, wie das &Board es zeigt",
    "Zeigt den ganzen Bildschirm beim Start des PCs in den VGA-Farben, mit Blinken und Symbol",
    "Hintergrund:",
    "Hintergrundfarbe beim Malen",
    "B&linken",
    "Gemalte Zellen blinken",
    "Vordergrund:",
    "Vordergrundfarbe beim Malen",
};

constexpr LargeViewTexts English{
    "Large view",
    "As the &board shows it",
    "Shows the whole screen at the PC's start in the VGA colours, with blinking and the icon",
    "Background:",
    "background colour for painting",
    "B&link",
    "Painted cells blink",
    "Foreground:",
    "foreground colour for painting",
};

} // namespace

const LargeViewTexts& largeViewTexts(Language language) {
    return language == Language::German ? German : English;
}

} // namespace logowerk
