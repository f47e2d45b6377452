#pragma once
// logowerk-cli run in-process on its arguments: the exit status and what it wrote on its two
// streams.

#include "cli/commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace logowerk::cli::test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runProgram(arguments, out, err);
    return {status, out.str(), err.str()};
}

} // namespace logowerk::cli::test
