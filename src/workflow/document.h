#pragma once
// The logo being edited: its bytes and variant, its names, whether it waits to be saved, and
// its history of steps for undo and redo. Every change goes through one of the operations
// below, and each change of what a view shows raises revision(), so that the views (the main
// view, the large view) follow the document instead of each other.

#include "awbm/awbm_picture.h"
#include "editor/view_geometry.h"
#include "logo/epa_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace logowerk {

// The logo as one step of the history holds it.
struct LogoState {
    EpaImage image{};
    LogoVariant variant = LogoVariant::Tall;
    // LogoModified: the logo was made (converted or imported) and has no file of its own yet,
    // so the default EPA name names it. Whether there is work to save is unsaved()'s answer.
    bool modified = false;

    friend bool operator==(const LogoState&, const LogoState&) = default;
};

// Whether a cell of the variant draws alike in both images: the same colour byte and the
// same glyph lines. The views redraw only the cells for which it does not hold.
[[nodiscard]] bool sameCell(const EpaImage& a, const EpaImage& b, LogoVariant variant,
                            CellPos cell);

class Document {
  public:
    // The most steps kept; the oldest go first. A step is one logo, 2367 bytes.
    static constexpr std::size_t MaxSteps = 1000;

    // --- the logo --------------------------------------------------------------------------
    [[nodiscard]] const LogoState& logo() const { return logo_; }
    [[nodiscard]] const EpaImage& image() const { return logo_.image; }
    [[nodiscard]] LogoVariant variant() const { return logo_.variant; }
    [[nodiscard]] bool modified() const { return logo_.modified; }
    // A logo is present (it can be painted and saved) when a file is named or it was made.
    [[nodiscard]] bool hasLogo() const { return !epaName_.empty() || logo_.modified; }
    // Whether the image holds a logo at all: from an opening, a conversion or an import on,
    // until it is forgotten (then the image is all zeros and the view shows nothing).
    [[nodiscard]] bool holdsLogo() const { return !steps_.empty(); }
    // The one answer to "is there work to lose": a logo is present and differs from the file
    // it was opened from or last saved to (a logo made and never saved has no such file).
    [[nodiscard]] bool unsaved() const { return hasLogo() && !isClean(); }
    // Whether Save EPA acts: on unsaved work, and on a file just opened, which the button
    // offers although nothing has changed yet.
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
        std::string epaName, bmpName, nameSource;
        bool modified = false;
    };
    [[nodiscard]] Names names() const { return {epaName_, bmpName_, nameSource_, logo_.modified}; }
    void restore(const Names& names);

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
    // image changed: not for a cell outside the grid, nor one that had the attribute already.
    bool paintCell(CellPos cell, std::uint8_t attribute);

    // --- an AWBM picture ---------------------------------------------------------------------
    // A picture opened in place of a logo, shown read-only in the large view; gone when a
    // history starts or the logo is forgotten.
    [[nodiscard]] const std::optional<awbm::Picture>& awbmPicture() const { return awbm_; }
    void showAwbmPicture(awbm::Picture picture);

    // --- history --------------------------------------------------------------------------
    // The changes since the last step (a stroke) become one new step; redo steps after the
    // current one are dropped. Returns whether a step was made: not when the logo is
    // unchanged or no logo is held.
    bool commit();
    // Whether the logo equals the one last opened or saved.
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
    void dropAwbmPicture();
    void changed() { ++revision_; }

    LogoState logo_;
    std::string epaName_;
    std::string bmpName_;
    std::string nameSource_; // when not empty, the default EPA name is made from it
    std::vector<LogoState> steps_;
    std::size_t at_ = 0;
    std::optional<LogoState> clean_;
    bool justOpened_ = false;
    std::optional<awbm::Picture> awbm_;
    unsigned revision_ = 0;
};

} // namespace logowerk
