#include "bios/logo_output_name.h"

#include "io/file_io.h"

namespace logowerk::bios {

std::string logoOutputName(const std::string& imagePath) {
    return io::withExtension(imagePath, ".EPA");
}

} // namespace logowerk::bios
