#pragma once
// What a file dropped on a window is: told by what it begins with first, then by its size,
// so that a picture whose size happens to be a logo's is still a picture.

#include <cstdint>
#include <span>
#include <string>

namespace logowerk {

enum class DroppedFile {
    Awbm,    // an AWBM picture: opened as Load EPA opens it
    Epa,     // 2367 or 1602 bytes and no picture's signature: an EPA logo
    Bitmap,  // 2582 or 1742 bytes and no other picture's signature: a bitmap to load
    Picture, // a picture's signature: the import
    Other,   // anything else: a BIOS image or the import, which says what is wrong with it
};

// Whether bytes begin as a picture file the import reads: PNG, JPEG, GIF, BMP, WebP, TIFF,
// ICO and CUR, PBM to PPM, XPM or SVG. Any bytes are safe input.
[[nodiscard]] bool hasPictureSignature(std::span<const std::uint8_t> bytes);

// The kind of the file at path, from its first bytes and its size. A BMP of a bitmap's size
// is a Bitmap; anything but a regular file is Other. Reads a few bytes at most.
[[nodiscard]] DroppedFile droppedFileKind(const std::string& path);

} // namespace logowerk
