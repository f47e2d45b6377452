#pragma once
// What the fault tests look at: the whole content of a folder, and whether a file was opened.

#include "workflow/messages.h"
#include "workflow_fixture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/inotify.h>
#include <unistd.h>

namespace logowerk::testing {

// Every entry below folder with what it is: a file's bytes (its size alone when it is large),
// a link's target, a folder's own content; enough to see that nothing changed or was added,
// without opening anything that is not a regular file.
inline std::map<std::string, std::string> folderContent(const fs::path& folder) {
    std::map<std::string, std::string> content;
    std::error_code error;
    const auto status = fs::symlink_status(folder, error);
    if (error || !fs::is_directory(status)) {
        content[""] = error ? "missing" : "not a folder";
        return content;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const auto s = fs::symlink_status(entry.path());
        std::string& what = content[name];
        if (fs::is_symlink(s)) {
            what = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(s)) {
            const auto size = fs::file_size(entry.path());
            if (size > (1u << 20)) {
                what = "file of " + std::to_string(size) + " bytes";
            } else {
                const Bytes bytes = readBytes(entry.path());
                what = "file " + std::string(bytes.begin(), bytes.end());
            }
        } else if (fs::is_directory(s)) {
            what = "folder {";
            for (const auto& [inner, innerWhat] : folderContent(entry.path()))
                what += inner + ": " + innerWhat + "; ";
            what += "}";
        } else {
            what = "kind " + std::to_string(static_cast<int>(s.type()));
        }
    }
    return content;
}

// Makes a file of size bytes that is holes only: measured that large, no block of the disk
// taken. False when the file could not be made.
inline bool makeSparseFile(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool sized = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return sized;
}

// Tells whether anything opened the file (or folder) at path since the watch began.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            watching_ = ::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS) >= 0;
    }
    ~OpenWatch() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // False for a name inotify cannot watch (a dangling link): nothing there to open.
    bool watching() const { return watching_; }
    bool opened() const {
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        return n > 0;
    }

  private:
    int fd_;
    bool watching_ = false;
};

} // namespace logowerk::testing
