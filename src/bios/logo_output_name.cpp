/*
 * Leaves the whole naming rule to io::withExtension and returns its result unchanged.
 */
#include "bios/logo_output_name.h"

#include "io/file_io.h"

namespace logowerk::bios {

std::string logoOutputName(const std::string& imagePath, std::string_view extension) {
    return io::withExtension(imagePath, extension);
}

} // namespace logowerk::bios
