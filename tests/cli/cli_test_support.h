#pragma once
// The shared support the cli tests use (folders, files, the tool run in-process), and the
// layouts the tests compute on their own.

#include "temp_dir.h"
#include "tool_run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logowerk::cli::test {

using Bytes = std::vector<std::uint8_t>;

using logowerk::testing::exists;
using logowerk::testing::Outcome;
using logowerk::testing::readBytes;
using logowerk::testing::runTool;
using logowerk::testing::TempDir;
using logowerk::testing::writeBytes;

// The 62 header bytes of a tall bitmap as a byte list, and the short one's from it.
Bytes expectedBmpHeader(bool tall);

// The 70 bytes that close every logo.
Bytes expectedTrailer();

} // namespace logowerk::cli::test
