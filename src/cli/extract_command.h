#pragma once
// logowerk-cli extract: the logo module out of an Award BIOS image.

#include "cli/options.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk::cli {

// The bytes of a BIOS image of at most 16 MiB, or nullopt after a message on err.
std::optional<std::vector<std::uint8_t>> readBiosImage(const std::string& path, std::ostream& err);

// The lines that tell what image is as a whole: the generation its system BIOS names, its
// layout and sums, and its two slots with what each holds and its room; or why its layout is
// not one insert can change.
void printImageDescription(std::span<const std::uint8_t> image, std::ostream& out);

// Runs the command; returns the exit status (0 success, 1 rejected input or failed I/O).
int runExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err);

} // namespace logowerk::cli
