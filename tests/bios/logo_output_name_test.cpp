// The default name of an extracted logo.
#include "bios/logo_output_name.h"

#include <gtest/gtest.h>

namespace logowerk::bios {
namespace {

TEST(LogoOutputName, ReplacesOrAddsTheExtensionOfTheLastComponent) {
    // A dot in a folder name is no extension, the leading dot of .bios belongs to the name, and a
    // trailing dot is used up instead of doubled. Of several extensions only the last goes, so
    // bios.tar.gz keeps .tar.
    const std::pair<const char*, const char*> cases[] = {
        {"bios.bin", "bios.EPA"},         {"/roms/6A69RM4C.BIN", "/roms/6A69RM4C.EPA"},
        {"roms/bios", "roms/bios.EPA"},   {"roms.v2/bios", "roms.v2/bios.EPA"},
        {"bios.tar.gz", "bios.tar.EPA"},  {"bios.", "bios.EPA"},
        {"roms/.bios", "roms/.bios.EPA"}, {"logo.epa", "logo.EPA"},
        {"my bios.rom", "my bios.EPA"},
    };
    for (const auto& [image, expected] : cases)
        EXPECT_EQ(logoOutputName(image), expected) << image;
}

} // namespace
} // namespace logowerk::bios
