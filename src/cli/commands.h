#pragma once
// The commands of logowerk-cli. Each takes its own options, reports on the two streams and
// returns the exit status: 0 success, 1 a rejected input or failed reading or writing. Output
// files are written whole or not at all.

#include "cli/options.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace logowerk::cli {

int runBmp2Epa(const Bmp2EpaOptions& options, std::ostream& out, std::ostream& err);
int runEpa2Bmp(const Epa2BmpOptions& options, std::ostream& out, std::ostream& err);
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
int runInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);
// In the Qt part (cli/qt_commands.h): runProgram reaches it through the Qt module.
int runImport(const ImportOptions& options, std::ostream& out, std::ostream& err);
// An EPA or AWBM file in place; any other picture through the Qt module's runInsertPicture,
// which converts it for the slot and makes it fit.
int runInsert(const InsertOptions& options, std::ostream& out, std::ostream& err);
int runInsertPicture(const InsertOptions& options, std::ostream& out, std::ostream& err);
int runThumbnail(const ThumbnailOptions& options, std::ostream& out, std::ostream& err);

// The whole program: parses the arguments after the program name and runs the command they
// name. Returns the exit status, 2 for a usage error (its message and a hint on err).
int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace logowerk::cli
