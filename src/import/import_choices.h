#pragma once
// What the user chooses when a picture becomes a logo: plain values, no toolkit, so that the
// command line's parser and the window's workflow can hold them without the picture code.

namespace logowerk {

// How a picture is fitted into the logo's frame.
enum class Fit { Contain, Cover, Stretch };

// What an import makes: the 1-bit bitmap file, the EPA file or an AWBM picture.
enum class ImportTarget { Bitmap, Logo, Awbm };

struct ImportChoices {
    bool shortLogo = false;                   // 136 x 84 instead of 136 x 126
    Fit fit = Fit::Contain;                   //
    int threshold = 128;                      // 0 to 255: luminance from here on is foreground
    bool dither = false;                      // diffuse the grey levels instead of the threshold
    bool invert = false;                      // dark parts become the foreground
    bool mono = false;                        // every cell white instead of its nearest colour
    ImportTarget target = ImportTarget::Logo; //
    int awbmWidth = 136;                      // the AWBM picture's size, 1 to 1024 each
    int awbmHeight = 84;                      //
    int awbmColors = 16;                      // 16 or 256
};

} // namespace logowerk
