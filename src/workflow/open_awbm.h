#pragma once
// Telling an AWBM picture from the other files the window opens.

#include <string>

namespace logowerk {

// Whether path is a regular file of 8 bytes to awbm::MaxAwbmFileSize that begins with "AWBM".
// Opens no other file and reads four bytes at most.
[[nodiscard]] bool isAwbmFile(const std::string& path);

} // namespace logowerk
