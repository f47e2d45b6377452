#pragma once
// Catching what the image libraries say while a picture is decoded: Qt's own messages and the
// lines that libpng, libtiff and the like write to the standard error stream themselves.

#include <string>
#include <vector>

namespace logowerk {

// While alive, takes every Qt message and every byte written to file descriptor 2 of this
// process (all threads alike: keep it short, around one decode). Where the system gives no
// memory file, the stream stays as it is and only Qt's messages are caught.
class LibraryMessages {
  public:
    LibraryMessages();
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    // Ends the catching (once; later calls give nothing) and returns what was said, one
    // entry per non-empty line, without line ends or control characters.
    [[nodiscard]] std::vector<std::string> finish();

  private:
    int savedDescriptor_ = -1;
    int memoryFile_ = -1;
    bool finished_ = false;
};

} // namespace logowerk
