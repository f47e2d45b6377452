// The entry point of logowerk-cli-qt.so, which logowerk-cli loads for import and render.
#include "cli/command_support.h"
#include "cli/printable.h"
#include "cli/qt_commands.h"
#include "version.h"

#include <QString>
#include <cstring>
#include <iostream>

namespace {

// Qt's chatter about pictures (a decoder's warnings on an odd file) is not the tool's message;
// only its serious errors reach the user, in the tool's own form.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << logowerk::cli::MessagePrefix << logowerk::cli::printable(text.toStdString())
                  << '\n';
}

} // namespace

extern "C" __attribute__((visibility("default"))) const logowerk::cli::QtCommands*
logowerkCliQtCommands(const char* version, std::size_t optionsSize) {
    if (std::strcmp(version, logowerk::VersionText) != 0 ||
        optionsSize != logowerk::cli::QtOptionsLayout)
        return nullptr;
    qInstallMessageHandler(toolkitMessage);
    return &logowerk::cli::linkedQtCommands();
}
