// Setting our default application in mimeapps.list keeps every other line as it was.

#include "app/shell/mimeapps_list.h"

#include <gtest/gtest.h>

namespace {

using logowerk::withDefaultApplication;

// Each row's before text goes through withDefaultApplication and must come out byte for byte as
// its after text. That result then goes through the same call again and must come back unchanged.
// All rows set the same type to the same desktop file, so they differ only in what surrounds the
// entry.
struct Case {
    const char* what;
    const char* before;
    // Compared with its line ends: in the CR LF row the replaced line ends in LF alone, while its
    // neighbours keep CR LF.
    const char* after;
};

// Held without a line end and without blanks around the equals sign, the form in which each
// expected text carries the entry.
constexpr const char* Ours = "application/x-logowerk-epa=org.logowerk.Logowerk.desktop";

// Only [Default Applications] counts: the same key under [Added Associations] keeps other.desktop.
// Where that group occurs twice, the first takes the new value in place of old.desktop and the
// second loses its older.desktop line but keeps text/plain.
constexpr Case Cases[] = {
    {"no file yet", "",
     "[Default Applications]\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"},
    {"an older entry is replaced in place, everything else stays",
     "# my associations\n"
     "[Added Associations]\n"
     "application/x-logowerk-epa=other.desktop;\n"
     "\n"
     "[Default Applications]\n"
     "text/plain=gedit.desktop\n"
     "application/x-logowerk-epa=other.desktop\n"
     "image/png=gimp.desktop\n"
     "\n"
     "[Removed Associations]\n"
     "image/gif=eog.desktop;\n",
     "# my associations\n"
     "[Added Associations]\n"
     "application/x-logowerk-epa=other.desktop;\n"
     "\n"
     "[Default Applications]\n"
     "text/plain=gedit.desktop\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
     "image/png=gimp.desktop\n"
     "\n"
     "[Removed Associations]\n"
     "image/gif=eog.desktop;\n"},
    {"added to the end of an existing group, before the blank line that ends it",
     "[Default Applications]\n"
     "text/plain=gedit.desktop\n"
     "\n"
     "[Added Associations]\n"
     "image/png=gimp.desktop;\n",
     "[Default Applications]\n"
     "text/plain=gedit.desktop\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
     "\n"
     "[Added Associations]\n"
     "image/png=gimp.desktop;\n"},
    {"group appended when missing, also after a last line without its end",
     "[Added Associations]\n"
     "image/png=gimp.desktop;",
     "[Added Associations]\n"
     "image/png=gimp.desktop;\n"
     "\n"
     "[Default Applications]\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"},
    {"blanks around the key and CR LF line ends",
     "[Default Applications]\r\n"
     "application/x-logowerk-epa = other.desktop\r\n"
     "text/plain=gedit.desktop\r\n",
     "[Default Applications]\r\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
     "text/plain=gedit.desktop\r\n"},
    {"a repeated group loses its stale entry",
     "[Default Applications]\n"
     "application/x-logowerk-epa=old.desktop\n"
     "[Other]\n"
     "x=y\n"
     "[Default Applications]\n"
     "application/x-logowerk-epa=older.desktop\n"
     "text/plain=gedit.desktop\n",
     "[Default Applications]\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"
     "[Other]\n"
     "x=y\n"
     "[Default Applications]\n"
     "text/plain=gedit.desktop\n"},
    {"a type that only starts like ours is another type",
     "[Default Applications]\n"
     "application/x-logowerk-epa2=else.desktop\n",
     "[Default Applications]\n"
     "application/x-logowerk-epa2=else.desktop\n"
     "application/x-logowerk-epa=org.logowerk.Logowerk.desktop\n"},
};

TEST(MimeappsList, DefaultApplicationIsSetAndTheRestKept) {
    // The checks are EXPECT, so a failing row doesn't stop the later ones; c.what tells which row
    // failed.
    for (const Case& c : Cases) {
        const QByteArray after = withDefaultApplication(
            c.before, "application/x-logowerk-epa", "org.logowerk.Logowerk.desktop");
        // As a std::string the result is compared over its whole length, so a stray NUL in it
        // would fail too.
        EXPECT_EQ(after.toStdString(), c.after) << c.what;
        // Applying it twice changes nothing more, so an unchanged file is never rewritten.
        EXPECT_EQ(withDefaultApplication(after, "application/x-logowerk-epa",
                                         "org.logowerk.Logowerk.desktop"),
                  after)
            << c.what;
        // Once the result equals c.after, this checks the table itself: a row whose after text
        // lacked the entry would fail here.
        EXPECT_TRUE(after.contains(Ours));
    }
}

} // namespace
