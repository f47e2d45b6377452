#include "cli/conversion.h"

#include "cli/command_support.h"
#include "cli/printable.h"
#include "io/file_io.h"
#include "workflow/file_names.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <sys/resource.h>

namespace logowerk::cli {
namespace {

// What the batch will write where, settled for every input before any file is written, so that
// no output (also through a link) is written over an input of the batch or over another output.
struct PlannedOutput {
    std::string path;
    std::string refusal; // why this input is not converted; empty when it is
};

std::string outputPath(const std::string& folder, const std::string& input,
                       std::string_view extension) {
    std::string output = folder;
    if (output.back() != '/')
        output += '/';
    return output + io::withExtension(io::fileNameOf(input), extension);
}

std::vector<PlannedOutput> planOutputs(const FileOperands& options, std::string_view extension) {
    std::map<io::FileIdentity, std::size_t> inputs; // each input file, by its first operand
    for (std::size_t k = 0; k < options.inputs.size(); ++k)
        if (const auto file = io::existingFile(options.inputs[k]))
            inputs.emplace(*file, k);
    std::set<std::string> names;        // outputs named so far
    std::set<io::FileIdentity> targets; // and the files they are written to
    std::vector<PlannedOutput> plan;
    plan.reserve(options.inputs.size());
    for (std::size_t k = 0; k < options.inputs.size(); ++k) {
        const std::string& input = options.inputs[k];
        PlannedOutput planned{outputPath(options.outputDir, input, extension), {}};
        // A target that cannot be looked up is left to the write, which says why it fails.
        const auto target = io::writeTarget(planned.path);
        const bool taken =
            !names.insert(planned.path).second || (target && !targets.insert(*target).second);
        const auto other = target ? inputs.find(*target) : inputs.end();
        if (taken) {
            planned.refusal = printable(input) + " is not converted: its output " +
                              printable(planned.path) + " is that of an earlier input";
        } else if (other != inputs.end() && other->second == k) {
            planned.refusal =
                "the output " + printable(planned.path) +
                " is the input itself and is not overwritten; choose another --output-dir";
        } else if (other != inputs.end()) {
            planned.refusal =
                printable(input) + " is not converted: its output " + printable(planned.path) +
                " is the input " + printable(options.inputs[other->second]) +
                " of this batch, which is not overwritten; choose another --output-dir";
        }
        plan.push_back(std::move(planned));
    }
    return plan;
}

// Converts the inputs from first on and writes what came out, all flushed together, until
// the group holds groupSize files or MaxBatchGroupBytes; the messages in the order of the
// inputs. Returns one past the last input converted; ok turns false when any file failed.
std::size_t convertGroup(const FileOperands& options, const Conversion& convert,
                         const std::vector<PlannedOutput>& plan, std::size_t first,
                         std::size_t groupSize, io::FoldersToFlush& folders, bool& ok,
                         std::ostream& err) {
    std::vector<std::ostringstream> messages;
    std::vector<std::vector<std::uint8_t>> contents;
    std::vector<std::size_t> converted; // the input of each entry of contents
    std::size_t bytes = 0;
    std::size_t next = first;
    for (; next < plan.size() && converted.size() < groupSize && bytes < MaxBatchGroupBytes;
         ++next) {
        std::ostringstream& message = messages.emplace_back();
        if (!plan[next].refusal.empty()) {
            message << MessagePrefix << plan[next].refusal << '\n';
            ok = false;
            continue;
        }
        auto output = convert(options.inputs[next], message);
        if (!output) {
            ok = false;
            continue;
        }
        bytes += output->size();
        contents.push_back(std::move(*output));
        converted.push_back(next);
    }
    std::vector<io::FileToWrite> files;
    for (std::size_t f = 0; f < contents.size(); ++f)
        files.push_back({plan[converted[f]].path, contents[f]});
    const std::vector<io::IoError> errors = io::writeFilesAtomically(files, &folders);
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (errors[f]) {
            cannotWrite(files[f].path, errors[f], messages[converted[f] - first]);
            ok = false;
        }
    }
    for (const auto& message : messages)
        err << message.str();
    return next;
}

// Why files cannot be made in folder, in a few words; empty when they can.
std::string folderProblem(const std::string& folder) {
    const io::FileInfo info = io::fileInfo(folder);
    if (info.kind == io::FileKind::Directory)
        return {};
    if (info.kind != io::FileKind::Missing)
        return "not a folder";
    const io::IoError error = io::lookUpError(folder);
    if (error.sysError == ELOOP)
        return io::resolveLinks(folder).error
                   ? "a loop of symbolic links"
                   : "a chain of more symbolic links than the system follows in one name";
    if (error.kind == io::IoErrorKind::NotFound || !error)
        return "no such folder";
    return io::describe(error);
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

int runConversion(const FileOperands& options, const Conversion& convert,
                  std::string_view extension, std::ostream& err) {
    if (options.outputDir.empty()) {
        const auto bytes = convert(options.input, err);
        return bytes && writeOutput(options.output, *bytes, options.input, err) ? 0 : 1;
    }
    if (const std::string problem = folderProblem(options.outputDir); !problem.empty()) {
        err << MessagePrefix << "cannot write into " << printable(options.outputDir) << ": "
            << problem << '\n';
        return 1;
    }
    const std::vector<PlannedOutput> plan = planOutputs(options, extension);
    io::FoldersToFlush folders; // once at the end: each output is whole at any moment anyway
    bool ok = true;
    const std::size_t groupSize = batchGroupSize();
    for (std::size_t next = 0; next < plan.size();)
        next = convertGroup(options, convert, plan, next, groupSize, folders, ok, err);
    io::flushFolders(folders);
    return ok ? 0 : 1;
}

} // namespace logowerk::cli
