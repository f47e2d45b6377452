#pragma once
// The shared temporary folder and file helpers, and the layouts the tests compute on their own.

#include "temp_dir.h"

#include <cstdint>
#include <vector>

namespace logowerk::cli::test {

using Bytes = std::vector<std::uint8_t>;

using logowerk::test::exists;
using logowerk::test::readBytes;
using logowerk::test::TempDir;
using logowerk::test::writeBytes;

// The 62 header bytes of a tall bitmap as a byte list, and the short one's from it.
Bytes expectedBmpHeader(bool tall);

// The 70 bytes that close every logo.
Bytes expectedTrailer();

} // namespace logowerk::cli::test
