// The small text rules: command line, stored numbers, derived file names.

#include "io/file_io.h"
#include "workflow/command_line.h"
#include "workflow/file_names.h"
#include "workflow/settings_values.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

TEST(CommandLine, TrimsBlanksAndRemovesOnlyTheLeadingAndClosingQuote) {
    struct Case {
        const char* line;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"  \"/logos/my logo.epa\"  ", "/logos/my logo.epa"},
        {"/logos/a.epa", "/logos/a.epa"},
        {"/logos/a.epa\"", "/logos/a.epa"},           // closing quote alone
        {"\"/logos/a.epa\" -x", "/logos/a.epa\" -x"}, // quoted part, then more
        {"\"a\"b\"", "a\"b\""},                       // first remaining quote inside
        {"a\"b\"", "a\"b\""},                         // no leading quote
        {"\t/a.epa", "\t/a.epa"},                     // only blanks are trimmed
        {"\" /a.epa \"", " /a.epa "},                 // no second trim
        {"", std::nullopt},
        {"     ", std::nullopt},
        {"\"\"", std::nullopt}, // empty only after unquoting
        {"  \"  ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCommandLine(c.line), c.file) << "[" << c.line << "]";
}

TEST(SettingNumber, ReadsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<SettingNumber> number;
    };
    const Case cases[] = {
        {"0", SettingNumber::Zero},   {"1", SettingNumber::One},
        {"01", SettingNumber::One},   {"000", SettingNumber::Zero},
        {"+1", SettingNumber::One},   {"-0", SettingNumber::Zero},
        {"2", SettingNumber::Other},  {"-1", SettingNumber::Other},
        {"10", SettingNumber::Other}, {"123456789012345678901234567890", SettingNumber::Other},
        {"", std::nullopt},           {" 1", std::nullopt},
        {"1 ", std::nullopt},         {"1.0", std::nullopt},
        {"x", std::nullopt},          {"-", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSettingNumber(c.text), c.number) << "[" << c.text << "]";
}

TEST(FileNames, BackupNamesStayBesideTheFile) {
    struct Case {
        const char* path;
        int number;
        const char* backup;
    };
    const Case cases[] = {
        {"/x/AWARD.EPA", 0, "/x/AWARD.0"},
        {"/x/AWARD.EPA", 99, "/x/AWARD.99"},
        {"/my.dir/L.EPA", 2, "/my.dir/L.2"},
        {"/logos/abcd", 0, "/logos/a0"},   // more than three characters: cut as usual
        {"/logos/abc", 3, "/logos/abc.3"}, // three or fewer: appended
        {"/logos/ab", 0, "/logos/ab.0"},
        {"/x/\xc3\x84\xc3\x96\xc3\x9c", 1, "/x/\xc3\x84\xc3\x96\xc3\x9c.1"}, // three characters
        {"/x/bild\xc3\xbc.e", 0, "/x/bild0"}, // a two-byte character is cut whole
        {"AWARD.EPA", 5, "AWARD.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backupName(c.path, c.number), c.backup) << c.path << " " << c.number;
}

TEST(FileNames, DefaultEpaNameIsCutInTheFilesOwnName) {
    struct Case {
        const char* bitmap;
        const char* epa;
    };
    const Case cases[] = {
        {"/pics/LOGO.BMP", "/pics/LOGO.EPA"},
        {"/home/j.smith/logos/logo.bmp", "/home/j.smith/logos/logo.EPA"}, // dot in a folder
        {"/pics/logo.v2.bmp", "/pics/logo.EPA"}, // the first dot of the name
        {"logo.v2.bmp", "logo.EPA"},
        {"/pics/LOGO", "/pics/LOGO.EPA"}, // no dot: appended
        {"/my.pics/LOGO", "/my.pics/LOGO.EPA"},
        {"/pics/.hidden", "/pics/.EPA"},
        {"", "EPA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultEpaName(c.bitmap), c.epa) << c.bitmap;
}

TEST(FileNames, ShownNameIsThePartAfterTheLastSlash) {
    struct Case {
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"/logos/AWARD.EPA", "AWARD.EPA"},
        {"AWARD.EPA", "AWARD.EPA"},
        {"/logos/a:b.epa", "a:b.epa"}, // ":" and "\\" are letters of a name here
        {"a:b.epa", "a:b.epa"},
        {"/logos/C:\\LOGOS\\AWARD.EPA", "C:\\LOGOS\\AWARD.EPA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io::fileNameOf(c.path), c.shown) << c.path;
}

} // namespace
} // namespace logowerk
