// logowerk-cli: the arguments into one set of options, one command, its exit status.
#include "cli/command_support.h"
#include "cli/commands.h"

#include <QString>
#include <iostream>

namespace {

// Qt's chatter about pictures (a decoder's warnings on an odd file) is not the tool's message;
// only its serious errors reach the user, in the tool's own form.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << logowerk::cli::MessagePrefix << text.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(toolkitMessage);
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
