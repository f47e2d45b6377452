/*
 * Makes text fit to show on one line by walking it from front to back, one ASCII byte or one UTF-8
 * sequence at a time. Each step either copies the bytes or writes them as escapes, and moves on by
 * as many bytes as it used, so malformed input can neither stop the walk nor swallow what follows
 * it.
 */
#include "cli/printable.h"

#include <cstdint>

namespace logowerk::cli {
namespace {

void appendByteEscape(std::string& result, unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    result += "\\x";
    result += Hex[byte >> 4];
    result += Hex[byte & 0xF];
}

} // namespace

// codePoint counts only when the result is not 0: a sequence refused late has already written to
// it. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9, and length 2.
std::size_t utf8Sequence(std::string_view text, std::uint32_t& codePoint) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        low = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // low is the least value that needs this length: E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong.
    if (codePoint < low || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool steersText(std::uint32_t codePoint) {
    // A right-to-left override makes "gpj.exe" read as "exe.jpg".
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x2028 && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

std::string printable(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == '\n')
                result += "\\n";
            else if (byte == '\t')
                result += "\\t";
            else if (byte < 0x20 || byte == 0x7F)
                appendByteEscape(result, byte);
            else
                result += static_cast<char>(byte);
            ++i;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = utf8Sequence(text.substr(i), codePoint);
        // Only the one byte is escaped, so a valid character right after a stray lead byte is
        // still read whole.
        if (length == 0) {
            appendByteEscape(result, byte);
            ++i;
            continue;
        }
        // A C1 control such as CSI, which some terminals obey, or a mark that steers the text.
        if (codePoint <= 0x9F || steersText(codePoint))
            for (std::size_t k = 0; k < length; ++k)
                appendByteEscape(result, static_cast<unsigned char>(text[i + k]));
        else
            result.append(text.substr(i, length));
        i += length;
    }
    return result;
}

std::string quotedArgument(std::string_view text) {
    return "'" + printable(text) + "'";
}

} // namespace logowerk::cli
