#pragma once
// The bytes of an AWBM file: "AWBM", width and height as little-endian 16-bit values, the
// pixels, then an optional palette behind the tag "RGB ".
//
// 16 colours: each row holds plane 0, then planes 1, 2 and 3, each (width + 7) / 8 bytes with
// the leftmost pixel in the high bit; plane k is bit k of the pixel value. The palette holds
// 16 entries of blue, green, red. 256 colours: one byte per pixel, then "RGB " and 256 entries
// of red, green, blue. A file is read as 256 colours when "RGB " and a whole 256-entry palette
// follow width x height pixel bytes; otherwise as 16 colours. Bytes after the picture and its
// palette are never read by the board; they are ignored here too, and counted.

#include "awbm/awbm_picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace logowerk::awbm {

inline constexpr std::size_t HeaderSize = 8;
// The largest AWBM file read: a 1024 x 1024 picture of 256 colours is a little over 1 MiB.
inline constexpr std::size_t MaxAwbmFileSize = 2U * 1024U * 1024U;
inline constexpr std::size_t PaletteTagSize = 4;

enum class FaultKind {
    NoSignature,    // the file does not begin with "AWBM"
    HeaderCut,      // fewer than 8 bytes
    SizeOutOfRange, // width or height 0 or above MaxSide
    PixelsCut,      // the file ends inside the pixels
    PaletteCut,     // "RGB " follows the pixels, but not all of the palette does
};

// Why bytes are not an AWBM picture, with the numbers a message names.
struct Fault {
    FaultKind kind = FaultKind::NoSignature;
    int width = 0; // from the header, once it is there
    int height = 0;
    Depth depth = Depth::Colors16; // PixelsCut, PaletteCut: the depth whose bytes are short
    std::size_t needed = 0;        // bytes the file needs at least
    std::size_t actual = 0;        // bytes it has
    friend bool operator==(const Fault&, const Fault&) = default;
};

struct ReadResult {
    std::optional<Picture> picture; // set when the bytes are a sound AWBM file
    Fault fault;                    // why not, when picture is empty
    std::size_t ignoredBytes = 0;   // bytes after the picture and its palette
};

// Whether the bytes begin with the signature "AWBM": how an AWBM file is told from an EPA
// logo, which has none.
[[nodiscard]] bool hasAwbmSignature(std::span<const std::uint8_t> bytes);

// Bytes of the pixels alone: height x 4 x ((width + 7) / 8) for 16 colours, width x height
// for 256.
[[nodiscard]] std::size_t pixelBytes(int width, int height, Depth depth);

// Reads an AWBM file of any bytes; never throws, never reads outside them. Nonzero padding
// bits at the end of a 16-colour row are dropped.
[[nodiscard]] ReadResult readAwbm(std::span<const std::uint8_t> bytes);

// The file bytes of a picture; reading them gives the picture back. Throws
// std::invalid_argument with pictureProblem's sentence when it has one.
[[nodiscard]] std::vector<std::uint8_t> awbmFileBytes(const Picture& picture);

} // namespace logowerk::awbm
