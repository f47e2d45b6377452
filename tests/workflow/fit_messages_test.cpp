// The texts of a picture made to fit a slot, exactly, in both languages: the numbers grouped as
// each language writes them, and only what was given up named.

#include "workflow/fit_messages.h"
#include "workflow/language.h"

#include <gtest/gtest.h>

namespace logowerk {
namespace {

// The cases sit on both sides of the first separator, 999 and 1000. 1069 shows that a zero leading
// a later group is kept, and 1234567 needs two separators.
TEST(FitMessages, NumbersAreGroupedAsTheLanguageWritesThem) {
    const struct {
        std::size_t count;
        const char* english;
        const char* german;
    } cases[] = {{0, "0", "0"},
                 {999, "999", "999"},
                 {1000, "1,000", "1.000"},
                 {1069, "1,069", "1.069"},
                 {95000, "95,000", "95.000"},
                 {1234567, "1,234,567", "1.234.567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(groupedNumber(Language::English, c.count), c.english);
        EXPECT_EQ(groupedNumber(Language::German, c.count), c.german);
    }
}

// The limit is inclusive: 1,069 bytes in 1,069 still fit. At 1,480 the wording changes to announce
// the simplification.
TEST(FitMessages, TheRoomLineSaysWhetherTheLogoFitsOrWillBeSimplified) {
    EXPECT_EQ(roomLineText(Language::English, 903, 1069), "fits: 903 of 1,069 bytes");
    EXPECT_EQ(roomLineText(Language::English, 1069, 1069), "fits: 1,069 of 1,069 bytes");
    EXPECT_EQ(roomLineText(Language::English, 1480, 1069),
              "packed 1,480 of 1,069 bytes free: will be simplified to fit");
    EXPECT_EQ(roomLineText(Language::German, 903, 1069), "passt: 903 von 1.069 Bytes");
    EXPECT_EQ(roomLineText(Language::German, 1480, 1069),
              "gepackt 1.480 von 1.069 freien Bytes: wird zum Einpassen vereinfacht");
}

// A part is named when the used value differs from the one asked for, or when some flattening was
// applied; the parts are joined by commas in a fixed order.
TEST(FitMessages, OnlyWhatWasGivenUpIsNamed) {
    Simplification all;
    all.asked.dither = 1;
    // Fractions are shown as whole percentages: 0.25 reads as 25 % and 0.35 as 35 %.
    all.used.dither = 0.25;
    all.used.flatten = 0.35;
    all.distinctAsked = 97;
    all.distinctUsed = 40;
    Simplification colours;
    // This flag makes the two distinct counts read as colours instead of glyphs.
    colours.colours = true;
    colours.distinctAsked = 15;
    colours.distinctUsed = 8;
    Simplification flatter;
    flatter.used.flatten = 0.1;
    // Equal counts mean that nothing was dropped, so the 12 does not appear and flattening stands
    // alone.
    flatter.distinctAsked = flatter.distinctUsed = 12;
    const struct {
        const char* name;
        Simplification given;
        const char* english;
        const char* german;
    } cases[] = {
        {"all", all, "dithering 100 % to 25 %, 40 of 97 glyphs kept, flattening 35 %",
         "Dithering 100 % auf 25 %, 40 von 97 Zeichenmustern behalten, Glättung 35 %"},
        {"colours", colours, "8 of 15 colours kept", "8 von 15 Farben behalten"},
        {"flatter", flatter, "flattening 10 %", "Glättung 10 %"},
        {"nothing", Simplification{}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(givenUpText(Language::English, c.given), c.english);
        EXPECT_EQ(givenUpText(Language::German, c.given), c.german);
    }
}

// What was given up goes in brackets, followed by the bytes taken and free. The slot kind chooses
// between the logo module and the full-screen module.
TEST(FitMessages, TheReportIsOneLineWithWhatWasGivenUpAndTheBytes) {
    Simplification given;
    // The used dithering keeps its default, which the text reports as 0 %.
    given.asked.dither = 1;
    given.distinctAsked = 97;
    given.distinctUsed = 40;
    EXPECT_EQ(fittedText(Language::English, "/b/new.bin", bios::SlotKind::Logo, given, 1061, 1069),
              "Wrote /b/new.bin: simplified to fit (dithering 100 % to 0 %, 40 of 97 glyphs "
              "kept); the logo module takes 1,061 of 1,069 bytes free.");
    EXPECT_EQ(fittedText(Language::German, "/b/new.bin", bios::SlotKind::Logo, given, 1061, 1069),
              "/b/new.bin geschrieben: zum Einpassen vereinfacht (Dithering 100 % auf 0 %, 40 von "
              "97 Zeichenmustern behalten); das Logo-Modul belegt 1.061 von 1.069 freien Bytes.");
    // With no simplification passed, the whole "simplified to fit" part drops out and the sentence
    // goes straight to the module's size.
    EXPECT_EQ(fittedText(Language::English, "/b/new.bin", bios::SlotKind::FullScreen, std::nullopt,
                         45000, 79772),
              "Wrote /b/new.bin: the full-screen module takes 45,000 of 79,772 bytes free.");
    // Here the smallest packed size, 212 bytes, is still over the 150 free, so the text names the
    // BIOS file and both numbers instead of reporting a written file.
    EXPECT_EQ(cannotFitText(Language::English, "/b/bios.bin", bios::SlotKind::Logo, 212, 150),
              "The picture cannot be made to fit into /b/bios.bin: simplified as far as Logowerk "
              "goes, it still packs to 212 bytes, and the logo slot has room for 150 bytes.");
}

} // namespace
} // namespace logowerk
