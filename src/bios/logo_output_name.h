#pragma once
// The name an extracted logo gets when none is given.

#include <string>
#include <string_view>

namespace logowerk::bios {

// The image's path with the extension of its last component replaced by extension (".EPA",
// or ".AWBM" for an AWBM picture), or with it appended when that component has none ("bios.bin" ->
// "bios.EPA", "dir.v2/bios" -> "dir.v2/bios.EPA"). A leading dot does not start an extension
// (".rom" -> ".rom.EPA").
std::string logoOutputName(const std::string& imagePath, std::string_view extension = ".EPA");

} // namespace logowerk::bios
