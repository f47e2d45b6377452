#pragma once
// The commands that turn one file into another (bmp2epa, epa2bmp, render): one INPUT into
// OUTPUT, or a batch of INPUTs into a folder.

#include "cli/arguments.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk::cli {

// The output's bytes made from the file at input, or nullopt after a message on err.
using Conversion = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& input,
                                                                          std::ostream& err)>;

// How many files of a batch are converted, flushed to disk together and named at a time.
inline constexpr std::size_t BatchGroupSize = 256;

// Runs convert on options.input and writes options.output; or, with options.outputDir, on each
// of options.inputs, writing DIR/NAME with NAME the input's own name with its extension
// replaced by extension. Each file that fails gets its message (in the order of the inputs)
// and the others are still converted; a second input that would give the same output name is
// refused rather than overwriting the first. Returns 0, or 1 when any file failed.
int runConversion(const Options& options, const Conversion& convert, std::string_view extension,
                  std::ostream& err);

} // namespace logowerk::cli
