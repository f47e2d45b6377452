#pragma once
// JSON for scripts: a value as logowerk-cli prints it, and the one rule by which a file or
// module name, which may be any bytes, becomes a JSON string that gives its bytes back.

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace logowerk::cli {

// null, a truth value, a whole number, a string of UTF-8 text, an array, or an object whose
// members keep the order they were given in.
class Json {
  public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default; // null
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) Json(Number value)
        : value_(static_cast<long long>(value)) {}
    Json(std::string text) : value_(std::move(text)) {}
    Json(const char* text) : value_(std::string(text)) {}
    Json(Array items) : value_(std::move(items)) {}
    Json(Members members) : value_(std::move(members)) {}

    // A file or module name, bytes of any kind, as the string jsonName makes of it.
    [[nodiscard]] static Json name(std::string_view bytes);

    // Writes the value as JSON text, two blanks deeper for each level, ending with a line
    // break. Strings are written as valid JSON whatever they hold: control characters, the
    // marks that steer text on a terminal (see steersText) and U+007F to U+009F as \uXXXX, a
    // byte that is not part of valid UTF-8 as U+FFFD.
    void write(std::ostream& out) const;

  private:
    void write(std::string& text, int depth) const;

    std::variant<std::nullptr_t, bool, long long, std::string, Array, Members> value_ = nullptr;
};

// A name's bytes as text that gives them back: each byte that is not part of valid UTF-8
// becomes \xHH (two upper-case hexadecimal digits) and each backslash \\; every other
// character is itself. Reading "\\" as a backslash and "\xHH" as the byte HH undoes it.
[[nodiscard]] std::string jsonName(std::string_view bytes);

} // namespace logowerk::cli
