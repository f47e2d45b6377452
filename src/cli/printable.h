#pragma once
// File names and arguments as messages show them: one line, nothing that can steer a terminal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace logowerk::cli {

// The length of the valid UTF-8 sequence at the start of text (1 for an ASCII byte) with its
// code point; 0 when the bytes there begin none (overlong, a surrogate, past U+10FFFF, cut,
// or text empty).
[[nodiscard]] std::size_t utf8Sequence(std::string_view text, std::uint32_t& codePoint);

// Whether a code point reorders or breaks the text around it on a terminal: the bidirectional
// marks, embeddings, overrides and isolates, and the line and paragraph separators.
[[nodiscard]] bool steersText(std::uint32_t codePoint);

// text with every control character written out: \n and \t for a line break and a tab, \xNN
// for the other C0 controls, DEL, the C1 controls (U+0080 to U+009F), the bidirectional
// controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the line and
// paragraph separators (U+2028, U+2029), each byte by byte, and each byte that is not part of
// valid UTF-8. Printable characters, UTF-8 letters included, stay as they are.
[[nodiscard]] std::string printable(std::string_view text);

// printable(text) in single quotes, as a usage message names an argument.
[[nodiscard]] std::string quotedArgument(std::string_view text);

} // namespace logowerk::cli
