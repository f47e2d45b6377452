#pragma once
// The logo being edited, or an AWBM picture in its place: its bytes, its names, whether it
// waits to be saved, and its history of steps for undo and redo. Every change goes through one
// of the operations below, and each change of what a view shows raises revision(), so that the
// views (the main view, the large view) follow the document instead of each other.

#include "awbm/awbm_picture.h"
#include "editor/view_geometry.h"
#include "logo/board_generation.h"
#include "logo/epa_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace logowerk {

// The logo as one step of the history holds it: an EPA logo, or an AWBM picture in its place.
struct LogoState {
    EpaImage image{};
    LogoVariant variant = LogoVariant::Tall;
    // LogoModified: the logo was made (converted or imported) and has no file of its own yet,
    // so the default EPA name names it. Whether there is work to save is unsaved()'s answer.
    bool modified = false;
    // The AWBM picture held instead of a logo; the image is then all zeros.
    std::optional<awbm::Picture> picture;

    friend bool operator==(const LogoState&, const LogoState&) = default;
};

// Whether a cell of the variant draws alike in both images: the same colour byte and the
// same glyph lines. The views redraw only the cells for which it does not hold.
[[nodiscard]] bool sameCell(const EpaImage& a, const EpaImage& b, LogoVariant variant,
                            CellPos cell);

class Document {
  public:
    // The most steps kept, and the most bytes they hold together; the oldest go first, though
    // never the step shown. A step of a logo is 2367 bytes, one of a picture up to 1 MiB.
    static constexpr std::size_t MaxSteps = 1000;
    static constexpr std::size_t MaxStepBytes = 64U * 1024U * 1024U;

    // --- the logo --------------------------------------------------------------------------
    [[nodiscard]] const LogoState& logo() const { return logo_; }
    [[nodiscard]] const EpaImage& image() const { return logo_.image; }
    [[nodiscard]] LogoVariant variant() const { return logo_.variant; }
    [[nodiscard]] bool modified() const { return logo_.modified; }
    // A logo is present (it can be painted and saved) when a file is named or it was made; never
    // while an AWBM picture is held.
    [[nodiscard]] bool hasLogo() const {
        return !holdsPicture() && (!epaName_.empty() || logo_.modified);
    }
    // Whether the image holds a logo at all: from an opening, a conversion or an import on,
    // until it is forgotten (then the image is all zeros and the view shows nothing).
    [[nodiscard]] bool holdsLogo() const { return !steps_.empty() && !holdsPicture(); }
    // Whether an AWBM picture is held in place of a logo.
    [[nodiscard]] bool holdsPicture() const { return logo_.picture.has_value(); }
    // The one answer to "is there work to lose": a logo or a picture is present and differs
    // from the file it was opened from or last saved to (one made and never saved has none).
    [[nodiscard]] bool unsaved() const { return (hasLogo() || holdsPicture()) && !isClean(); }
    // Whether Save EPA acts: on unsaved work, and on a file just opened, which the button
    // offers although nothing has changed yet. Never for a picture.
    [[nodiscard]] bool canSave() const { return hasLogo() && (!isClean() || justOpened_); }
    // Raised by every change of the image, the variant or the AWBM picture.
    [[nodiscard]] unsigned revision() const { return revision_; }

    // --- names -----------------------------------------------------------------------------
    [[nodiscard]] const std::string& epaName() const { return epaName_; } // CurrentEpaName
    [[nodiscard]] const std::string& bmpName() const { return bmpName_; } // CurrentBmpName
    // CurrentEpaName takes path; an empty one forgets it.
    void nameEpaFile(std::string path) { epaName_ = std::move(path); }
    // CurrentBmpName takes path; an empty one forgets it.
    void nameBitmap(std::string path) { bmpName_ = std::move(path); }
    // The default EPA name is made from the bitmap's name again, not from an import's source.
    void nameFromBitmap() { nameSource_.clear(); }
    // The name offered for a logo without a file of its own, made from the import's source
    // or from bmpName.
    [[nodiscard]] std::string defaultEpaName() const;
    // Whether a path to make the default EPA name from is known.
    [[nodiscard]] bool hasNameSource() const { return !nameSource_.empty() || !bmpName_.empty(); }

    // The names and LogoModified as they are now, to go back to when an action stops halfway.
    struct Names {
        std::string epaName, bmpName, nameSource, awbmName;
        bool modified = false;
        std::optional<BoardGeneration> board;
    };
    [[nodiscard]] Names names() const {
        return {epaName_, bmpName_, nameSource_, awbmName_, logo_.modified, board_};
    }
    void restore(const Names& names);

    // --- the board -------------------------------------------------------------------------
    // The generation of the BIOS image the logo or picture was taken from or put into; none
    // for one opened from a file or made from a picture. Every opening, adoption and forgetting
    // clears it.
    [[nodiscard]] std::optional<BoardGeneration> board() const { return board_; }
    // The logo or picture just adopted came from (or went into) an image of generation.
    void cameFromBoard(std::optional<BoardGeneration> generation);

    // --- what changes the logo ---------------------------------------------------------------
    // The bytes just read from the EPA file at path (its size gave variant): the logo, not
    // modified, named path; a new history whose only step is the file on disk, which Save EPA
    // offers until something changes.
    void open(std::span<const std::uint8_t> file, LogoVariant variant, const std::string& path);
    // A logo made outside any file (a conversion, an import): modified and unsaved, its default
    // EPA name made from source (empty: from the bitmap's name). The logo it replaces is one
    // step back; without one it starts the history. The names stay.
    void adopt(const EpaImage& image, LogoVariant variant, std::string source);
    // The logo is gone: all zeros, not modified, no history, no AWBM picture, the default EPA
    // name from the bitmap again. The names and the variant stay.
    void forget();
    // The variant alone, as an opening sets it before the file is read.
    void setVariant(LogoVariant variant);
    // The file at path was just written with written, the image with the bytes the save put
    // in: whatever was painted up to now is one step, written replaces it, and it is the file
    // on disk. Named path, not modified.
    void saved(const std::string& path, const EpaImage& written);
    // One cell of the variant's grid takes the whole attribute byte. Returns whether the
    // image changed: not for a cell outside the grid, nor one that had the attribute already,
    // nor while no logo is present.
    bool paintCell(CellPos cell, std::uint8_t attribute);

    // --- pixels, as the drawing tools see them ---------------------------------------------
    // The pixels the tools draw on: the logo's 136 x 126 (or 84) while a logo is present, each
    // 1 (set) or 0 (clear); an AWBM picture's, each a palette index; 0 x 0 otherwise.
    [[nodiscard]] Size pixelArea() const;
    // Every pixel of pixelArea() row by row.
    [[nodiscard]] std::vector<std::uint8_t> pixelValues() const;
    // The pixels at points take value (a logo's: set when it is not 0); points outside
    // pixelArea() are left out. Returns whether anything changed: nothing does for a value the
    // picture has no palette entry for.
    bool setPixels(std::span<const Point> points, std::uint8_t value);
    // The changes since the last step are taken back, as a tool takes back its preview before
    // it draws the next one.
    void dropPending();

    // --- an AWBM picture ---------------------------------------------------------------------
    // The picture held in place of a logo; gone when a logo is opened or made, or forgotten.
    [[nodiscard]] const std::optional<awbm::Picture>& awbmPicture() const { return logo_.picture; }
    // The file the picture was opened from or last saved to; empty while none is held.
    [[nodiscard]] const std::string& awbmName() const { return awbmName_; }
    // The picture just read from the AWBM file at path replaces whatever was held: not unsaved,
    // named path, a new history whose only step is the file on disk. CurrentEpaName is emptied.
    void openAwbm(awbm::Picture picture, const std::string& path);
    // A picture made outside any file (taken from a BIOS image, or put into one) replaces
    // whatever was held: unsaved, with no file of its own (Save asks for one), a new history
    // whose only step is the picture. CurrentEpaName is emptied.
    void adoptAwbm(awbm::Picture picture);
    // The picture as it is was just written to path: whatever was drawn up to now is one step,
    // and it is the file on disk, named path.
    void savedAwbm(const std::string& path);
    // Entry index of the picture's palette takes levels; a picture without a palette first
    // gets the VGA colours it showed. Returns whether the picture changed: not without a
    // picture, for an index outside its palette, nor for levels the entry had.
    bool setPaletteEntry(int index, awbm::DacLevels levels);

    // --- history --------------------------------------------------------------------------
    // The changes since the last step (a stroke) become one new step; redo steps after the
    // current one are dropped. Returns whether a step was made: not when the logo (or the
    // picture) is unchanged or nothing is held.
    bool commit();
    // Whether the logo (or the picture) equals the one last opened or saved.
    [[nodiscard]] bool isClean() const { return clean_ && logo_ == *clean_; }
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    // Steps back or forward, pending changes first made a step; false when it cannot.
    [[nodiscard]] bool undo();
    [[nodiscard]] bool redo();

  private:
    bool pending() const;
    void restoreStep();
    void startHistory(bool onDisk);
    void dropOldSteps();
    // Whether a logo or a picture can be worked on: painted, undone, saved.
    bool holdsWork() const { return hasLogo() || holdsPicture(); }
    void changed() { ++revision_; }

    LogoState logo_;
    std::string epaName_;
    std::string bmpName_;
    std::string nameSource_; // when not empty, the default EPA name is made from it
    std::string awbmName_;   // the picture's file
    std::optional<BoardGeneration> board_;
    std::vector<LogoState> steps_;
    std::size_t at_ = 0;
    std::optional<LogoState> clean_;
    bool justOpened_ = false;
    unsigned revision_ = 0;
};

} // namespace logowerk
