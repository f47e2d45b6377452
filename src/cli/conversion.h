#pragma once
// The commands that turn one file into another (bmp2epa, epa2bmp, render): one INPUT into
// OUTPUT, or a batch of INPUTs into a folder.

#include "cli/options.h"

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

// Most files of a batch converted, flushed to disk together and named at a time. Each one is
// an open file until it has its name, so a group is smaller where the process may open fewer
// files (see batchGroupSize).
inline constexpr std::size_t MaxBatchGroupSize = 1024;

// A group also ends once the outputs it holds come to this many bytes, so that a batch of
// large pictures never holds more than this (and one picture) in memory.
inline constexpr std::size_t MaxBatchGroupBytes = 64U << 20;

// The group size for this process: MaxBatchGroupSize, or fewer when the limit of open files
// (raised to its hard limit when it is lower) leaves less room.
[[nodiscard]] std::size_t batchGroupSize();

// Runs convert on options.input and writes options.output; or, with options.outputDir, on each
// of options.inputs, writing DIR/NAME with NAME the input's own name with its extension
// replaced by extension. Each file that fails gets its message (in the order of the inputs)
// and the others are still converted. No output is written over an input of the batch or
// where an earlier output goes, judged by the files the writes would reach through any links
// (io::writeTarget): such an input is refused and not converted. Returns 0, or 1 when any file
// failed.
int runConversion(const FileOperands& options, const Conversion& convert,
                  std::string_view extension, std::ostream& err);

} // namespace logowerk::cli
