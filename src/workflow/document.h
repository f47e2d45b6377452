#pragma once
// The logo being edited: its bytes and variant, its names, whether it waits to be saved, and
// its history of steps for undo and redo.

#include "awbm/awbm_picture.h"
#include "logo/epa_image.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace logowerk {

// The logo as one step of the history holds it.
struct LogoState {
    EpaImage image{};
    LogoVariant variant = LogoVariant::Tall;
    bool modified = false; // LogoModified: made by a conversion and not saved since

    friend bool operator==(const LogoState&, const LogoState&) = default;
};

class Document {
  public:
    // The most steps kept; the oldest go first. A step is one logo, 2367 bytes.
    static constexpr std::size_t MaxSteps = 1000;

    LogoState logo;         // as it is now; changes since the last step are pending
    std::string epaName;    // CurrentEpaName
    std::string bmpName;    // CurrentBmpName
    std::string nameSource; // when not empty, the default EPA name is made from it, not bmpName

    // A logo is present when a file is named or a conversion made one.
    [[nodiscard]] bool hasLogo() const { return !epaName.empty() || logo.modified; }
    // The name offered for a logo without a file of its own, made from nameSource or bmpName.
    [[nodiscard]] std::string defaultEpaName() const;
    // Whether a path to make the default EPA name from is known.
    [[nodiscard]] bool hasNameSource() const { return !nameSource.empty() || !bmpName.empty(); }

    // --- an AWBM picture ---------------------------------------------------------------------
    // A picture opened in place of a logo, shown read-only in the large view; gone when a
    // history starts or is dropped (a logo opened, converted or cleared).
    [[nodiscard]] const std::optional<awbm::Picture>& awbmPicture() const { return awbm_; }
    void showAwbmPicture(awbm::Picture picture);
    // Changes whenever awbmPicture() does, so that a view knows to draw anew.
    [[nodiscard]] unsigned awbmSerial() const { return awbmSerial_; }

    // --- history --------------------------------------------------------------------------
    // Whether a logo has steps: from an opening, a conversion or an adopted logo on.
    [[nodiscard]] bool hasHistory() const { return !steps_.empty(); }
    // The logo as it is now becomes the only step; onDisk: it is the file just opened.
    void startHistory(bool onDisk);
    // No steps at all: the logo shown before is gone.
    void dropHistory();
    // The changes since the last step (a stroke, a conversion) become one new step; redo
    // steps after the current one are dropped. Returns whether a step was made: not when the
    // logo is unchanged or has no history.
    bool commit();
    // The logo as it is now is the file just written: it replaces the current step.
    void markSaved();
    // Whether the logo equals the one last opened or saved.
    [[nodiscard]] bool isClean() const { return clean_ && logo == *clean_; }
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    // Steps back or forward, pending changes first made a step; false when it cannot.
    [[nodiscard]] bool undo();
    [[nodiscard]] bool redo();

  private:
    bool pending() const;
    void restoreStep();

    std::vector<LogoState> steps_;
    std::size_t at_ = 0;
    std::optional<LogoState> clean_;
    void dropAwbmPicture();
    std::optional<awbm::Picture> awbm_;
    unsigned awbmSerial_ = 0;
};

} // namespace logowerk
