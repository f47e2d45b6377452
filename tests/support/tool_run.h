#pragma once
// logowerk-cli run in-process, as a whole program or one command: the exit status and what it
// wrote on its two streams.

#include "cli/commands.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace logowerk::testing {

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs command(out, err), which returns an exit status, with both streams caught.
template <typename Command> Outcome caught(Command command) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(out, err);
    return {status, out.str(), err.str()};
}

// One command run on its options (runExtract, runInfo, ...).
template <typename Options>
Outcome runCommand(int (*command)(const Options&, std::ostream&, std::ostream&),
                   const Options& options) {
    return caught([&](std::ostream& out, std::ostream& err) { return command(options, out, err); });
}

// The arguments after the program name, run as logowerk-cli's main runs them.
inline Outcome runTool(const std::vector<std::string>& arguments) {
    return caught(
        [&](std::ostream& out, std::ostream& err) { return cli::runProgram(arguments, out, err); });
}

} // namespace logowerk::testing
