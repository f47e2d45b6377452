#pragma once
// Turning any picture into a logo or a 1-bit bitmap of the exact format.

#include "import/import_choices.h"
#include "import/picture_limits.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

// The output file's bytes made from a picture read by loadPicture, as choices say: shortLogo,
// fit, threshold or dither, invert, mono, target. Transparent parts count as background.
// target Bitmap: the 1-bit bitmap this program writes (fixed header, zero padding), 2582 or
// 1742 bytes. target Logo: the EPA file as saving writes it, 2367 or 1602 bytes, each cell's
// attribute the palette colour nearest to the mean colour of its foreground pixels in the
// scaled picture (black left out, as it would hide them), 15 for a cell without foreground or
// with mono. target Awbm: an AWBM picture of awbmWidth x awbmHeight (black around a contained
// picture) in awbmColors colours with its palette, chosen by awbm::quantize, dither spreading
// the error; throws std::invalid_argument when those choices are out of range (importPicture
// checks them first). working must not be null. The same picture and choices give the same bytes.
[[nodiscard]] std::vector<std::uint8_t> convertPicture(const QImage& working,
                                                       const ImportChoices& choices);

struct ImportResult {
    std::vector<std::uint8_t> fileBytes; // the whole output file; empty on failure
    std::string error;                   // why the picture could not be used; empty on success
    bool incomplete = false;             // the picture's file was cut short (made all the same)
    std::string notice; // what the user should know about a made AWBM picture; mostly empty
    std::vector<std::string> libraryMessages; // what the image libraries said while reading
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// loadPicture, then convertPicture: the bytes, or the error in describeFault's words (or why
// the AWBM choices are out of range), and for an AWBM picture awbmNotice's notice. Any
// bytes are safe input. Needs no QGuiApplication and no display.
[[nodiscard]] ImportResult importPicture(std::span<const std::uint8_t> pictureBytes,
                                         const ImportChoices& choices);

} // namespace logowerk
