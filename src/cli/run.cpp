#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/qt_commands.h"
#include "cli/usage.h"
#include "licence_notice.h"

#include <ostream>

namespace logowerk::cli {

int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = parseArguments(arguments);
    if (!parsed.ok()) {
        err << MessagePrefix << parsed.error << '\n'
            << MessagePrefix << "Try 'logowerk-cli --help' for the usage.\n";
        return 2;
    }
    const Options& options = parsed.options;
    switch (options.command) {
    case Command::Help:
        out << usageText();
        return 0;
    case Command::Version:
        out << versionText() << '\n' << LicenceNotice;
        return 0;
    case Command::Bmp2Epa:
        return runBmp2Epa(options, out, err);
    case Command::Epa2Bmp:
        return runEpa2Bmp(options, out, err);
    case Command::Render:
        return runRender(options, out, err);
    case Command::Info:
        return runInfo(options, out, err);
    case Command::Import: {
        const QtCommands* qt = qtCommands("import", err);
        return qt != nullptr ? qt->runImport(options, out, err) : 1;
    }
    case Command::Extract:
        return runExtract(options.extract, out, err);
    case Command::Insert:
        return runInsert(options, out, err);
    case Command::Thumbnail:
        return runThumbnail(options, out, err);
    }
    return 2;
}

} // namespace logowerk::cli
