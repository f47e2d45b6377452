#include "workflow/file_names.h"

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

std::string bareFileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string defaultEpaName(const std::string& bmpName) {
    if (bmpName.empty())
        return "EPA";
    // Only the file's own name is cut: a dot in a folder name must not send the logo into
    // another folder.
    const auto slash = bmpName.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = bmpName.find('.', nameStart);
    if (dot == std::string::npos)
        return bmpName + ".EPA";
    return bmpName.substr(0, dot + 1) + "EPA";
}

std::string backupName(const std::string& path, int number) {
    const std::string bare = bareFileName(path);
    const std::size_t cut = startOfLastCharacters(bare, 3);
    if (cut == std::string::npos || cut == 0)
        return path + "." + std::to_string(number);
    return path.substr(0, path.size() - (bare.size() - cut)) + std::to_string(number);
}

} // namespace logowerk
