/*
 * Looks up, reads and resolves paths through POSIX calls, turning a failed call's errno into an
 * IoError so that callers branch on a kind. Reads go through one descriptor that is opened,
 * checked and only then read, and a read against a measured size builds on the plain bounded read.
 * Following links by hand underlies the write-target lookup, which in turn decides whether two
 * paths meet in one file. The path helpers work on the text alone and touch no file. No state is
 * kept between calls.
 */
#include "io/file_io.h"

#include "io/file_io_internal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::io {
namespace detail {

// Several errno values fold into one kind, but the value itself stays in sysError, so describe can
// still word an Other error through strerror. Zero gives an IoError that tests false, which lets a
// caller pass on a result without checking it first.
IoError fromErrno(int err) {
    switch (err) {
    case 0:
        return {};
    case ENOENT:
    case ENOTDIR:
        return {IoErrorKind::NotFound, err};
    case EACCES:
    case EPERM:
    case EROFS:
        return {IoErrorKind::AccessDenied, err};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {IoErrorKind::NoSpace, err};
    case EEXIST:
        return {IoErrorKind::AlreadyExists, err};
    case EISDIR:
    case ENXIO:
        return {IoErrorKind::NotRegularFile, err};
    default:
        return {IoErrorKind::Other, err};
    }
}

} // namespace detail

using detail::FileDescriptor;
using detail::fromErrno;

std::size_t fileNameStart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string fileNameOf(const std::string& path) {
    return path.substr(fileNameStart(path));
}

std::string folderOf(const std::string& path) {
    const std::size_t start = fileNameStart(path);
    if (start == 0)
        return ".";
    // For "/logo" the name starts at 1, and cutting before the slash would leave an empty string
    // instead of the root.
    if (start == 1)
        return "/";
    return path.substr(0, start - 1);
}

FileInfo fileInfo(const std::string& path) {
    struct stat st {};
    // Every stat failure counts as Missing, a denied folder on the way included; lookUpError tells
    // the reasons apart.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return {FileKind::Missing, 0};
    if (S_ISREG(st.st_mode))
        return {FileKind::Regular, static_cast<std::uintmax_t>(st.st_size)};
    if (S_ISDIR(st.st_mode))
        return {FileKind::Directory, 0};
    return {FileKind::Other, 0};
}

std::uintmax_t fileLength(const std::string& path) {
    return fileInfo(path).size;
}

ReadResult readFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type can
    // be checked. O_NOCTTY keeps a terminal device from becoming the process's controlling
    // terminal.
    const int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (raw < 0) {
        result.error = fromErrno(errno);
        return result;
    }
    FileDescriptor fd(raw);
    // The descriptor is examined, not the path, so the file that is checked is the one read even
    // if the name is given to another file meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = fromErrno(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = {IoErrorKind::NotRegularFile, 0};
        return result;
    }
    // Room for the measured size and one byte more, so that a file that grows is seen; never
    // the whole of maxBytes up front, which may be far more than the file holds.
    const auto measured = static_cast<std::uintmax_t>(st.st_size);
    // For 10 measured bytes and a maxBytes of 100 the buffer is 11: the first read can return 10,
    // and the next has one byte of room in which to report the end. With a maxBytes of 4 it is 4,
    // and the loop stops there without an error.
    result.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes, measured + 1)));
    std::size_t done = 0;
    while (done < maxBytes) {
        // Reached only when the file outgrew its measured size. A full buffer of 11 grows to 4118,
        // or to maxBytes if that is less; as done is below maxBytes here, there is always new
        // room, so a read of 0 means end of file and not an empty buffer.
        if (done == result.bytes.size())
            result.bytes.resize(std::min(maxBytes, 2 * done + 4096));
        const ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = fromErrno(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    return result;
}

ReadResult readMeasuredFile(const std::string& path, std::uintmax_t measuredSize) {
    // One byte more than measured, so that a file that grew is seen as well.
    ReadResult read = readFile(path, static_cast<std::size_t>(measuredSize) + 1);
    // With 10 measured, up to 11 bytes are asked for: a file now of 9 gives 9, one of 12 gives 11,
    // and both differ from 10.
    if (!read.error && read.bytes.size() != measuredSize)
        read = {{}, {IoErrorKind::Changed, 0}};
    return read;
}

ResolvedPath resolveLinks(const std::string& path) {
    std::string current = path;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        // A failed lstat ends the walk without an error, as a missing target is a valid place to
        // write; other causes show up when the caller uses the path.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {current, {}};
        // Tested only once current is known to be a link, so a chain of exactly MaxLinkChain links
        // still resolves, and a loop ends here too.
        if (followed == MaxLinkChain)
            return {{}, fromErrno(ELOOP)};
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), PATH_MAX);
        if (n < 0)
            return {{}, fromErrno(errno)};
        if (n == PATH_MAX) // the target may have been cut short
            return {{}, fromErrno(ENAMETOOLONG)};
        std::string target(buffer.data(), static_cast<std::size_t>(n));
        if (target.empty())
            return {{}, fromErrno(ENOENT)};
        if (target.front() != '/') {
            // Relative to the link's own folder; that folder taken as the real one, so that
            // the name does not grow with every link of a long chain.
            char* folder = ::realpath(folderOf(current).c_str(), nullptr);
            if (folder == nullptr)
                return {{}, fromErrno(errno)};
            const std::string base = folder;
            std::free(folder);
            target = (base == "/" ? "" : base) + "/" + target;
        }
        current = std::move(target);
    }
}

namespace {

// The identity stat gives path, with newName; errno says why on nullopt.
std::optional<FileIdentity> identityOf(const std::string& path, std::string newName) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino), std::move(newName)};
}

} // namespace

std::optional<FileIdentity> writeTarget(const std::string& path) {
    const ResolvedPath resolved = resolveLinks(path);
    if (resolved.error)
        return std::nullopt;
    auto existing = identityOf(resolved.path, {});
    // Saved at once, since later calls may overwrite errno; it has meaning only when existing is
    // empty.
    const int why = errno;
    if (existing || why != ENOENT)
        return existing;
    // Not there yet: the write makes the name in the final target's folder.
    std::string name = fileNameOf(resolved.path);
    // A path such as "dir/" or one ending in ".." names no file that could be created.
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return identityOf(folderOf(resolved.path), std::move(name));
}

std::optional<FileIdentity> existingFile(const std::string& path) {
    return identityOf(path, {});
}

// An output that does not exist yet carries a newName, while an existing file's is empty, so the
// two never compare equal. Two hard links to one inode do.
bool sameFile(const std::string& output, const std::string& existing) {
    const auto target = writeTarget(output);
    const auto file = existingFile(existing);
    return target && file && *target == *file;
}

IoError lookUpError(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return {};
    return fromErrno(errno);
}

std::string withExtension(const std::string& path, std::string_view extension) {
    const std::size_t nameStart = fileNameStart(path);
    // The dot is sought in the whole path and must lie past the name's first character: in
    // "dir.v2/logo" it is at 3, before the name at 7, so nothing is cut. Only the last extension
    // goes: "a.b.c" keeps "a.b".
    const auto dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

std::string describe(const IoError& error) {
    switch (error.kind) {
    case IoErrorKind::None:
        return "no error";
    case IoErrorKind::NotFound:
        return "no such file or folder";
    case IoErrorKind::NotRegularFile:
        return "not a regular file";
    case IoErrorKind::AccessDenied:
        return "permission denied";
    case IoErrorKind::NoSpace:
        return "no space left on the device";
    case IoErrorKind::AlreadyExists:
        return "the file exists already";
    case IoErrorKind::Changed:
        return "the file changed while it was read";
    case IoErrorKind::Other:
        break;
    }
    return error.sysError != 0 ? std::string(std::strerror(error.sysError)) : "input/output error";
}

} // namespace logowerk::io
