#pragma once
// What info and extract --list tell of a file, as one JSON object for scripts (--json), and
// the facts the text tables share with it.

#include "awbm/awbm_picture.h"
#include "bios/bios_modules.h"
#include "cli/command_support.h"
#include "cli/json.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk::cli {

// How many of the picture's pixel values its pixels use.
[[nodiscard]] int usedPixelValues(const awbm::Picture& picture);

// The offset of the first byte at which an EPA file's trailer differs from the standard one;
// nullopt when it is the standard one.
[[nodiscard]] std::optional<int> trailerDifference(const SizedInput& epa);

// info --json of an EPA logo or an AWBM picture read from path.
[[nodiscard]] Json logoDescription(const std::string& path, const LogoInput& input);

// info --json of the BIOS image read from path: its generation, layout, sums and slots; with
// modules (extract --list --json) its modules before them.
[[nodiscard]] Json imageDescription(const std::string& path, std::span<const std::uint8_t> image,
                                    const std::vector<bios::BiosModule>* modules);

} // namespace logowerk::cli
