#pragma once
// The palette of an AWBM picture in the large view: its 16 or 256 entries, the one the pencil
// draws with, and that entry's three 6-bit levels as the file stores them, set one by one or
// with a colour dialog. Entries the board shows otherwise are marked, their board colour in a
// corner. The entries and their edits are the large view flow's; this widget shows them and
// forwards the clicks.

#include "workflow/large_view.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace logowerk {

enum class Language;

// One entry: its stored colour, and the colour the board shows instead, if any, in the
// lower-right half.
class PaletteEntryButton : public QAbstractButton {
    Q_OBJECT
  public:
    PaletteEntryButton(int side, QWidget* parent);
    void setColours(QColor stored, std::optional<QColor> shown);
    QColor stored() const { return stored_; }
    std::optional<QColor> shown() const { return shown_; }
    QSize sizeHint() const override { return {side_, side_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int side_;
    QColor stored_{Qt::black};
    std::optional<QColor> shown_;
};

class AwbmPaletteEditor : public QWidget {
    Q_OBJECT
  public:
    // Asks for a colour, starting from initial; nullopt when the user cancels.
    using ColourChooser =
        std::function<std::optional<QColor>(QColor initial, const QString& title, QWidget* parent)>;

    AwbmPaletteEditor(LargeViewFlow& flow, QWidget* parent);

    // Shows the document's picture: its entries, the entry selected, its levels and its mark;
    // texts in language. Nothing while no picture is held.
    void sync(Language language);
    // The colour dialog; QColorDialog until another is set.
    void setColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

  signals:
    // A click was handed to the flow; the windows show the new state.
    void forwarded();

  private:
    void rebuildEntries(int count);
    void levelEdited();
    void chooseColour();
    void applyLanguage(Language language);

    LargeViewFlow& flow_;
    ColourChooser chooser_;
    QLabel* title_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QButtonGroup* group_ = nullptr;
    std::vector<PaletteEntryButton*> entries_;
    QLabel* entryLabel_ = nullptr;
    std::array<QLabel*, 3> levelLabels_{};
    std::array<QSpinBox*, 3> levels_{};
    QPushButton* colour_ = nullptr;
    QLabel* mark_ = nullptr;
    std::optional<Language> shownLanguage_;
};

} // namespace logowerk
