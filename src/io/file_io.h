#pragma once
// Safe file access for files that come from anywhere: never blocks on a FIFO or device,
// never reads more than asked, and writes whole files or nothing.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk::io {

enum class FileKind { Missing, Regular, Directory, Other };

struct FileInfo {
    FileKind kind = FileKind::Missing;
    std::uintmax_t size = 0; // st_size for regular files, 0 for anything else
};

// What went wrong, so that callers can word it in the user's language.
enum class IoErrorKind {
    None,
    NotFound,       // no such file or folder
    NotRegularFile, // a folder, a device, a FIFO or a socket stands where a file is expected
    AccessDenied,   // permission or read-only medium
    NoSpace,        // disk or quota full
    AlreadyExists,  // a no-overwrite copy found its target present
    Changed,        // the file changed size or kind between checks
    Other,          // anything else; sysError holds errno
};

struct IoError {
    IoErrorKind kind = IoErrorKind::None;
    int sysError = 0; // errno of the failing call, 0 when none applies
    explicit operator bool() const { return kind != IoErrorKind::None; }
};

// Kind and size of the file at path, following symbolic links. Never opens the file.
FileInfo fileInfo(const std::string& path);

// Length used by the size checks: the size of a regular file, 0 for anything else
// (missing, folder, device, FIFO), so that such a name always fails a size check.
std::uintmax_t fileLength(const std::string& path);

struct ReadResult {
    std::vector<std::uint8_t> bytes;
    IoError error;
};

// Reads at most maxBytes from the start of a regular file. Opens without blocking and
// refuses anything that is not a regular file.
ReadResult readFile(const std::string& path, std::size_t maxBytes);

// Reads the whole of a file whose size the caller has measured: Changed, with no bytes, when
// the file no longer has that size, so that a file that shrank or grew in between is never
// taken cut short.
ReadResult readMeasuredFile(const std::string& path, std::uintmax_t measuredSize);

// Writes bytes as the whole new content of path, flushed to disk before it takes the name.
// Where the file system allows, the new content is an unnamed file until it is complete, so a
// run killed at any moment leaves nothing behind; elsewhere it is a temporary file beside the
// target, and a later write to the same name removes such leftovers once their writer is gone.
// On any failure the old file (if any) is left as it was and no temporary file remains. A
// symbolic link is written through to its final target and stays a link (a chain of more than
// MaxLinkChain links is refused); an existing target that is not a regular file is refused, and
// one that this user may not write or that has no write bit at all (AccessDenied). An existing
// file keeps its permission bits.
[[nodiscard]] IoError writeFileAtomically(const std::string& path,
                                          std::span<const std::uint8_t> bytes);

struct FileToWrite {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// The folders of a batch whose new names are still to be flushed to disk.
using FoldersToFlush = std::set<std::string>;

// writeFileAtomically for each file, in one go: all are written, flushed to disk together
// (once per file system rather than once per file) and then given their names. Returns one
// error per file, in order; a file that fails leaves the others unaffected. With deferred, the
// folders are added to it instead of being flushed at once, for one flushFolders after several
// calls: each file is then whole or absent at any moment, and durable under its name after
// flushFolders.
[[nodiscard]] std::vector<IoError> writeFilesAtomically(std::span<const FileToWrite> files,
                                                        FoldersToFlush* deferred = nullptr);

// Flushes the folders' entries to disk (best effort, as writeFileAtomically does).
void flushFolders(const FoldersToFlush& folders);

// For tests of the fallback: true makes every write use a named temporary file, as on a file
// system without unnamed ones.
void setNamedTemporaryFilesOnly(bool only);

// Copies source to target byte for byte, never replacing an existing target
// (AlreadyExists then). Written whole or not at all, in the way writeFileAtomically writes.
[[nodiscard]] IoError copyFileNoReplace(const std::string& source, const std::string& target);

// Most symbolic links that resolveLinks follows in a row; more, or a loop, is an error.
inline constexpr int MaxLinkChain = 255;

struct ResolvedPath {
    std::string path; // the final target; empty on error
    IoError error;
};

// The final target of a chain of symbolic links (path itself when it is not a link; a link's
// missing target is returned as it stands). Links are followed one at a time, so a chain
// longer than the kernel's limit for one lookup is followed too, up to MaxLinkChain links;
// a longer chain or a loop gives the error ELOOP.
[[nodiscard]] ResolvedPath resolveLinks(const std::string& path);

// What a write lands on: an existing file, told by its device and inode, or a name not there
// yet, told by its folder's device and inode and the name in it. Two paths with equal targets
// are written to the same file; so are a write target and an input with equal ones.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string newName; // empty for an existing file
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The file a write to path would replace or make, its links followed to their final target as
// writeFileAtomically follows them; nullopt when that cannot be looked up (a loop of links, a
// missing folder), so that the write itself fails.
[[nodiscard]] std::optional<FileIdentity> writeTarget(const std::string& path);

// The existing file at path, its links followed; nullopt when there is none.
[[nodiscard]] std::optional<FileIdentity> existingFile(const std::string& path);

// Whether output and existing name one existing file: a write to output would replace existing
// (writeTarget(output) is existingFile(existing)).
[[nodiscard]] bool sameFile(const std::string& output, const std::string& existing);

// Why path cannot be looked up, its links followed: None when it can; NotFound (also for a
// missing folder on the way), AccessDenied, or Other with ELOOP for a loop of links.
[[nodiscard]] IoError lookUpError(const std::string& path);

// Where the last component of path begins: one past its last "/", 0 when it has none.
[[nodiscard]] std::size_t fileNameStart(std::string_view path);

// The last component of path, the part after its last "/"; the whole path when it has none.
[[nodiscard]] std::string fileNameOf(const std::string& path);

// The folder part of path: "." without a slash, "/" for a name right under the root.
[[nodiscard]] std::string folderOf(const std::string& path);

// path with the extension of its last component replaced by extension (dot included), or with
// extension appended when that component has none ("a/logo.bmp" -> "a/logo.EPA", "dir.v2/logo"
// -> "dir.v2/logo.EPA"). A leading dot starts no extension (".rom" -> ".rom.EPA").
[[nodiscard]] std::string withExtension(const std::string& path, std::string_view extension);

// English fallback description of an error, for logs and the command-line tool.
std::string describe(const IoError& error);

} // namespace logowerk::io
