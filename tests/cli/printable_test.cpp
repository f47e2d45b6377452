// How file names and arguments are shown in messages: one line, no terminal controls, and
// ordinary text (UTF-8 letters too) left alone.
#include "cli/printable.h"

#include <gtest/gtest.h>

namespace logowerk::cli {
namespace {

TEST(Printable, EscapesEveryControlAndBrokenByteAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"logos/logo.bmp", "logos/logo.bmp"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80.epa",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80.epa"}, // letters, euro, emoji
        {"a\nb\tc\rd", "a\\nb\\tc\\x0Dd"},
        {"\x1B[2J\x07\x7F", "\\x1B[2J\\x07\\x7F"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},        // CSI as a UTF-8 C1 control
        {"\xC2\xA0", "\xC2\xA0"}, // U+00A0, the first one past C1
        {"\x9B"
         "31m",
         "\\x9B31m"},                                 // CSI as a raw 8-bit byte
        {"\xE2\x82", "\\xE2\\x82"},                   // a sequence cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                   // overlong
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xE2\x82\xAC\xFF", "\xE2\x82\xAC\\xFF"},    // a bad byte after a good character
        // The marks that reorder or break the text: "gpj.exe" behind a right-to-left override
        // would read "exe.jpg"; the others of their kind, and the first letters beyond them.
        {"a\xE2\x80\xAEgpj.exe", "a\\xE2\\x80\\xAEgpj.exe"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
        {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x80\\xAA\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
        {"\xE2\x80\xA8\xE2\x80\xA9", "\\xE2\\x80\\xA8\\xE2\\x80\\xA9"}, // line, paragraph
        {"\xE2\x80\xAF\xE2\x81\xAA\xE2\x80\xA7", "\xE2\x80\xAF\xE2\x81\xAA\xE2\x80\xA7"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
        EXPECT_EQ(quotedArgument(c.text), "'" + c.shown + "'");
    }
}

} // namespace
} // namespace logowerk::cli
