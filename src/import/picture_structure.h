#pragma once
// What a picture file's own structure says before any decoder sees it: whether the file ends
// before the picture does, and how much work a JPEG's scans ask for. Plain C++, no decoding.

#include <cstdint>
#include <span>
#include <string_view>

namespace logowerk {

struct PictureStructure {
    bool cut = false;             // the file ends before the picture's data does
    long long jpegBlockScans = 0; // JPEG: the blocks of each scan, added over all scans
    int jpegScans = 0;            // JPEG: the scans before the end or the cut
    long long jpegBlocks = 0;     // JPEG: the blocks of all components of the frame
};

// Walks the blocks of a file of the given format as Qt's image reader names it ("png",
// "jpeg", "gif", "bmp", "ico", "cur"); any other format gives a PictureStructure with nothing
// found. A file that ends inside a block, or before the pixels its header announces, is cut.
// Any bytes are safe input.
[[nodiscard]] PictureStructure examineStructure(std::span<const std::uint8_t> bytes,
                                                std::string_view format);

} // namespace logowerk
