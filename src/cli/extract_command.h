#pragma once
// logowerk-cli extract: the logo module out of an Award BIOS image.

#include <iosfwd>
#include <optional>
#include <string>

namespace logowerk::cli {

struct ExtractOptions {
    bool list = false;        // --list: print every module found
    std::optional<int> index; // --index N: which logo to write when there are several
    std::string image;        // BIOS_IMAGE
    std::string output;       // OUTPUT; empty: the image's name with the extension EPA
};

// Runs the command; returns the exit status (0 success, 1 rejected input or failed I/O).
int runExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err);

} // namespace logowerk::cli
