/*
 * Writes a Json value as indented text, two spaces a level. The public write builds the whole text
 * in a string through the recursive one, then sends it to the stream with a final newline. Strings
 * and member names pass through appendString, which replaces bytes that are not UTF-8 and so loses
 * them; jsonName spells such bytes out beforehand for names that must stay distinguishable. Both
 * walk their input with utf8Sequence, where a length of 0 marks a byte that starts no valid
 * sequence.
 */
#include "cli/json.h"

#include "cli/printable.h"

#include <algorithm>
#include <ostream>

namespace logowerk::cli {
namespace {

constexpr char Hex[] = "0123456789ABCDEF";

void appendCodePointEscape(std::string& text, std::uint32_t codePoint) {
    static constexpr char LowerHex[] = "0123456789abcdef";
    text += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += LowerHex[(codePoint >> shift) & 0xF];
}

// text as a JSON string, quotes included.
void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = utf8Sequence(text.substr(i), codePoint);
        if (length == 0) {
            out += "\\ufffd";
            // Skips a single byte, so decoding resumes at the very next one and two bad bytes in a
            // row give two replacements.
            ++i;
            continue;
        }
        if (codePoint == '"' || codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
                   steersText(codePoint)) {
            appendCodePointEscape(out, codePoint);
        } else {
            // Other characters, non-ASCII ones included, are copied as their UTF-8 bytes.
            out.append(text.substr(i, length));
        }
        i += length;
    }
    out += '"';
}

void newLine(std::string& text, int depth) {
    text += '\n';
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
}

} // namespace

Json Json::name(std::string_view bytes) {
    return Json(jsonName(bytes));
}

void Json::write(std::ostream& out) const {
    std::string text;
    write(text, 0);
    out << text << '\n';
}

void Json::write(std::string& text, int depth) const {
    if (std::holds_alternative<std::nullptr_t>(value_)) {
        text += "null";
    } else if (const bool* truth = std::get_if<bool>(&value_)) {
        text += *truth ? "true" : "false";
    } else if (const long long* number = std::get_if<long long>(&value_)) {
        text += std::to_string(*number);
    } else if (const std::string* string = std::get_if<std::string>(&value_)) {
        appendString(text, *string);
    } else if (const Array* items = std::get_if<Array>(&value_)) {
        if (items->empty()) {
            text += "[]";
            return;
        }
        // An array of plain values (a row of colour bytes) stands on one line.
        const bool flat = std::none_of(items->begin(), items->end(), [](const Json& item) {
            return std::holds_alternative<Array>(item.value_) ||
                   std::holds_alternative<Members>(item.value_);
        });
        // A flat array of 1 and 2 gives [1, 2]: the comma follows an item and the space precedes
        // the next. Otherwise items stand one level deeper and the closing bracket returns to
        // depth.
        text += '[';
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (flat)
                text += i > 0 ? " " : "";
            else
                newLine(text, depth + 1);
            (*items)[i].write(text, depth + 1);
            if (i + 1 < items->size())
                text += ',';
        }
        if (!flat)
            newLine(text, depth);
        text += ']';
    } else {
        // The last alternative left; std::get throws if value_ holds anything else.
        const Members& members = std::get<Members>(value_);
        // Without this case an empty object would be split over two lines.
        if (members.empty()) {
            text += "{}";
            return;
        }
        text += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            newLine(text, depth + 1);
            appendString(text, members[i].first);
            text += ": ";
            members[i].second.write(text, depth + 1);
            if (i + 1 < members.size())
                text += ',';
        }
        newLine(text, depth);
        text += '}';
    }
}

// Turns a byte FF into the four characters \xFF. appendString later escapes that backslash again,
// so the JSON text shows \\xFF and a parser gives back \xFF.
std::string jsonName(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = utf8Sequence(bytes.substr(i), codePoint);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text += "\\x";
            text += Hex[byte >> 4];
            text += Hex[byte & 0xF];
            ++i;
            continue;
        }
        // A backslash already in the name is doubled, so a name that literally contains \xFF
        // cannot be confused with one holding the byte FF.
        if (codePoint == '\\')
            text += '\\';
        text.append(bytes.substr(i, length));
        i += length;
    }
    return text;
}

} // namespace logowerk::cli
