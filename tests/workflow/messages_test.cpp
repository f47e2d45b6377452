// The texts the user reads, exactly, in both languages.

#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace logowerk {
namespace {

// Pins the wording of filters, size messages, questions and error texts by calling the message
// functions directly, with no window or workflow object. Fixed texts are compared whole against a
// table with one row per language. Reasons for failed file operations are checked for being
// present, distinct and translated, and then for appearing inside the longer error texts that are
// built from a file name and a reason.
TEST(Messages, FixedTextsInBothLanguages) {
    struct Case {
        Language language;
        const char* epaFilter;
        const char* bmpFilter;
        const char* biosFilter;
        const char* sizeTitle; // for 2368 bytes
        const char* epaSize;
        const char* bmpSize;
        const char* question; // for /x/A.EPA
    };
    // The bitmap sizes follow from the format: 136 one-bit pixels take 17 bytes, padded to 20 a
    // row, after 62 bytes of headers and palette. So 126 rows give 62 + 2520 = 2582 bytes and 84
    // rows give 62 + 1680 = 1742.
    const Case cases[] = {
        {Language::German, "(*.epa)|*.epa|Alle Dateien (*.*)|*.*|",
         "(*.bmp)|*.bmp|Alle Dateien (*.*)|*.*|",
         "BIOS-Datei (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|Alle Dateien (*.*)|*.*|",
         "Falsche Dateigroesse - 2368 bytes", "EPA-Dateigroesse muss 1602 oder 2367 bytes sein !",
         "BMP-Datei benoetigt folgende Eigenschaften:\r\nGroesse = 2582 oder 1742 bytes.\r\n"
         "Breite = 136 Pixel\r\nHoehe = 126 oder 84 Pixel\r\nFarbtiefe = 2 Farben(1Bit)",
         "Wollen Sie /x/A.EPA vorher speichern ?"},
        {Language::English, "(*.epa)|*.epa|all Files (*.*)|*.*|",
         "(*.bmp)|*.bmp|all Files (*.*)|*.*|",
         "BIOS image (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|all Files (*.*)|*.*|",
         "Wrong Filesize - 2368 bytes", "EPA-Filesize must be 1602 or 2367 bytes !",
         "You need following settings:\r\nsize = 2582 or 1742 bytes.\r\nwidth = 136 pixel\r\n"
         "height = 126 or 84 pixel\r\nimage type = 2 colors(1bit)",
         "Save Changes to /x/A.EPA ?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(epaFileFilter(c.language), c.epaFilter);
        EXPECT_EQ(bmpFileFilter(c.language), c.bmpFilter);
        EXPECT_EQ(biosFileFilter(c.language), c.biosFilter);
        EXPECT_EQ(wrongSizeTitle(c.language, 2368), c.sizeTitle);
        EXPECT_EQ(epaSizeText(c.language), c.epaSize);
        EXPECT_EQ(bmpSizeText(c.language), c.bmpSize);
        EXPECT_EQ(saveQuestionText(c.language, "/x/A.EPA"), c.question);
    }
    // These texts take no language, so they stand outside the loop and read the same for German
    // and English users.
    EXPECT_EQ(registrationErrorText(AssociationStep::MimeType), "Registration-Error ! [.EPA]");
    EXPECT_EQ(registrationErrorText(AssociationStep::DefaultApplication),
              "Registration-Error ! [(standard)=EPA]");
    EXPECT_EQ(registrationErrorText(AssociationStep::DesktopEntry),
              "Registration-Error ! [EPA_auto_file\\shell\\open\\command]");
}

TEST(Messages, ReasonsAreWordedPerKindAndLanguage) {
    const io::IoErrorKind kinds[] = {io::IoErrorKind::NotFound, io::IoErrorKind::NotRegularFile,
                                     io::IoErrorKind::AccessDenied, io::IoErrorKind::NoSpace};
    for (Language language : {Language::German, Language::English}) {
        // A new set for each language: two kinds must not share a text within one language, while
        // a text common to both languages would pass here.
        std::set<std::string> seen;
        for (io::IoErrorKind kind : kinds) {
            // The system error code is 0, so the wording has to come from the kind alone.
            const std::string reason = failureReason(language, {kind, 0});
            EXPECT_FALSE(reason.empty());
            EXPECT_TRUE(seen.insert(reason).second) << "two kinds share: " << reason;
        }
    }
    EXPECT_NE(failureReason(Language::German, {io::IoErrorKind::NoSpace, ENOSPC}),
              failureReason(Language::English, {io::IoErrorKind::NoSpace, ENOSPC}));
    // A kind without its own wording falls back to the system's text for the error code. Calling
    // strerror here keeps the test independent of how the platform words EIO.
    EXPECT_EQ(failureReason(Language::English, {io::IoErrorKind::Other, EIO}), std::strerror(EIO));
}

TEST(Messages, ErrorTextsNameTheFileAndTheReason) {
    const io::IoError full{io::IoErrorKind::NoSpace, ENOSPC};
    EXPECT_EQ(saveFailedText(Language::German, "/x/A.EPA", full),
              "Die Datei /x/A.EPA konnte nicht gespeichert werden.\r\n"
              "Kein Platz mehr auf dem Datenträger.");
    EXPECT_EQ(saveFailedText(Language::English, "/x/A.EPA", full),
              "The file /x/A.EPA could not be saved.\r\nNo space left on the disk.");
    // A name that looks like a placeholder is inserted as it is, once.
    EXPECT_EQ(pictureFailedText(Language::English, "/x/%1.bmp"),
              "The file /x/%1.bmp could not be read as a picture.");
    for (Language language : {Language::German, Language::English}) {
        // These three are checked only for containing the path and the reason, so their
        // surrounding words can change without breaking this test, unlike the save and picture
        // texts above.
        for (const std::string& text : {bitmapWriteFailedText(language, "/x/B.BMP", full),
                                        readFailedText(language, "/x/B.BMP", full),
                                        backupFailedText(language, "/x/B.BMP", full)}) {
            EXPECT_NE(text.find("/x/B.BMP"), std::string::npos) << text;
            EXPECT_NE(text.find(failureReason(language, full)), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace logowerk
