#pragma once
// The text of --help.

#include <string>

namespace logowerk::cli {

// Every command with its options, for --help.
const std::string& usageText();

} // namespace logowerk::cli
