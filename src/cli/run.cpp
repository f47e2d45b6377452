/*
 * Turns the argument list into one command's run and its exit status. Parsing yields a variant of
 * option structs, and overload resolution on the struct it holds picks the run function, so no
 * command name is compared here. Import goes through the table of the separately loaded Qt module;
 * the other commands are called directly.
 */
#include "cli/arguments.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/extract_command.h"
#include "cli/qt_commands.h"
#include "cli/usage.h"
#include "licence_notice.h"
#include "version.h"

#include <ostream>

namespace logowerk::cli {
namespace {

// Each command's options run that command.
int run(const HelpOptions&, std::ostream& out, std::ostream&) {
    out << usageText();
    return 0;
}

int run(const VersionOptions&, std::ostream& out, std::ostream&) {
    out << VersionText << '\n' << LicenceNotice;
    return 0;
}

int run(const Bmp2EpaOptions& options, std::ostream& out, std::ostream& err) {
    return runBmp2Epa(options, out, err);
}

int run(const Epa2BmpOptions& options, std::ostream& out, std::ostream& err) {
    return runEpa2Bmp(options, out, err);
}

int run(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    return runRender(options, out, err);
}

int run(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    return runInfo(options, out, err);
}

int run(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    const QtCommands* qt = qtCommands("import", err);
    // A null table has already been explained on err by qtCommands, so only the failure status 1
    // is left to return.
    return qt != nullptr ? qt->runImport(options, out, err) : 1;
}

int run(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    return runExtract(options, out, err);
}

int run(const InsertOptions& options, std::ostream& out, std::ostream& err) {
    return runInsert(options, out, err);
}

int run(const ThumbnailOptions& options, std::ostream& out, std::ostream& err) {
    return runThumbnail(options, out, err);
}

} // namespace

int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = parseArguments(arguments);
    if (!parsed.ok()) {
        err << MessagePrefix << parsed.error << '\n'
            << MessagePrefix << "Try 'logowerk-cli --help' for the usage.\n";
        return 2;
    }
    // The visitor is compiled for each struct the variant can hold, so one that no run overload
    // accepts stops the build rather than failing at run time.
    return std::visit([&](const auto& options) { return run(options, out, err); }, parsed.options);
}

} // namespace logowerk::cli
