#pragma once
// Any picture into the window: what the workflow asks the picture side and what it gets back.
// The Qt side reads the picture and shows the import dialog; tests use a scripted fake.

#include "logo/epa_image.h"
#include "logo/logo_variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

enum class Language;

// Why a picture cannot be imported, with the numbers its message gives.
struct PictureRefusal {
    enum class Kind {
        Unreadable,   // not a picture the reader knows, or damaged beyond reading
        Incomplete,   // its file ends before anything could be read
        Drawing,      // a vector drawing
        TooLarge,     // more pixels, or decoded bytes, than the import takes on
        TooManyScans, // a JPEG whose scans would take too long to read
    };
    Kind kind = Kind::Unreadable;
    int width = 0;            // the picture's size, where known
    int height = 0;           //
    long long pixelLimit = 0; // TooLarge: the most pixels a picture like it may have
    int bitsPerPixel = 0;     // TooLarge: the depth, when that set the limit; else 0
    int scans = 0;            // TooManyScans

    friend bool operator==(const PictureRefusal&, const PictureRefusal&) = default;
};

// The logo chosen with OK in the import dialog.
struct ImportedLogo {
    EpaImage image{};
    LogoVariant variant = LogoVariant::Tall;
};

// How an import ended: a logo or an AWBM picture (OK), a refusal (the picture could not be
// read and no dialog was shown), or none of them (Cancel).
struct PictureImportOutcome {
    std::optional<ImportedLogo> logo;
    std::optional<PictureRefusal> refusal;
    std::optional<std::vector<std::uint8_t>> awbmFile; // OK with an AWBM picture: its file
};

class PictureImportPort {
  public:
    virtual ~PictureImportPort() = default;
    // The file patterns of every picture format the import reads, "*.png;*.jpg;...".
    virtual std::string picturePatterns() = 0;
    // Reads the picture in bytes and, when it can be used, shows the import dialog for it,
    // its texts in language.
    virtual PictureImportOutcome importPicture(std::span<const std::uint8_t> bytes,
                                               Language language) = 0;
    // Whether the clipboard holds a picture now.
    virtual bool clipboardHasPicture() = 0;
    // The same as importPicture for the picture on the clipboard (a refusal if it holds none).
    virtual PictureImportOutcome importClipboardPicture(Language language) = 0;
};

} // namespace logowerk
