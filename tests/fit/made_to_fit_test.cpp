// The search that makes a picture fit a room: a picture that fits comes back as import makes
// it, one that does not is simplified until its stream fits (and the budget it reports makes
// those bytes again), --exact and a room too small for anything are refused, and only the
// knobs a target has are turned.
#include "bios/lh5_packer.h"
#include "fit/made_to_fit.h"
#include "logo/epa_image.h"
#include "photo_picture.h"

#include <gtest/gtest.h>

namespace logowerk::fit {
namespace {

// Runs the fitting search on a photo-like picture and checks its result against conversions the
// tests make themselves. A PictureConversion holds the picture and its choices, budgetOf turns the
// choices into the budget asked for, and packLh5 gives the packed size from which a test derives
// its room: exactly that size, two thirds of it or one byte less. madeToFit takes conversion,
// budget and room, and its file, stream and counts are compared with the test's own. Two tests go
// through the whole table of targets; the last one leaves the search out and counts patterns
// directly.
struct Target {
    const char* name;
    ImportChoices choices;
};

ImportChoices logo(bool dither) {
    ImportChoices choices;
    choices.dither = dither;
    return choices;
}

ImportChoices awbmPicture(bool dither) {
    ImportChoices choices = logo(dither);
    choices.target = ImportTarget::Awbm;
    return choices;
}

const Target Targets[] = {
    {"logo", logo(false)},
    {"dithered logo", logo(true)},
    {"AWBM picture", awbmPicture(false)},
    {"dithered AWBM picture", awbmPicture(true)},
};

TEST(MadeToFit, APictureWithRoomComesBackAsImportMakesIt) {
    const QImage picture = testing::photoLikePicture();
    for (const Target& target : Targets) {
        SCOPED_TRACE(target.name);
        const PictureConversion conversion(picture, target.choices);
        const auto asImported = convertPicture(picture, target.choices);
        const std::size_t packed = bios::packLh5(asImported).size();
        // The room is exactly the packed size, so this pins the limit as inclusive: a search that
        // wanted the stream smaller than the room would simplify here.
        const FitResult result = madeToFit(conversion, budgetOf(target.choices), packed);
        EXPECT_EQ(result.outcome, FitOutcome::AsAsked);
        EXPECT_EQ(result.file, asImported);
        EXPECT_EQ(result.stream, bios::packLh5(asImported));
        EXPECT_EQ(result.packedAsAsked, packed);
        // Packing the budget as asked counts as the first try, and nothing follows once it fits.
        EXPECT_EQ(result.tries, 1);
    }
}

TEST(MadeToFit, APictureWithoutRoomIsSimplifiedUntilItFitsAndSaysWhatItGaveUp) {
    const QImage picture = testing::photoLikePicture();
    for (const Target& target : Targets) {
        SCOPED_TRACE(target.name);
        const PictureConversion conversion(picture, target.choices);
        const ConversionBudget asked = budgetOf(target.choices);
        const auto asImported = conversion.convert(asked);
        // Multiplying comes first because 2 / 3 alone is 0 in whole numbers; a stream of 1000
        // bytes leaves a room of 666.
        const std::size_t room = bios::packLh5(asImported).size() * 2 / 3;
        const FitResult result = madeToFit(conversion, asked, room);
        // Stops the test here on any other outcome, since the checks below read the simplification
        // and the distance.
        ASSERT_EQ(result.outcome, FitOutcome::Simplified);
        EXPECT_GT(result.packedAsAsked, room);
        EXPECT_LE(result.stream.size(), room);
        // The stream is the file's, and the budget said to be used makes the file again.
        EXPECT_EQ(result.stream, bios::packLh5(result.file));
        const Simplification& given = result.simplification;
        // Holds only while convert depends on nothing but the picture, the choices and the budget.
        EXPECT_EQ(conversion.convert(given.used), result.file);
        EXPECT_EQ(given.asked.dither, asked.dither);
        EXPECT_EQ(given.colours, target.choices.target == ImportTarget::Awbm);
        EXPECT_EQ(given.distinctAsked, distinctPatterns(asImported));
        EXPECT_EQ(given.distinctUsed, distinctPatterns(result.file));
        // Something was given up: less dithering, a limit on the detail or flatter areas.
        EXPECT_TRUE(given.used.dither < asked.dither || given.used.flatten > 0 ||
                    given.used.maxGlyphs != Unlimited || given.used.maxColours != Unlimited);
        // The distance is optional, so it has to be there before the next line dereferences it.
        ASSERT_TRUE(result.distance);
        EXPECT_DOUBLE_EQ(*result.distance, conversion.distance(result.file));
        // Both distances are to the same picture, so the simplified file has to be strictly
        // further from it than the one made as asked.
        EXPECT_GT(*result.distance, conversion.distance(asImported));
        EXPECT_LE(result.tries, MaxTries);
        // The same search gives the same bytes.
        EXPECT_EQ(madeToFit(conversion, asked, room).file, result.file);
    }
}

TEST(MadeToFit, ExactOrARoomTooSmallForAnyLogoIsRefusedWithTheSizes) {
    const QImage picture = testing::photoLikePicture();
    const PictureConversion conversion(picture, logo(true));
    const ConversionBudget asked = budgetOf(logo(true));
    const std::size_t packed = bios::packLh5(conversion.convert(asked)).size();

    // One byte short is the smallest shortage there is. The exact rule ends the search after the
    // first try, with no file but with the size that was needed.
    const FitResult exact = madeToFit(conversion, asked, packed - 1, FitRule::Exact);
    EXPECT_EQ(exact.outcome, FitOutcome::TooLarge);
    EXPECT_TRUE(exact.file.empty());
    EXPECT_EQ(exact.packedAsAsked, packed);
    EXPECT_EQ(exact.tries, 1);

    // Even every cell flat packs to more than a few bytes.
    const FitResult tiny = madeToFit(conversion, asked, 40);
    EXPECT_EQ(tiny.outcome, FitOutcome::TooLarge);
    EXPECT_TRUE(tiny.file.empty());
    // The smallest size reached tells the user how far off the room is: still above the 40 bytes,
    // yet below the size as asked, which shows that simplifying was tried.
    EXPECT_GT(tiny.smallest, 40u);
    EXPECT_LT(tiny.smallest, packed);
    EXPECT_LE(tiny.tries, MaxTries);
}

TEST(MadeToFit, ALogoOverBlackGivesUpItsDitheringAlone) {
    const QImage picture = testing::photoLikePicture();
    ImportChoices choices = logo(true);
    choices.blackBackground = true;
    const PictureConversion conversion(picture, choices);
    const auto dithered = conversion.convert(budgetOf(choices));
    ConversionBudget plain;
    const auto undithered = conversion.convert(plain);
    const std::size_t between = bios::packLh5(undithered).size();
    // Without this the room would hold the dithered logo too, and the outcome would be AsAsked.
    ASSERT_LT(between, bios::packLh5(dithered).size());

    const FitResult result = madeToFit(conversion, budgetOf(choices), between);
    ASSERT_EQ(result.outcome, FitOutcome::Simplified);
    EXPECT_EQ(result.file, undithered);
    EXPECT_EQ(result.simplification.used.dither, 0);
    // One byte less than the undithered logo is refused, so over black no glyph limit or
    // flattening is tried to save that byte.
    EXPECT_EQ(madeToFit(conversion, budgetOf(choices), between - 1).outcome, FitOutcome::TooLarge);
}

TEST(MadeToFit, DistinctPatternsCountsGlyphsBesidesTheFlatOnesAndPixelValues) {
    EpaImage image = newEpaImage(LogoVariant::Short);
    // Writes the same line into every row of the cell, so a glyph is named by one byte.
    const auto setGlyph = [&](int cell, std::uint8_t line) {
        for (int row = 0; row < CellHeight; ++row)
            image[static_cast<std::size_t>(glyphByteOffset(LogoVariant::Short, cell, row))] = line;
    };
    setGlyph(0, 0xFF); // flat
    setGlyph(1, 0x0F);
    setGlyph(2, 0x0F); // the same glyph again
    setGlyph(3, 0x3C);
    image[static_cast<std::size_t>(glyphByteOffset(LogoVariant::Short, 4, 0))] = 0x80;
    // Cells 1 and 2 share a glyph, cell 3 has the second and cell 4, with a single pixel in its
    // top row, the third. Cell 0 is flat and adds nothing.
    EXPECT_EQ(distinctPatterns(epaFileBytes(image, LogoVariant::Short)), 3);

    const ImportChoices choices = awbmPicture(false);
    QImage twoColours(136, 84, QImage::Format_RGB32);
    twoColours.fill(qRgb(0, 0, 200));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 136; ++x)
            twoColours.setPixel(x, y, qRgb(200, 0, 0));
    EXPECT_EQ(distinctPatterns(convertPicture(twoColours, choices)), 2);
    // Bytes that are no picture give a count of 0 here, not an exception.
    EXPECT_EQ(distinctPatterns(std::vector<std::uint8_t>(100, 7)), 0);
}

} // namespace
} // namespace logowerk::fit
