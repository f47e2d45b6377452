#pragma once
// The texts of --help and --version.

#include <string>

namespace logowerk::cli {

// Every command with its options, for --help.
const std::string& usageText();

// The version text, major "." minor: 1.50. --version prints it and the licence notice.
const std::string& versionText();

} // namespace logowerk::cli
