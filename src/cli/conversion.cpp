#include "cli/conversion.h"

#include "cli/command_support.h"
#include "cli/printable.h"
#include "io/file_io.h"
#include "workflow/file_names.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <sys/resource.h>

namespace logowerk::cli {
namespace {

// Converts inputs[first, last) and writes what came out, all flushed together; the messages in
// the order of the inputs. False when any file failed.
bool convertGroup(const Options& options, const Conversion& convert, std::string_view extension,
                  std::size_t first, std::size_t last, std::set<std::string>& outputsTaken,
                  io::FoldersToFlush& folders, std::ostream& err) {
    const std::size_t count = last - first;
    std::vector<std::ostringstream> messages(count);
    std::vector<std::vector<std::uint8_t>> contents(count);
    std::vector<io::FileToWrite> files;
    std::vector<std::size_t> fileInput; // index in the group of each entry of files
    bool ok = true;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& input = options.inputs[first + k];
        std::string output = options.outputDir;
        if (output.back() != '/')
            output += '/';
        output += io::withExtension(bareFileName(input), extension);
        if (!outputsTaken.insert(output).second) {
            messages[k] << MessagePrefix << printable(input) << " is not converted: its output "
                        << printable(output) << " is that of an earlier input\n";
            ok = false;
            continue;
        }
        auto bytes = convert(input, messages[k]);
        if (!bytes || outputIsInput(output, input, messages[k])) {
            ok = false;
            continue;
        }
        contents[k] = std::move(*bytes);
        files.push_back({std::move(output), contents[k]});
        fileInput.push_back(k);
    }
    const std::vector<io::IoError> errors = io::writeFilesAtomically(files, &folders);
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (errors[f]) {
            cannotWrite(files[f].path, errors[f], messages[fileInput[f]]);
            ok = false;
        }
    }
    for (const auto& message : messages)
        err << message.str();
    return ok;
}

} // namespace

std::size_t batchGroupSize() {
    constexpr rlim_t Spare = 64; // for the inputs, the folders and what the libraries open
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 256;
    const rlim_t wanted = MaxBatchGroupSize + Spare;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        rlimit raised = limit;
        raised.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return MaxBatchGroupSize;
    return limit.rlim_cur > Spare + 16 ? static_cast<std::size_t>(limit.rlim_cur - Spare) : 16;
}

int runConversion(const Options& options, const Conversion& convert, std::string_view extension,
                  std::ostream& err) {
    if (options.outputDir.empty()) {
        const auto bytes = convert(options.input, err);
        return bytes && writeOutput(options.output, *bytes, options.input, err) ? 0 : 1;
    }
    const io::FileInfo folder = io::fileInfo(options.outputDir);
    if (folder.kind != io::FileKind::Directory) {
        err << MessagePrefix << "cannot write into " << printable(options.outputDir) << ": "
            << (folder.kind == io::FileKind::Missing ? "no such folder" : "not a folder") << '\n';
        return 1;
    }
    std::set<std::string> outputsTaken;
    io::FoldersToFlush folders; // once at the end: each output is whole at any moment anyway
    bool ok = true;
    const std::size_t groupSize = batchGroupSize();
    for (std::size_t first = 0; first < options.inputs.size(); first += groupSize) {
        const std::size_t last = std::min(options.inputs.size(), first + groupSize);
        ok = convertGroup(options, convert, extension, first, last, outputsTaken, folders, err) &&
             ok;
    }
    io::flushFolders(folders);
    return ok ? 0 : 1;
}

} // namespace logowerk::cli
