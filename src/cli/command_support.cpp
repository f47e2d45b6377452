/*
 * Reads inputs for the commands and guards their outputs, turning every failure into prefixed text
 * on the error stream and an empty or false result. Sized inputs are read one byte past the
 * largest accepted length, so a longer file shows itself without being read whole. A logo of
 * unknown kind is first tested for the AWBM signature and otherwise goes through the same size
 * check as an EPA file.
 */
#include "cli/command_support.h"

#include "awbm/awbm_format.h"
#include "cli/printable.h"
#include "io/file_io.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <ostream>

namespace logowerk::cli {
namespace {

// The window's text has its lines joined by CR LF; a terminal wants LF alone, and every line
// of the tool's standard error begins with its prefix.
std::string prefixedLines(const std::string& text) {
    // The prefix goes in front and after each line feed: "A\r\nB" becomes two prefixed lines. Text
    // ending in a line feed would leave a bare prefix at the end, so callers add the last line
    // break themselves.
    std::string lines(MessagePrefix);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines += text[i];
        if (text[i] == '\n')
            lines += MessagePrefix;
    }
    return lines;
}

void cannotRead(const std::string& path, const io::IoError& error, std::ostream& err) {
    err << MessagePrefix << "cannot read " << printable(path) << ": " << io::describe(error)
        << '\n';
}

// Decides the variant of bytes read from path by their length; largest is the larger accepted
// size, and at most largest + 1 bytes were read.
std::optional<SizedInput> sizedInput(const std::string& path, std::vector<std::uint8_t> bytes,
                                     std::size_t largest,
                                     std::optional<LogoVariant> (*variantFor)(std::uintmax_t),
                                     const std::string& sizeText, std::ostream& err) {
    std::uintmax_t size = bytes.size();
    // With 2368 bytes read of a 5000-byte file, the size becomes 5000. The maximum keeps it above
    // the limit even if the file has shrunk or its length is not available.
    if (size > largest) // only the first bytes were read: the message names the real length
        size = std::max<std::uintmax_t>(io::fileInfo(path).size, size);
    const auto variant = variantFor(size);
    if (!variant) {
        err << MessagePrefix << printable(path) << ": " << wrongSizeTitle(Language::English, size)
            << '\n'
            << prefixedLines(sizeText) << '\n';
        return std::nullopt;
    }
    return SizedInput{std::move(bytes), *variant};
}

std::optional<SizedInput> readSized(const std::string& path, std::size_t largest,
                                    std::optional<LogoVariant> (*variantFor)(std::uintmax_t),
                                    const std::string& sizeText, std::ostream& err) {
    // The extra byte tells a file of exactly the largest size from a longer one.
    auto read = io::readFile(path, largest + 1);
    if (read.error) {
        cannotRead(path, read.error, err);
        return std::nullopt;
    }
    return sizedInput(path, std::move(read.bytes), largest, variantFor, sizeText, err);
}

std::optional<LogoVariant> epaVariant(std::uintmax_t size) {
    return variantForEpaSize(size);
}

} // namespace

std::optional<SizedInput> readEpaInput(const std::string& path, std::ostream& err) {
    return readSized(path, TallGrid.fileSize, epaVariant, epaSizeText(Language::English), err);
}

std::optional<LogoInput> readLogoInput(const std::string& path, std::ostream& err) {
    auto read = io::readFile(path, awbm::MaxAwbmFileSize + 1);
    if (read.error) {
        cannotRead(path, read.error, err);
        return std::nullopt;
    }
    return logoInputOf(path, std::move(read.bytes), err);
}

std::optional<LogoInput> logoInputOf(const std::string& path, std::vector<std::uint8_t> bytes,
                                     std::ostream& err) {
    LogoInput input;
    // Taken before the cut below, so it counts the bytes handed in.
    input.fileSize = bytes.size();
    if (!awbm::hasAwbmSignature(bytes)) {
        // Leaves the same bytes readSized would have read, one more than the tall logo's size, so
        // sizedInput still sees a file that is too long and looks up its real length for the
        // message.
        if (bytes.size() > TallGrid.fileSize + 1U)
            bytes.resize(TallGrid.fileSize + 1U);
        input.epa = sizedInput(path, std::move(bytes), TallGrid.fileSize, epaVariant,
                               epaSizeText(Language::English), err);
        if (!input.epa)
            return std::nullopt;
        return input;
    }
    // Tested before parsing, since bytes may be only the start of a larger file.
    if (bytes.size() > awbm::MaxAwbmFileSize) {
        err << MessagePrefix << printable(path) << " is larger than "
            << (awbm::MaxAwbmFileSize >> 20)
            << " MiB, far larger than any AWBM picture, and is not read\n";
        return std::nullopt;
    }
    awbm::ReadResult picture = awbm::readAwbm(bytes);
    if (!picture.picture) {
        err << MessagePrefix << printable(path) << ": "
            << awbmFaultText(Language::English, picture.fault) << '\n';
        return std::nullopt;
    }
    // The picture is moved out first and the raw bytes last, as readAwbm needed them until now.
    input.awbm = std::move(picture.picture);
    input.ignoredBytes = picture.ignoredBytes;
    input.awbmFile = std::move(bytes);
    return input;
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
    // A file of exactly maxBytes passes; the message shifts by 20 bits to show whole MiB, so a
    // limit below 1 MiB would read as 0.
    if (read.bytes.size() > maxBytes) {
        err << MessagePrefix << printable(path) << " is larger than " << (maxBytes >> 20)
            << " MiB and is not read\n";
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so the move saves copying the whole
    // file.
    return std::move(read.bytes);
}

bool outputIsInput(const std::string& output, const std::string& input, std::ostream& err,
                   std::string_view inputRole) {
    if (!io::sameFile(output, input))
        return false;
    err << MessagePrefix << "the output " << printable(output) << " is " << inputRole
        << " itself and is not overwritten; name another output\n";
    return true;
}

void cannotWrite(const std::string& output, const io::IoError& error, std::ostream& err) {
    err << MessagePrefix << "cannot write " << printable(output) << ": " << io::describe(error)
        << '\n';
}

bool writeOutput(const std::string& output, std::span<const std::uint8_t> bytes,
                 const std::string& input, std::ostream& err, std::string_view inputRole) {
    // Has to come before the write, which would replace the source.
    if (outputIsInput(output, input, err, inputRole))
        return false;
    // An error object that tests true means failure; the caller gets false with the message
    // already printed.
    if (const auto error = io::writeFileAtomically(output, bytes)) {
        cannotWrite(output, error, err);
        return false;
    }
    return true;
}

void report(std::ostream& out, const std::string& line) {
    out << line << '\n';
    // Flushing makes a closed or full stream fail here, and clear then drops that failure so it
    // does not stick to out.
    out.flush();
    out.clear();
}

} // namespace logowerk::cli
