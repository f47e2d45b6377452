/*
 * Sends Qt's messages into a string and file descriptor 2 into an in-memory file from construction
 * until finish() or the destructor, which put both back and split the text into lines. A
 * process-wide mutex stays locked for that whole span, so a second catch on another thread waits,
 * and one thread must not nest two. Qt's messages come first in the result, then the descriptor's,
 * whatever order they arrived in.
 */
#include "import/library_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace logowerk {
namespace {

// A library that talks without end is cut short: a few lines say enough.
constexpr std::size_t MaxLines = 20;
constexpr std::size_t MaxBytes = 64u << 10;

// One catch at a time: Qt's message handler and file descriptor 2 belong to the process.
std::mutex catching;
std::string* qtMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The size is checked before appending, so the last message may run past MaxBytes.
    if (qtMessages != nullptr && qtMessages->size() < MaxBytes)
        *qtMessages += message.toStdString() + '\n';
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::string line;
    const auto flush = [&] {
        if (!line.empty())
            result.push_back(line);
        line.clear();
    };
    for (const char c : text) {
        if (result.size() == MaxLines)
            break;
        // For "\r\n" the second flush finds an empty line and drops it.
        if (c == '\n' || c == '\r')
            flush();
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            line += c;
        else if (c == '\t')
            line += ' ';
    }
    if (result.size() < MaxLines)
        flush();
    return result;
}

} // namespace

LibraryMessages::LibraryMessages() {
    catching.lock();
    static std::string collected;
    collected.clear();
    qtMessages = &collected;
    previousHandler = qInstallMessageHandler(collect);
    std::fflush(stderr);
    memoryFile_ = ::memfd_create("logowerk-messages", MFD_CLOEXEC);
    if (memoryFile_ >= 0) {
        // From 3 up, so that the copy cannot take a standard stream's number.
        savedDescriptor_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (savedDescriptor_ < 0 || ::dup2(memoryFile_, STDERR_FILENO) < 0) {
            if (savedDescriptor_ >= 0)
                ::close(savedDescriptor_);
            savedDescriptor_ = -1;
        }
    }
}

LibraryMessages::~LibraryMessages() {
    (void)finish();
}

std::vector<std::string> LibraryMessages::finish() {
    if (finished_)
        return {};
    // Keeps the destructor from unlocking the mutex a second time.
    finished_ = true;
    // Text still buffered must reach the memory file before descriptor 2 is restored.
    std::fflush(stderr);
    std::string text = *qtMessages;
    if (savedDescriptor_ >= 0) {
        ::dup2(savedDescriptor_, STDERR_FILENO);
        ::close(savedDescriptor_);
        // Descriptor 2 shared this file's offset, so writing has left it at the end: rewind before
        // reading.
        char buffer[4096];
        ::lseek(memoryFile_, 0, SEEK_SET);
        for (ssize_t n;
             text.size() < MaxBytes && (n = ::read(memoryFile_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    if (memoryFile_ >= 0)
        ::close(memoryFile_);
    qInstallMessageHandler(previousHandler);
    qtMessages = nullptr;
    catching.unlock();
    return lines(text);
}

} // namespace logowerk
