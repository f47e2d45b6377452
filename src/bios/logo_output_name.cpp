#include "bios/logo_output_name.h"

namespace logowerk::bios {

std::string logoOutputName(const std::string& imagePath) {
    const auto slash = imagePath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = imagePath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? imagePath.substr(0, dot) : imagePath) + ".EPA";
}

} // namespace logowerk::bios
