#include "workflow/file_names.h"

#include "io/file_io.h"

namespace logowerk {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte position where the last `count` UTF-8 characters of text begin; npos when text has
// fewer than `count` characters.
std::size_t startOfLastCharacters(const std::string& text, std::size_t count) {
    std::size_t pos = text.size();
    for (std::size_t n = 0; n < count; ++n) {
        if (pos == 0)
            return std::string::npos;
        --pos;
        while (pos > 0 && isContinuationByte(text[pos]))
            --pos;
    }
    return pos;
}

} // namespace

std::string defaultEpaName(const std::string& bmpName) {
    if (bmpName.empty())
        return "EPA";
    // Only the file's own name is cut: a dot in a folder name must not send the logo into
    // another folder.
    const auto dot = bmpName.find('.', io::fileNameStart(bmpName));
    if (dot == std::string::npos)
        return bmpName + ".EPA";
    return bmpName.substr(0, dot + 1) + "EPA";
}

std::string backupName(const std::string& path, int number) {
    const std::string bare = io::fileNameOf(path);
    const std::size_t cut = startOfLastCharacters(bare, 3);
    if (cut == std::string::npos || cut == 0)
        return path + "." + std::to_string(number);
    return path.substr(0, path.size() - (bare.size() - cut)) + std::to_string(number);
}

} // namespace logowerk
