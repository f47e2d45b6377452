#pragma once
// Any picture into the window: what the workflow asks the picture side and what it gets back.
// The Qt side reads the picture and shows the import dialog; tests use a scripted fake.

#include "import/picture_refusal.h"
#include "logo/epa_image.h"
#include "logo/logo_variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

enum class Language;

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
