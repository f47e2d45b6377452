#pragma once
// The import dialog: the choices of a picture's import and a live preview of the logo they
// make as the board shows it, redrawn from the picture's working copy as each choice changes.

#include "bios/slot_kind.h"
#include "import/import_choices.h"
#include "import/picture_reading.h"

#include <QDialog>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace logowerk {

enum class Language;

// The slot of a BIOS image a dialog makes its logo for, and the room its packed stream has.
struct SlotRoom {
    bios::SlotKind kind = bios::SlotKind::Logo;
    std::size_t room = 0;
};

class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    // The preview shows each logo pixel as a block of this many pixels across and down.
    static constexpr int PreviewScale = 2;

    // picture: read and usable (its working copy is shared, not copied). start: the choices
    // shown first; its target says whether an AWBM picture is made, an EPA logo otherwise.
    // Texts in language. With a slot, the logo is made for it: a full-screen picture for the
    // full-screen slot (no other choice of target), never one for the logo slot; a line below
    // the preview says how its packed stream stands to the room.
    ImportDialog(const LoadedPicture& picture, const ImportChoices& start, Language language,
                 QWidget* parent = nullptr, std::optional<SlotRoom> slot = std::nullopt);

    // The choices as the widgets show them now.
    [[nodiscard]] ImportChoices choices() const;
    // The EPA or AWBM file bytes the preview shows, made by convertPicture from the working
    // copy.
    [[nodiscard]] const std::vector<std::uint8_t>& logoBytes() const { return logo_; }
    // The preview picture: the logo as the board shows it (shownOnBoard), PreviewScale times
    // its size; an AWBM picture as large as fits into the room of a tall logo's preview.
    [[nodiscard]] const QImage& preview() const { return preview_; }
    // With a slot: the line on the room for the logo shown (roomLineText); empty without.
    [[nodiscard]] QString roomLine() const;

  private:
    void buildWidgets(Language language, bool incomplete);
    void showChoices(const ImportChoices& choices);
    void redraw();

    QImage working_; // shared with the picture, never copied
    Language language_;
    std::optional<SlotRoom> slot_;
    int fullScreenHeight_ = 480; // as the choices shown first have it: no widget changes it
    std::vector<std::uint8_t> logo_;
    QImage preview_;

    QRadioButton* tall_ = nullptr;
    QRadioButton* short_ = nullptr;
    QComboBox* fit_ = nullptr;
    QSpinBox* threshold_ = nullptr;
    QCheckBox* dither_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QRadioButton* colourCells_ = nullptr;
    QRadioButton* blackBackground_ = nullptr;
    QRadioButton* white_ = nullptr;
    QRadioButton* epa_ = nullptr;
    QRadioButton* awbm_ = nullptr;
    QComboBox* awbmColors_ = nullptr;
    QSpinBox* awbmWidth_ = nullptr;
    QSpinBox* awbmHeight_ = nullptr;
    QCheckBox* fullScreen_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* roomLabel_ = nullptr;
};

} // namespace logowerk
