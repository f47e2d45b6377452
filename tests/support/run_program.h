#pragma once
// Runs a real program of this project as a user's shell would, for the tests that check exit
// statuses and what lands on each stream.

#include <string>
#include <vector>

namespace logowerk::testing {

struct ProgramRun {
    int status = -1; // the exit status; -1 when the program could not start or was killed
    std::string out;
    std::string err;
};

// Runs program with arguments, standard input from /dev/null, and only this environment: HOME
// and the XDG folders inside folder (an existing folder of the test's own), LC_ALL=C, no
// display. The streams are caught in files inside folder, which are removed afterwards.
ProgramRun runProgram(const std::string& program, const std::string& folder,
                      std::vector<std::string> arguments);

} // namespace logowerk::testing
