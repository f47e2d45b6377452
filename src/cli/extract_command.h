#pragma once
// logowerk-cli extract: the logo module out of an Award BIOS image.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace logowerk::cli {

struct ExtractOptions {
    bool list = false;        // --list: print every module found
    std::optional<int> index; // --index N: which logo to write when there are several
    std::string image;        // BIOS_IMAGE
    std::string output;       // OUTPUT; empty: the image's name with the extension EPA
};

// The bytes of a BIOS image of at most 16 MiB, or nullopt after a message on err.
std::optional<std::vector<std::uint8_t>> readBiosImage(const std::string& path, std::ostream& err);

// Runs the command; returns the exit status (0 success, 1 rejected input or failed I/O).
int runExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err);

} // namespace logowerk::cli
