#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/import_picture.h"

#include <ostream>

namespace logowerk::cli {

int runImport(const Options& options, std::ostream&, std::ostream& err) {
    const auto picture = readWholeInput(options.input, MaxPictureFileSize, err);
    if (!picture)
        return 1;
    const ImportResult result = importPicture(*picture, options);
    if (!result.ok()) {
        err << MessagePrefix << "cannot use " << options.input << ": " << result.error << '\n';
        return 1;
    }
    return writeOutput(options.output, result.fileBytes, options.input, err) ? 0 : 1;
}

} // namespace logowerk::cli
