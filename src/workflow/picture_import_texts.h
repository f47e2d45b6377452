#pragma once
// The texts of the picture import in both languages: its dialog and its messages (its menu
// entries are in the language table's menu texts).

#include "workflow/picture_import.h"

#include <cstdint>
#include <string>

namespace logowerk {

enum class Language;

// The dialog's labels carry their access keys ("&"), none of them shared with another control
// of the dialog in the same language.
struct PictureImportTexts {
    const char* dialogTitle; // the import dialog's title
    const char* filterName;  // the open dialog's entry for every picture format
    const char* heightLabel; // the logo's height
    const char* tall;        //   136 x 126
    const char* shortLogo;   //   136 x 84
    const char* fitLabel;    // how the picture fills the frame
    const char* contain;     //   whole picture, centred
    const char* cover;       //   fills the frame, cropped
    const char* stretch;     //   both sides scaled apart
    const char* coloursLabel;
    const char* colourCells;     //   each cell's foreground and background chosen
    const char* blackBackground; //   foreground colours over black, pattern by luminance
    const char* white;           //   every cell white over black
    const char* thresholdLabel;
    const char* dither; // error diffusion
    const char* invert; // dark parts become the foreground
    const char* previewLabel;
    const char* incompleteNote; // shown in the dialog for a picture whose file ends early
    const char* noClipboardPicture;
    const char* makeLabel;   // what the import makes:
    const char* epaLogo;     //   an EPA logo, with the choices above
    const char* awbmPicture; //   an AWBM picture, with the choices below
    const char* awbmLabel;   // the AWBM picture's colours and size
    const char* colors16;
    const char* colors256;
    const char* fullScreen; // the picture for the full-screen slot
    const char* ok;
    const char* cancel;
};

const PictureImportTexts& pictureImportTexts(Language language);

// The open dialog's filter: every picture pattern, then all files.
std::string pictureFileFilter(Language language, const std::string& patterns);

// Why the picture in the file at path (empty: the clipboard's) cannot be imported.
std::string pictureRefusedText(Language language, const std::string& path,
                               const PictureRefusal& refusal);

// The same in one English clause for the command line, after "cannot use PATH: " ("it is not a
// picture that can be read (...)").
[[nodiscard]] std::string pictureRefusalClause(const PictureRefusal& refusal);

// A picture file larger than maxBytes is not read.
std::string pictureFileTooLargeText(Language language, const std::string& path,
                                    std::uintmax_t maxBytes);

// The name chosen for a made AWBM picture is the picture file it was made from.
std::string madeAwbmOverPictureText(Language language, const std::string& path);

} // namespace logowerk
