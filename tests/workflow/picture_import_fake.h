#pragma once
// A scripted picture side of the import, and the logos and outcomes its tests hand back.

#include "logo/epa_image.h"
#include "temp_folder.h"
#include "workflow/picture_import.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace logowerk::testing {

// Answers queued up front; every picture handed over is recorded.
class ScriptedPictureImport : public PictureImportPort {
  public:
    std::deque<PictureImportOutcome> outcomes;
    bool clipboardPicture = false;
    std::vector<Bytes> pictures;     // the bytes of each picture shown in the dialog
    std::vector<Language> languages; // the language of each dialog
    int clipboardImports = 0;

    std::string picturePatterns() override { return "*.png;*.jpg"; }
    PictureImportOutcome importPicture(std::span<const std::uint8_t> bytes,
                                       Language language) override {
        pictures.emplace_back(bytes.begin(), bytes.end());
        return next(language);
    }
    bool clipboardHasPicture() override { return clipboardPicture; }
    PictureImportOutcome importClipboardPicture(Language language) override {
        ++clipboardImports;
        return next(language);
    }

  private:
    PictureImportOutcome next(Language language) {
        languages.push_back(language);
        if (outcomes.empty()) {
            ADD_FAILURE() << "unexpected import dialog";
            return {};
        }
        PictureImportOutcome outcome = outcomes.front();
        outcomes.pop_front();
        return outcome;
    }
};

// A logo the dialog hands back: every glyph byte 0x0F, every cell colour 12, short or tall.
inline ImportedLogo madeLogo(LogoVariant variant = LogoVariant::Short) {
    ImportedLogo logo{newEpaImage(variant), variant};
    const CellGrid& grid = cellGrid(variant);
    for (int cell = 0; cell < grid.cellCount; ++cell) {
        logo.image[static_cast<std::size_t>(cellAttributeOffset(cell))] = 12;
        for (int line = 0; line < CellHeight; ++line)
            logo.image[static_cast<std::size_t>(glyphByteOffset(variant, cell, line))] = 0x0F;
    }
    return logo;
}

inline PictureImportOutcome ok(ImportedLogo logo = madeLogo()) {
    return {logo, std::nullopt, std::nullopt};
}
inline const PictureImportOutcome Cancelled{};

} // namespace logowerk::testing
