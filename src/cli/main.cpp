// logowerk-cli: the arguments into one set of options, one command, its exit status. Plain C++:
// the commands that need Qt load it themselves (cli/qt_commands.h).
#include "cli/command_support.h"
#include "cli/commands.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = logowerk::cli::runProgram(arguments, std::cout, std::cerr);
    std::cout.flush();
    // A full or closed standard output is a failure, not a success with lost text.
    if (!std::cout && status == 0) {
        std::cerr << logowerk::cli::MessagePrefix << "cannot write to the standard output\n";
        return 1;
    }
    return status;
}
