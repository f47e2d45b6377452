// Whole-or-nothing writes. The new content goes into an unnamed file (O_TMPFILE) where the file
// system has them, and is linked in only when it is complete and on disk; elsewhere into a
// named temporary file beside the target, renamed over it at the end. A named temporary file
// carries its writer's process id and stays locked (flock) while it is written, so that a
// later write can tell the leftovers of killed runs from files still being written.
#include "io/file_io.h"
#include "io/file_io_internal.h"

#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logowerk::io {
namespace {

using detail::FileDescriptor;
using detail::fromErrno;

bool namedTemporariesOnly = false;

// The temporary name must fit the file system's name limit even when the target's own name is
// close to it, so only a prefix of that name is used.
constexpr std::size_t NamePrefixLimit = 200;
constexpr std::string_view TemporaryMark = ".logowerk-tmp.";
constexpr std::size_t RandomLength = 6;
// A leftover this old is removed even when a process of its writer's id still runs (the id may
// have been given to another process since).
constexpr time_t LeftoverAgeLimit = 60 * 60;

// The start of every temporary name for a target named name: ".name.logowerk-tmp.".
std::string temporaryPrefix(const std::string& name) {
    return "." + name.substr(0, NamePrefixLimit) + std::string(TemporaryMark);
}

// A fresh temporary name beside target: the prefix, this process's id and random letters.
std::string temporaryName(const std::string& target) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::uint64_t state = static_cast<std::uint64_t>(::time(nullptr)) * 0x9E3779B97F4A7C15u ^
                                 static_cast<std::uint64_t>(::getpid()) << 32;
    std::string name = folderOf(target) + "/" + temporaryPrefix(fileNameOf(target)) +
                       std::to_string(::getpid()) + ".";
    for (std::size_t i = 0; i < RandomLength; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        name += Letters[state % (sizeof Letters - 1)];
    }
    return name;
}

// The writer's process id in the tail of a temporary name ("1234.AbC123"), or 0 when the tail
// is not of that form.
pid_t writerOf(std::string_view tail) {
    const auto dot = tail.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9 ||
        tail.size() != dot + 1 + RandomLength)
        return 0;
    pid_t pid = 0;
    for (const char c : tail.substr(0, dot)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : tail.substr(dot + 1)) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter)
            return 0;
    }
    return pid;
}

// Removes the temporary file name in the folder dir when it is a leftover: a regular file of
// this user that no writer holds locked, whose writer process is gone or which is older than
// LeftoverAgeLimit.
void removeIfLeftover(int dir, const std::string& name, pid_t writer) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    FileDescriptor fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return;
    // A lock that cannot be had means a writer is at work; a file system without locks leaves
    // the decision to the writer's id and the age.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
        return;
    const bool old = ::time(nullptr) - opened.st_mtime > LeftoverAgeLimit;
    const bool writerGone = ::kill(writer, 0) != 0 && errno == ESRCH;
    if (old || writerGone)
        ::unlinkat(dir, name.c_str(), 0);
}

// Removes from folder the leftovers of earlier writes to any of the names, and nothing else.
void removeLeftovers(const std::string& folder, const std::set<std::string>& names) {
    std::set<std::string> prefixes;
    for (const auto& name : names)
        prefixes.insert(temporaryPrefix(name));
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::pair<std::string, pid_t>> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        const auto mark = name.rfind(TemporaryMark);
        if (name.empty() || name[0] != '.' || mark == std::string_view::npos)
            continue;
        const auto tailStart = mark + TemporaryMark.size();
        if (prefixes.count(std::string(name.substr(0, tailStart))) == 0)
            continue;
        if (const pid_t writer = writerOf(name.substr(tailStart)); writer > 0)
            leftovers.emplace_back(std::string(name), writer);
    }
    for (const auto& [name, writer] : leftovers)
        removeIfLeftover(::dirfd(listing), name, writer);
    ::closedir(listing);
}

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

// fsync's error, leaving out the ones of file systems that have nothing to flush.
int flush(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

// Sets the mode unless the file was made with it, and writes the bytes; an errno value.
int fill(int fd, std::span<const std::uint8_t> bytes, mode_t mode, bool madeWithMode) {
    int err = madeWithMode || ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (err == EPERM)
        err = 0; // some file systems (FAT) keep no permission bits; the content still counts
    return err != 0 ? err : writeAll(fd, bytes);
}

// One file on its way to its name.
struct Staged {
    std::string target; // the final target, links resolved
    bool targetExists = false;
    mode_t mode = 0;
    bool usualMode = false; // mode is what creating with 0666 under the umask gives
    FileDescriptor fd;      // the new content
    std::string named;      // the named temporary file; empty while the content has no name
    IoError error;
};

// Writes the bytes into a new named temporary file beside s.target, locked; an errno value.
int stageNamed(Staged& s, std::span<const std::uint8_t> bytes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(s.target);
        FileDescriptor fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 s.usualMode ? 0666 : 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        (void)::flock(fd.get(), LOCK_EX); // a file system without locks is still written
        s.named = name;
        s.fd = std::move(fd);
        if (const int err = fill(s.fd.get(), bytes, s.mode, s.usualMode); err != 0) {
            ::unlink(s.named.c_str());
            s.named.clear();
            s.fd = FileDescriptor();
            return err;
        }
        return 0;
    }
    return EEXIST;
}

// Writes the bytes into an unnamed file in s.target's folder, or a named one where the file
// system has no unnamed files; an errno value.
int stage(Staged& s, std::span<const std::uint8_t> bytes) {
    if (!namedTemporariesOnly) {
        FileDescriptor fd(::open(folderOf(s.target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                 s.usualMode ? 0666 : 0600));
        if (fd.get() >= 0) {
            s.fd = std::move(fd);
            const int err = fill(s.fd.get(), bytes, s.mode, s.usualMode);
            if (err != 0)
                s.fd = FileDescriptor(); // the unnamed file goes with its last descriptor
            return err;
        }
        // Not supported by the kernel (EISDIR) or the file system (EOPNOTSUPP, EINVAL): the
        // named way. Anything else (no space, no permission) is the answer.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    return stageNamed(s, bytes);
}

// Gives the unnamed file behind fd the name path, which must not exist; an errno value.
int linkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT) // ENOENT: no /proc here; a privileged process can link without it
        return errno;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// True for the errors of linkUnnamed that mean "cannot link this way" rather than a fault of
// the target: the content is then written again the named way.
bool cannotLinkUnnamed(int err) {
    return err == ENOENT || err == EPERM || err == EOPNOTSUPP || err == EINVAL || err == EXDEV;
}

// Blocks the signals that a user or a script sends to end a run, while a temporary name exists
// for no more than two system calls.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// Renames the named temporary file over the target, or links it to a target that must not
// exist (noReplace); the temporary name is gone afterwards either way. An errno value.
int placeNamed(Staged& s, bool noReplace) {
    int err = 0;
    if (!noReplace) {
        err = ::rename(s.named.c_str(), s.target.c_str()) == 0 ? 0 : errno;
        if (err == 0) { // the temporary name is the target's now
            s.named.clear();
            return 0;
        }
    } else {
        // link() never replaces an existing name; where the file system has no hard links
        // (FAT media are common here) fall back to a check right before the rename.
        err = ::link(s.named.c_str(), s.target.c_str()) == 0 ? 0 : errno;
        if (err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV) {
            struct stat st {};
            if (::lstat(s.target.c_str(), &st) == 0)
                err = EEXIST;
            else
                err = ::rename(s.named.c_str(), s.target.c_str()) == 0 ? 0 : errno;
        }
    }
    ::unlink(s.named.c_str()); // the name left after a link or a failure
    s.named.clear();
    return err;
}

// Writes bytes again into a named temporary file, flushes it and gives it the target's name,
// for an unnamed file that cannot be linked here; an errno value.
int placeRestagedNamed(Staged& s, std::span<const std::uint8_t> bytes, bool noReplace) {
    if (const int again = stageNamed(s, bytes); again != 0)
        return again;
    if (const int flushed = flush(s.fd.get()); flushed != 0) {
        ::unlink(s.named.c_str());
        s.named.clear();
        return flushed;
    }
    return placeNamed(s, noReplace);
}

// Gives the staged content the target's name; an errno value. bytes are written again the
// named way when the unnamed file cannot be linked here.
int place(Staged& s, std::span<const std::uint8_t> bytes, bool noReplace) {
    if (!s.named.empty())
        return placeNamed(s, noReplace);
    if (!s.targetExists || noReplace) {
        const int err = linkUnnamed(s.fd.get(), s.target);
        if (err == 0 || (err == EEXIST && noReplace))
            return err;
        if (cannotLinkUnnamed(err))
            return placeRestagedNamed(s, bytes, noReplace);
        if (err != EEXIST)
            return err;
        // EEXIST: the target appeared meanwhile, so it is replaced below.
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(s.target);
        const SignalsHeld held;
        (void)::flock(s.fd.get(), LOCK_EX); // so that the name never shows an unlocked leftover
        const int err = linkUnnamed(s.fd.get(), name);
        if (err == EEXIST)
            continue;
        if (cannotLinkUnnamed(err))
            break;
        if (err != 0)
            return err;
        s.named = name;
        return placeNamed(s, false);
    }
    return placeRestagedNamed(s, bytes, noReplace);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Makes a rename in folder durable. Best effort: the rename itself has already succeeded, and
// some file systems refuse to sync a folder.
void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

// Drops the staged content; no name stays behind.
void discard(Staged& s, IoError error) {
    if (!s.named.empty())
        ::unlink(s.named.c_str());
    s.named.clear();
    s.fd = FileDescriptor();
    s.error = error;
}

// Writes every file; noReplace keeps existing targets (AlreadyExists). Shared by the writes and
// the copy.
std::vector<IoError> writeAllFiles(std::span<const FileToWrite> files, bool noReplace,
                                   std::span<const mode_t> modes, FoldersToFlush* deferred) {
    std::vector<Staged> staged(files.size());
    std::map<std::string, std::set<std::string>> namesByFolder;
    const mode_t fresh = 0666 & ~currentUmask();
    for (std::size_t i = 0; i < files.size(); ++i) {
        Staged& s = staged[i];
        if (files[i].path.empty()) {
            s.error = {IoErrorKind::NotFound, ENOENT};
            continue;
        }
        const ResolvedPath resolved =
            noReplace ? ResolvedPath{files[i].path, {}} : resolveLinks(files[i].path);
        if (resolved.error) {
            s.error = resolved.error;
            continue;
        }
        s.target = resolved.path;
        s.mode = modes.empty() ? fresh : modes[i];
        s.usualMode = s.mode == fresh;
        struct stat st {};
        if ((noReplace ? ::lstat(s.target.c_str(), &st) : ::stat(s.target.c_str(), &st)) == 0) {
            if (noReplace) {
                s.error = {IoErrorKind::AlreadyExists, EEXIST};
                continue;
            }
            if (!S_ISREG(st.st_mode)) {
                s.error = {IoErrorKind::NotRegularFile, 0};
                continue;
            }
            // The new file is renamed over the old one, which needs only the folder's
            // permission: a file that may not be written is refused here instead, and one that
            // no one may write (no write bit at all) for the superuser too, as it was marked so.
            if ((st.st_mode & 0222) == 0) {
                s.error = {IoErrorKind::AccessDenied, EACCES};
                continue;
            }
            if (::access(s.target.c_str(), W_OK) != 0) {
                s.error = fromErrno(errno);
                continue;
            }
            s.targetExists = true;
            s.mode = st.st_mode & 07777;
            s.usualMode = false;
        } else if (errno != ENOENT) {
            s.error = fromErrno(errno);
            continue;
        }
        namesByFolder[folderOf(s.target)].insert(fileNameOf(s.target));
    }
    for (const auto& [folder, names] : namesByFolder)
        removeLeftovers(folder, names);

    for (std::size_t i = 0; i < files.size(); ++i)
        if (!staged[i].error)
            if (const int err = stage(staged[i], files[i].bytes); err != 0)
                discard(staged[i], fromErrno(err));

    // On disk before any file takes its name: one file is flushed alone, many together, once
    // per file system.
    std::vector<Staged*> pending;
    for (auto& s : staged)
        if (!s.error)
            pending.push_back(&s);
    if (pending.size() == 1) {
        if (const int err = flush(pending[0]->fd.get()); err != 0)
            discard(*pending[0], fromErrno(err));
    } else if (!pending.empty()) {
        // One syncfs per folder: a folder lies on one file system, and a second syncfs of the
        // same file system finds nothing left to do.
        std::map<std::string, int> syncedFolders; // folder -> errno of its syncfs
        for (Staged* s : pending) {
            const std::string folder = folderOf(s->target);
            auto synced = syncedFolders.find(folder);
            if (synced == syncedFolders.end())
                synced =
                    syncedFolders.emplace(folder, ::syncfs(s->fd.get()) == 0 ? 0 : errno).first;
            if (synced->second != 0)
                discard(*s, fromErrno(synced->second));
        }
    }

    FoldersToFlush touchedFolders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Staged& s = staged[i];
        if (s.error)
            continue;
        if (const int err = place(s, files[i].bytes, noReplace); err != 0) {
            discard(s, fromErrno(err));
            continue;
        }
        const int closeErr = s.fd.close();
        (void)closeErr; // the content was flushed and has its name: a late close error is moot
        touchedFolders.insert(folderOf(s.target));
    }
    if (deferred != nullptr)
        deferred->insert(touchedFolders.begin(), touchedFolders.end());
    else
        flushFolders(touchedFolders);

    std::vector<IoError> errors;
    errors.reserve(staged.size());
    for (const auto& s : staged)
        errors.push_back(s.error);
    return errors;
}

} // namespace

IoError writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const FileToWrite file{path, bytes};
    return writeAllFiles({&file, 1}, false, {}, nullptr)[0];
}

std::vector<IoError> writeFilesAtomically(std::span<const FileToWrite> files,
                                          FoldersToFlush* deferred) {
    return writeAllFiles(files, false, {}, deferred);
}

void flushFolders(const FoldersToFlush& folders) {
    for (const auto& folder : folders)
        syncFolder(folder);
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
    const FileToWrite file{target, read.bytes};
    return writeAllFiles({&file, 1}, true, {&mode, 1}, nullptr)[0];
}

void setNamedTemporaryFilesOnly(bool only) {
    namedTemporariesOnly = only;
}

} // namespace logowerk::io
