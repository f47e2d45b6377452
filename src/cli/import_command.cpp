/*
 * Converts one picture file into a logo file: the input is read whole and converted in memory, and
 * the output is written only after the conversion has succeeded. Everything the command says goes
 * to err.
 */
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/printable.h"
#include "import/import_picture.h"
#include "workflow/picture_import_texts.h"

#include <ostream>

namespace logowerk::cli {
int runImport(const ImportOptions& options, std::ostream&, std::ostream& err) {
    const auto picture = readWholeInput(options.picture, MaxPictureFileSize, err);
    if (!picture)
        return 1;
    const ImportResult result = importPicture(*picture, options.choices);
    // Printed before the result is judged, so these lines also accompany a picture that is then
    // refused.
    for (const std::string& line : result.libraryMessages)
        err << MessagePrefix << "reading " << printable(options.picture) << ": " << printable(line)
            << '\n';
    if (!result.ok()) {
        // A refusal takes precedence over result.error, which serves when no refusal is set.
        err << MessagePrefix << "cannot use " << printable(options.picture) << ": "
            << printable(result.refusal ? pictureRefusalClause(*result.refusal) : result.error)
            << '\n';
        return 1;
    }
    if (result.incomplete)
        err << MessagePrefix << "warning: " << printable(options.picture)
            << " is incomplete: its file ends before the picture does; the part that could be "
               "read is used\n";
    if (!writeOutput(options.output, result.fileBytes, options.picture, err))
        return 1;
    // Comes after the write, so a failed write ends without the note.
    if (!result.notice.empty())
        err << MessagePrefix << "note: " << result.notice << '\n';
    return 0;
}

} // namespace logowerk::cli
