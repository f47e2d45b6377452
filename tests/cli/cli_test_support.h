#pragma once
// The shared temporary folder and file helpers, and the layouts the tests compute on their own.

#include "temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logowerk::cli::test {

using Bytes = std::vector<std::uint8_t>;

using logowerk::test::exists;
using logowerk::test::readBytes;
using logowerk::test::TempDir;
using logowerk::test::writeBytes;

// What a command line run in-process returned and printed on each stream.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs arguments in-process as logowerk-cli's main does, both streams caught.
Result run(const std::vector<std::string>& arguments);

// The 62 header bytes of a tall bitmap as a byte list, and the short one's from it.
Bytes expectedBmpHeader(bool tall);

// The 70 bytes that close every logo.
Bytes expectedTrailer();

} // namespace logowerk::cli::test
