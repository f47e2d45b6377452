#pragma once
// The picture loader on Qt: decodes a picture file with QImageReader from bytes read without
// blocking, so a FIFO or device put in place of the file cannot hang the window.

#include "workflow/ports.h"

#include <QImage>
#include <optional>
#include <string>

namespace logowerk {

// The file's picture, or nullopt when it cannot be read (not a regular file, unreadable,
// larger than maxBytes) or not decoded.
std::optional<QImage> decodePicture(const std::string& path, std::size_t maxBytes = 1 << 20);

class QtPictureLoader final : public PictureLoader {
  public:
    // The picture's natural size in pixels, or nullopt when decodePicture fails.
    std::optional<PictureSize> load(const std::string& path) override;
};

} // namespace logowerk
