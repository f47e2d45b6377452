#pragma once
// What the user chooses when a picture becomes a logo: plain values, no toolkit, so that the
// command line's parser and the window's workflow can hold them without the picture code.

namespace logowerk {

// How a picture is fitted into the logo's frame.
enum class Fit { Contain, Cover, Stretch };

// What an import makes: the 1-bit bitmap file, the EPA file or an AWBM picture.
enum class ImportTarget { Bitmap, Logo, Awbm };

struct ImportChoices {
    bool shortLogo = false;       // 136 x 84 instead of 136 x 126
    Fit fit = Fit::Contain;       //
    int threshold = 128;          // 0 to 255: luminance from here on is foreground (with
                                  // blackBackground or mono, and for a bitmap)
    bool dither = false;          // diffuse the error instead of taking the nearest colours
    bool invert = false;          // dark parts become the foreground (as threshold)
    bool blackBackground = false; // a logo's cells: foreground colours over black, the pattern
                                  // from threshold or dither, instead of both colours chosen
    bool mono = false;            // every cell white on black, the pattern as blackBackground's
    ImportTarget target = ImportTarget::Logo; //
    int awbmWidth = 136;                      // the AWBM picture's size, 1 to 1024 each
    int awbmHeight = 84;                      //
    int awbmColors = 16;                      // 16 or 256
    bool fullScreen = false;    // an AWBM picture for the full-screen slot: 640 x 480, 16 colours,
                                // only the entries the board shows as stored
    int fullScreenHeight = 480; // with fullScreen: 480, or 464 for a slot whose picture has
                                // the 640 x 464 the board shows of it
    friend bool operator==(const ImportChoices&, const ImportChoices&) = default;
};

// Whether a logo's cells take the pattern of a threshold or of grey-level dithering over black
// (blackBackground, mono) rather than the colour model's two colours per cell.
[[nodiscard]] constexpr bool patternByLuminance(const ImportChoices& choices) {
    return choices.blackBackground || choices.mono;
}

} // namespace logowerk
