#pragma once
// Where the main window's fixed controls sit, by their names: one table that the window is
// built from and its tests check the widgets against.

#include <string_view>

namespace logowerk {

// A control's left and top edges and its size in twips, relative to the client area (the
// colour bar's to the palette's frame). A size of 0 x 0 is a label sized to its text, whose
// left and top edges stay; the logo view takes its own size, which is the one given here.
struct ControlPlace {
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr ControlPlace ControlPlaces[] = {
    {"Picture1", 120, 120, 2385, 2100},
    {"EpaNameAnzeige", 1200, 2400, 0, 0},
    {"Koordinaten", 120, 2760, 2295, 780},
    {"Farbauswahl", 120, 3480, 2172, 1332},
    {"FarbAuswahlBalken", 240, 240, 1692, 192},
    {"Picture2", 2520, 360, 4260, 1500},
    {"Label1", 4440, 1920, 0, 0},
    {"lblHyperlink", 3360, 0, 0, 0},
    {"ShowBmp_image", 6840, 120, 2100, 1950},
    {"BmpNameAnzeige", 7290, 2160, 0, 0},
    {"PicBild", 6840, 3120, 495, 495},
    {"Backup", 7680, 2640, 1215, 255},
    {"InversCheck", 7680, 3240, 1215, 255},
    {"SaveCheck", 7680, 3840, 1215, 255},
    {"ShowRaster", 7680, 4440, 1215, 255},
    {"Ende_Command", 120, 5160, 972, 525},
    {"LadeEpa_Command", 1200, 5280, 1095, 405},
    {"SichEpa_Command", 2280, 5280, 1095, 405},
    {"EpaToBmp", 3360, 5280, 1095, 405},
    {"Deutsch", 4560, 5280, 432, 432},
    {"American", 5040, 5280, 432, 432},
    {"Logowerk", 5640, 5280, 1095, 405},
    {"LadeBmp_Command", 6720, 5280, 1095, 405},
    {"Info", 7920, 5160, 972, 525},
};

// The place of the control named name; a name the table lacks does not compile.
consteval ControlPlace placeOf(std::string_view name) {
    for (const ControlPlace& place : ControlPlaces)
        if (place.name == name)
            return place;
    throw "no control of that name in ControlPlaces";
}

} // namespace logowerk
