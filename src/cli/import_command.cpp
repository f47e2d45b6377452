#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/printable.h"
#include "import/import_picture.h"

#include <ostream>

namespace logowerk::cli {
namespace {

ImportChoices importChoices(const Options& options) {
    ImportChoices choices;
    choices.shortLogo = options.shortLogo;
    choices.fit = options.fit;
    choices.threshold = options.threshold;
    choices.dither = options.dither;
    choices.invert = options.invert;
    choices.blackBackground = options.blackBackground;
    choices.mono = options.mono;
    choices.target = options.target;
    choices.awbmWidth = options.awbmWidth;
    choices.awbmHeight = options.awbmHeight;
    choices.awbmColors = options.awbmColors;
    choices.fullScreen = options.fullScreen;
    return choices;
}

} // namespace

int runImport(const Options& options, std::ostream&, std::ostream& err) {
    const auto picture = readWholeInput(options.input, MaxPictureFileSize, err);
    if (!picture)
        return 1;
    const ImportResult result = importPicture(*picture, importChoices(options));
    for (const std::string& line : result.libraryMessages)
        err << MessagePrefix << "reading " << printable(options.input) << ": " << printable(line)
            << '\n';
    if (!result.ok()) {
        err << MessagePrefix << "cannot use " << printable(options.input) << ": "
            << printable(result.error) << '\n';
        return 1;
    }
    if (result.incomplete)
        err << MessagePrefix << "warning: " << printable(options.input)
            << " is incomplete: its file ends before the picture does; the part that could be "
               "read is used\n";
    if (!writeOutput(options.output, result.fileBytes, options.input, err))
        return 1;
    if (!result.notice.empty())
        err << MessagePrefix << "note: " << result.notice << '\n';
    return 0;
}

} // namespace logowerk::cli
