#include "io/file_io.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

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

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the close's own error, which can be a delayed write error.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes bytes to a fresh temporary file beside target and returns its name, or an error.
IoError writeTemporary(const std::string& target, std::span<const std::uint8_t> bytes, mode_t mode,
                       std::string& temporaryName) {
    // The temporary name must fit the file system's name limit even when the target's own
    // name is close to it, so only a prefix of that name is used.
    constexpr std::size_t NamePrefixLimit = 200;
    std::string pattern =
        folderOf(target) + "/." + nameOf(target).substr(0, NamePrefixLimit) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int raw = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (raw < 0)
        return fromErrno(errno);
    temporaryName = buffer.data();
    FileDescriptor fd(raw);
    int err = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    if (err == EPERM)
        err = 0; // some file systems (FAT) keep no permission bits; the content still counts
    if (err == 0)
        err = writeAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        err = errno;
    const int closeErr = fd.close();
    if (err == 0)
        err = closeErr;
    if (err != 0) {
        ::unlink(temporaryName.c_str());
        temporaryName.clear();
        return fromErrno(err);
    }
    return {};
}

// Makes a rename in folder durable. Best effort: the rename itself has already succeeded, and
// some file systems refuse to sync a folder.
void syncFolder(const std::string& folder) {
    const int raw = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (raw < 0)
        return;
    FileDescriptor fd(raw);
    (void)::fsync(fd.get());
}

mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

FileInfo fileInfo(const std::string& path) {
    struct stat st {};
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
    const int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (raw < 0) {
        result.error = fromErrno(errno);
        return result;
    }
    FileDescriptor fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = fromErrno(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = {IoErrorKind::NotRegularFile, 0};
        return result;
    }
    result.bytes.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd.get(), result.bytes.data() + done, maxBytes - done);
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
    if (!read.error && read.bytes.size() != measuredSize)
        read = {{}, {IoErrorKind::Changed, 0}};
    return read;
}

ResolvedPath resolveLinks(const std::string& path) {
    std::string current = path;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {current, {}};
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

IoError writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty())
        return {IoErrorKind::NotFound, ENOENT};
    const ResolvedPath resolved = resolveLinks(path);
    if (resolved.error)
        return resolved.error;
    const std::string& target = resolved.path;
    mode_t mode = 0666 & ~currentUmask();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return {IoErrorKind::NotRegularFile, 0};
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fromErrno(errno);
    }
    std::string temporary;
    if (IoError error = writeTemporary(target, bytes, mode, temporary))
        return error;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return fromErrno(err);
    }
    syncFolder(folderOf(target));
    return {};
}

IoError copyFileNoReplace(const std::string& source, const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0)
        return {IoErrorKind::AlreadyExists, EEXIST};
    const FileInfo info = fileInfo(source);
    if (info.kind != FileKind::Regular)
        return info.kind == FileKind::Missing ? IoError{IoErrorKind::NotFound, ENOENT}
                                              : IoError{IoErrorKind::NotRegularFile, 0};
    const ReadResult read = readMeasuredFile(source, info.size);
    if (read.error)
        return read.error;
    const mode_t mode = (::stat(source.c_str(), &st) == 0 ? st.st_mode : 0666) & 0666;
    std::string temporary;
    if (IoError error = writeTemporary(target, read.bytes, mode, temporary))
        return error;
    // link() never replaces an existing name; where the file system has no hard links
    // (FAT media are common here) fall back to a check right before the rename.
    int err = ::link(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV) {
        if (::lstat(target.c_str(), &st) == 0)
            err = EEXIST;
        else
            err = ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    ::unlink(temporary.c_str());
    if (err == 0)
        syncFolder(folderOf(target));
    return fromErrno(err);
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
