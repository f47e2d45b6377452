#pragma once
// Turning any picture into a logo or a 1-bit bitmap of the exact format.

#include "awbm/cielab.h"
#include "editor/render.h"
#include "import/cell_conversion.h"
#include "import/conversion_budget.h"
#include "import/import_choices.h"
#include "import/picture_limits.h"
#include "import/picture_refusal.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

// The output file's bytes made from a picture read by loadPicture, as choices say, within
// budget. Transparent parts count as background.
// target Bitmap: the 1-bit bitmap this program writes (fixed header, zero padding), 2582 or
// 1742 bytes, the pattern from threshold or dither (grey levels) and invert.
// target Logo: the EPA file as saving writes it, 2367 or 1602 bytes. By default each cell's
// foreground, background and pattern are those of convertCells (the closest as seen), from the
// picture on black. With blackBackground or mono the pattern is the bitmap's, over black, and
// each cell's attribute the palette colour nearest to the mean colour of its foreground pixels
// in the scaled picture (black left out, as it would hide them), 15 for a cell without
// foreground or with mono.
// target Awbm: an AWBM picture of awbmWidth x awbmHeight (640 x 480 with fullScreen; black
// around a contained picture) in awbmColors colours with its palette, chosen by awbm::quantize.
// Throws std::invalid_argument when those choices are out of range (importPicture checks them
// first). working must not be null. The same picture, choices and budget give the same bytes.
[[nodiscard]] std::vector<std::uint8_t>
convertPicture(const QImage& working, const ImportChoices& choices, const ConversionBudget& budget);

// The same with the budget the choices ask for (budgetOf).
[[nodiscard]] std::vector<std::uint8_t> convertPicture(const QImage& working,
                                                       const ImportChoices& choices);

// The picture as convertPicture fits it into the frame of the choices' target, on black (also
// under transparent parts): 136 x 126 or 136 x 84 for a logo or a bitmap, the AWBM picture's
// size for one. What the board shows is measured against it (importDistance).
[[nodiscard]] PixelBuffer fittedFrame(const QImage& working, const ImportChoices& choices);

// How far what the board shows of file, made by convertPicture from working with choices, is
// from the picture fitted into its frame, as perceivedDistance measures it. Throws
// std::invalid_argument when file is not such a file of that size (see shownOnBoard).
[[nodiscard]] double importDistance(const QImage& working, const ImportChoices& choices,
                                    std::span<const std::uint8_t> file);

// One picture's conversions under one set of choices, for trying many budgets (a conversion
// made to fit a BIOS image's room): the fitted frame and the area kept black are made once,
// the picture as the eye takes it in when first measured, and for a logo of coloured cells the
// search as seen once for each amount of dithering tried.
class PictureConversion {
  public:
    // working: as for convertPicture (shared, not copied). Throws std::invalid_argument when
    // the AWBM choices are out of range (awbmChoicesProblem).
    PictureConversion(const QImage& working, const ImportChoices& choices);
    PictureConversion(const PictureConversion&) = delete;
    PictureConversion& operator=(const PictureConversion&) = delete;

    [[nodiscard]] const ImportChoices& choices() const { return choices_; }
    // convertPicture(working, choices, budget), byte for byte. Safe to call from several
    // threads at once.
    [[nodiscard]] std::vector<std::uint8_t> convert(const ConversionBudget& budget) const;
    // importDistance(working, choices, file), with its exceptions. Safe from several threads.
    [[nodiscard]] double distance(std::span<const std::uint8_t> file) const;

  private:
    [[nodiscard]] std::shared_ptr<const CellSearch> cellSearch(double dither) const;

    QImage working_;
    ImportChoices choices_;
    PixelBuffer frame_;           // the fitted frame; empty for a pattern by luminance
    std::vector<bool> keptBlack_; // of frame_
    mutable std::once_flag seenOnce_;
    mutable std::vector<Lab> seen_; // seenColours of the fitted frame, once measured
    mutable std::mutex searchesMutex_;
    mutable std::map<double, std::shared_ptr<const CellSearch>> searches_;
};

struct ImportResult {
    std::vector<std::uint8_t> fileBytes;   // the whole output file; empty on failure
    std::optional<PictureRefusal> refusal; // why the picture could not be used
    std::string error;       // why the choices could not be used (AWBM choices out of range)
    bool incomplete = false; // the picture's file was cut short (made all the same)
    std::string notice;      // what the user should know about a made AWBM picture; mostly empty
    std::vector<std::string> libraryMessages; // what the image libraries said while reading
    [[nodiscard]] bool ok() const { return !refusal && error.empty(); }
};

// loadPicture, then convertPicture: the bytes, or the picture's refusal (or why the AWBM
// choices are out of range), and for an AWBM picture awbmNotice's notice. Any
// bytes are safe input. Needs no QGuiApplication and no display.
[[nodiscard]] ImportResult importPicture(std::span<const std::uint8_t> pictureBytes,
                                         const ImportChoices& choices);

} // namespace logowerk
