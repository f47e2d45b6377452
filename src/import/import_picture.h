#pragma once
// Turning any picture into a logo or a 1-bit bitmap of the exact format.

#include "import/import_choices.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

// Pictures larger than this are not read: far beyond any picture meant for 136 x 126 pixels.
inline constexpr std::size_t MaxPictureFileSize = 64u << 20;

struct ImportResult {
    std::vector<std::uint8_t> fileBytes; // the whole output file; empty on failure
    std::string error;                   // why the picture could not be used; empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Decodes pictureBytes (any format Qt's image reader knows, told apart by content, EXIF
// orientation applied) and makes the output file's bytes from them as choices say: shortLogo, fit,
// threshold or dither, invert, mono, target. Transparent parts count as background.
// target Bitmap: the 1-bit bitmap this program writes (fixed header, zero padding), 2582 or
// 1742 bytes. target Logo: the EPA file as saving writes it, 2367 or 1602 bytes, each cell's
// attribute the palette colour nearest to the mean colour of its foreground pixels in the
// scaled picture (black left out, as it would hide them), 15 for a cell without foreground or
// with mono. Any bytes are safe input: a picture that cannot be decoded gives an error, never
// a crash. Needs no QGuiApplication and no display.
[[nodiscard]] ImportResult importPicture(std::span<const std::uint8_t> pictureBytes,
                                         const ImportChoices& choices);

} // namespace logowerk
