#include "cli/command_support.h"

#include "cli/printable.h"
#include "io/file_io.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <ostream>
#include <sys/stat.h>

namespace logowerk::cli {
namespace {

// The window's text has its lines joined by CR LF; a terminal wants LF alone.
std::string withLineFeeds(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines += text[i];
    }
    return lines;
}

void cannotRead(const std::string& path, const io::IoError& error, std::ostream& err) {
    err << MessagePrefix << "cannot read " << printable(path) << ": " << io::describe(error)
        << '\n';
}

// Reads path and decides its variant by the length read; largest is the larger accepted size.
std::optional<SizedInput> readSized(const std::string& path, std::size_t largest,
                                    std::optional<LogoVariant> (*variantFor)(std::uintmax_t),
                                    const std::string& sizeText, std::ostream& err) {
    auto read = io::readFile(path, largest + 1);
    if (read.error) {
        cannotRead(path, read.error, err);
        return std::nullopt;
    }
    std::uintmax_t size = read.bytes.size();
    if (size > largest) // only the first bytes were read: the message names the real length
        size = std::max<std::uintmax_t>(io::fileInfo(path).size, size);
    const auto variant = variantFor(size);
    if (!variant) {
        err << MessagePrefix << printable(path) << ": " << wrongSizeTitle(Language::English, size)
            << '\n'
            << withLineFeeds(sizeText) << '\n';
        return std::nullopt;
    }
    return SizedInput{std::move(read.bytes), *variant};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

std::optional<SizedInput> readEpaInput(const std::string& path, std::ostream& err) {
    return readSized(
        path, TallGrid.fileSize, [](std::uintmax_t size) { return variantForEpaSize(size); },
        epaSizeText(Language::English), err);
}

std::optional<SizedInput> readBmpInput(const std::string& path, std::ostream& err) {
    return readSized(
        path, TallGrid.bmpFileSize, [](std::uintmax_t size) { return variantForBmpSize(size); },
        bmpSizeText(Language::English), err);
}

std::optional<std::vector<std::uint8_t>> readWholeInput(const std::string& path,
                                                        std::size_t maxBytes, std::ostream& err) {
    auto read = io::readFile(path, maxBytes + 1);
    if (read.error) {
        cannotRead(path, read.error, err);
        return std::nullopt;
    }
    if (read.bytes.size() > maxBytes) {
        err << MessagePrefix << printable(path) << " is larger than " << (maxBytes >> 20)
            << " MiB and is not read\n";
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool writeOutput(const std::string& output, std::span<const std::uint8_t> bytes,
                 const std::string& input, std::ostream& err, std::string_view inputRole) {
    // Compared through the output's final target, so that a chain of links longer than one
    // lookup may follow still cannot lead back to the input.
    const io::ResolvedPath resolved = io::resolveLinks(output);
    if (sameFile(resolved.error ? output : resolved.path, input)) {
        err << MessagePrefix << "the output " << printable(output) << " is " << inputRole
            << " itself and is not overwritten; name another output\n";
        return false;
    }
    if (const auto error = io::writeFileAtomically(output, bytes)) {
        err << MessagePrefix << "cannot write " << printable(output) << ": " << io::describe(error)
            << '\n';
        return false;
    }
    return true;
}

void report(std::ostream& out, const std::string& line) {
    out << line << '\n';
    out.flush();
    out.clear();
}

} // namespace logowerk::cli
