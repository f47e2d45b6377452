#pragma once
// What every command of logowerk-cli does alike: reading an input by its size, the size
// messages, and writing an output whole or not at all.

#include "awbm/awbm_picture.h"
#include "io/file_io.h"
#include "logo/logo_variant.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk::cli {

// Every message on the error stream begins with this.
inline constexpr const char* MessagePrefix = "logowerk-cli: ";

struct SizedInput {
    std::vector<std::uint8_t> bytes; // the whole file, 2367 / 1602 or 2582 / 1742 bytes
    LogoVariant variant;
};

// Reads an EPA file accepted by its size alone. On a file of any other size prints the
// window's English size message (its title, then its text) and returns nullopt; the same after
// a message when the file cannot be read (missing, a folder, a FIFO: never blocks).
std::optional<SizedInput> readEpaInput(const std::string& path, std::ostream& err);

// An input that may be either kind of boot logo.
struct LogoInput {
    std::optional<SizedInput> epa;      // an EPA file, accepted by its size
    std::optional<awbm::Picture> awbm;  // or an AWBM picture, told by its signature
    std::vector<std::uint8_t> awbmFile; // the AWBM file's bytes as read
    std::size_t ignoredBytes = 0;       // of an AWBM file: bytes after its picture
    std::size_t fileSize = 0;
};

// Reads a file that begins with "AWBM" as an AWBM picture (a malformed one gets a message
// saying why), any other as an EPA file by its size with readEpaInput's messages. nullopt
// after a message.
std::optional<LogoInput> readLogoInput(const std::string& path, std::ostream& err);

// The same for the bytes of the file at path, read already (at least as far as an AWBM
// picture may reach, 2 MiB and one byte, or all of the file).
std::optional<LogoInput> logoInputOf(const std::string& path, std::vector<std::uint8_t> bytes,
                                     std::ostream& err);

// The same for a bitmap of 2582 or 1742 bytes, with the five-line bitmap size message.
std::optional<SizedInput> readBmpInput(const std::string& path, std::ostream& err);

// Reads any file up to maxBytes; nullopt after a message when it cannot be read or is larger.
std::optional<std::vector<std::uint8_t>> readWholeInput(const std::string& path,
                                                        std::size_t maxBytes, std::ostream& err);

// True, after a message, when output is the input file itself (also through links), so that a
// slip of the operands cannot replace the source; inputRole names the input in the message.
bool outputIsInput(const std::string& output, const std::string& input, std::ostream& err,
                   std::string_view inputRole = "the input");

// The message for an output that could not be written.
void cannotWrite(const std::string& output, const io::IoError& error, std::ostream& err);

// Writes bytes as the whole new content of output (io::writeFileAtomically). Refuses an output
// that is the input file itself, so that a slip of the operands cannot replace the source;
// inputRole names the input in that message. Returns false after a message.
bool writeOutput(const std::string& output, std::span<const std::uint8_t> bytes,
                 const std::string& input, std::ostream& err,
                 std::string_view inputRole = "the input");

// Prints line and a line break on out as the report of work done. The report is all that is
// lost when out is closed or full: the work is done, so the exit status stays as it is.
void report(std::ostream& out, const std::string& line);

} // namespace logowerk::cli
