/*
 * Shows the palette of the flow's picture as a grid of buttons, three level boxes and a colour
 * button, and keeps no palette of its own. An edit travels one way: from a widget's signal to a
 * call on flow_, then forwarded(). sync() goes the other way and reads everything back from the
 * document, making new buttons when the colour count differs and new texts when the language does.
 * It has to run with a picture held before a colour is chosen, since it sets shownLanguage_.
 */
#include "app/awbm_palette_editor.h"

#include "app/qt_text.h"
#include "editor/awbm_drawing.h"
#include "workflow/large_view_texts.h"
#include "workflow/main_workflow.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace logowerk {
namespace {

QColor qtColour(awbm::Color c) {
    return {c.red, c.green, c.blue};
}

// The levels an entry holds as the DAC takes them: the stored ones, or for a picture without a
// palette those of the VGA colours it shows.
awbm::DacLevels entryLevels(const awbm::Picture& picture, int index) {
    const auto i = static_cast<std::size_t>(index);
    awbm::DacLevels levels;
    if (!picture.palette.empty())
        levels = picture.palette[i];
    else if (i < awbm::VgaLevels.size())
        levels = awbm::VgaLevels[i];
    // Only the low six bits are kept, matching the level boxes' range of 0 to 63: a stored 70
    // comes out as 6.
    return {static_cast<std::uint8_t>(levels.red & 63),
            static_cast<std::uint8_t>(levels.green & 63),
            static_cast<std::uint8_t>(levels.blue & 63)};
}

// Entries across: two rows of 8 for 16 colours, 16 rows of 16 for 256.
int entriesAcross(int count) {
    return count == 16 ? 8 : 16;
}
// With the grid's spacing of 1, 16 colours take 8 * 22 + 7 = 183 pixels across and 256 take 16 *
// 14 + 15 = 239, so both fit the fixed width of 16 * (14 + 1) + 8 = 248 set in the constructor.
int entrySide(int count) {
    return count == 16 ? 22 : 14;
}

} // namespace

PaletteEntryButton::PaletteEntryButton(int side, QWidget* parent)
    : QAbstractButton(parent), side_(side) {
    setCheckable(true);
    setFixedSize(side, side);
}

void PaletteEntryButton::setColours(QColor stored, std::optional<QColor> shown) {
    // sync() sets every entry each time, up to 256 of them, so an entry whose colours are
    // unchanged skips its repaint.
    if (stored == stored_ && shown == shown_)
        return;
    stored_ = stored;
    shown_ = shown;
    update();
}

void PaletteEntryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(stored_);
    qDrawWinButton(&painter, rect(), palette(), isChecked() || isDown(), &fill);
    if (shown_) {
        // The lower-right half inside the button's edge shows what the board shows.
        const QRectF inner = QRectF(rect()).adjusted(2, 2, -2, -2);
        // A triangle over the top right, bottom right and bottom left corners, leaving the stored
        // colour in the upper left. With a side of 22, inner runs from 2 to 20 both ways.
        QPainterPath corner;
        corner.moveTo(inner.topRight());
        corner.lineTo(inner.bottomRight());
        corner.lineTo(inner.bottomLeft());
        corner.closeSubpath();
        painter.fillPath(corner, *shown_);
        // The diagonal marks the entry also where both colours are alike.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
}

// flow is kept by reference and must outlive this widget.
AwbmPaletteEditor::AwbmPaletteEditor(LargeViewFlow& flow, QWidget* parent)
    : QWidget(parent), flow_(flow),
      chooser_([](QColor initial, const QString& title, QWidget* owner) -> std::optional<QColor> {
          // getColor() returns an invalid colour when the dialog is cancelled, which the caller
          // gets as nullopt.
          const QColor chosen = QColorDialog::getColor(initial, owner, title);
          if (!chosen.isValid())
              return std::nullopt;
          return chosen;
      }) {
    setObjectName(QStringLiteral("awbmPalette"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    layout->addWidget(title_);
    grid_ = new QGridLayout;
    grid_->setSpacing(1);
    layout->addLayout(grid_);
    group_ = new QButtonGroup(this);
    // setChecked() does not send idClicked, so sync() can check the selected entry without
    // selecting it in the flow again. The id is the palette index given in rebuildEntries().
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        flow_.entrySelected(index);
        emit forwarded();
    });

    entryLabel_ = new QLabel(this);
    entryLabel_->setObjectName(QStringLiteral("paletteEntry"));
    layout->addWidget(entryLabel_);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    static constexpr std::array<const char*, 3> names{"levelRed", "levelGreen", "levelBlue"};
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i] = new QSpinBox(this);
        levels_[i]->setObjectName(QLatin1String(names[i]));
        levels_[i]->setRange(0, 63);
        // One edit per value given, not per digit typed.
        levels_[i]->setKeyboardTracking(false);
        connect(levels_[i], &QSpinBox::valueChanged, this, [this] { levelEdited(); });
        levelLabels_[i] = new QLabel(this);
        levelLabels_[i]->setBuddy(levels_[i]);
        form->addRow(levelLabels_[i], levels_[i]);
    }
    colour_ = new QPushButton(this);
    colour_->setObjectName(QStringLiteral("chooseColour"));
    connect(colour_, &QPushButton::clicked, this, [this] { chooseColour(); });
    layout->addWidget(colour_);
    mark_ = new QLabel(this);
    mark_->setObjectName(QStringLiteral("entryMark"));
    mark_->setWordWrap(true);
    layout->addWidget(mark_);
    layout->addStretch();
    // As wide as the 256 entries, so that the window keeps its width between pictures.
    setFixedWidth(16 * (entrySide(256) + 1) + 8);
}

// Deleting a button also takes it out of group_ and grid_, which frees its id and cell for the new
// ones. Ids count from 0, row by row: of 16 entries number 9 lands in row 1, column 1; of 256,
// number 37 in row 2, column 5.
void AwbmPaletteEditor::rebuildEntries(int count) {
    for (PaletteEntryButton* entry : entries_)
        delete entry;
    entries_.clear();
    const int across = entriesAcross(count);
    for (int i = 0; i < count; ++i) {
        auto* entry = new PaletteEntryButton(entrySide(count), this);
        entry->setObjectName(QStringLiteral("entry_%1").arg(i));
        group_->addButton(entry, i);
        grid_->addWidget(entry, i / across, i % across);
        entries_.push_back(entry);
    }
    shownLanguage_.reset(); // the new entries need their tooltips
}

void AwbmPaletteEditor::applyLanguage(Language language) {
    const LargeViewTexts& texts = largeViewTexts(language);
    title_->setText(qtTableText(texts.palette));
    for (PaletteEntryButton* entry : entries_)
        entry->setToolTip(qtTableText(texts.entryTip));
    for (const auto& [label, text] :
         {std::pair{levelLabels_[0], texts.red}, std::pair{levelLabels_[1], texts.green},
          std::pair{levelLabels_[2], texts.blue}})
        label->setText(qtTableText(text));
    for (QSpinBox* level : levels_)
        level->setToolTip(qtTableText(texts.levelTip));
    colour_->setText(qtTableText(texts.chooseColour));
    shownLanguage_ = language;
}

void AwbmPaletteEditor::sync(Language language) {
    const auto& held = flow_.document().awbmPicture();
    if (!held)
        return;
    const awbm::Picture& picture = *held;
    const int count = awbm::colorCount(picture.depth);
    if (static_cast<int>(entries_.size()) != count)
        rebuildEntries(count);
    // An empty shownLanguage_ differs from every language, so this also runs the first time and
    // after rebuildEntries(), which must therefore come before it.
    if (shownLanguage_ != language)
        applyLanguage(language);
    const LargeViewTexts& texts = largeViewTexts(language);

    const std::vector<awbm::Color> stored = awbm::shownColors(picture, awbm::Shown::AsStored);
    const std::vector<std::uint32_t> full = fullScreenColors(picture);
    const auto markColour = [&](EntryMark mark, int index) -> std::optional<QColor> {
        switch (mark) {
        case EntryMark::ShownWhite:
            return QColor(Qt::white);
        case EntryMark::FullScreenAs:
            return QColor(QRgb(full[static_cast<std::size_t>(index)]));
        case EntryMark::None:
            break;
        }
        return std::nullopt;
    };
    for (int i = 0; i < count; ++i)
        entries_[static_cast<std::size_t>(i)]->setColours(
            qtColour(stored[static_cast<std::size_t>(i)]), markColour(entryMark(picture, i), i));

    const int selected = flow_.selectedEntry();
    // group_ is exclusive, so this also releases the entry checked before. selected indexes
    // entries_ unchecked and has to be below count.
    entries_[static_cast<std::size_t>(selected)]->setChecked(true);
    entryLabel_->setText(QStringLiteral("%1 %2").arg(qtTableText(texts.entry)).arg(selected));
    const awbm::DacLevels levels = entryLevels(picture, selected);
    const std::array<int, 3> values{levels.red, levels.green, levels.blue};
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        // setValue() would otherwise run levelEdited() while the boxes are half updated: going
        // from an entry of 10, 20, 30 to one of 40, 50, 60, the first box would send 40, 20, 30 as
        // an edit of the newly selected entry.
        const QSignalBlocker quiet(levels_[i]);
        levels_[i]->setValue(values[i]);
    }
    switch (entryMark(picture, selected)) {
    case EntryMark::ShownWhite:
        mark_->setText(qtTableText(texts.shownWhite));
        break;
    case EntryMark::FullScreenAs:
        mark_->setText(qtTableText(texts.fullScreenAs) + QString::number(FullScreenBorrowedEntry) +
                       QLatin1Char('.'));
        break;
    case EntryMark::None:
        mark_->clear();
        break;
    }
}

// Sends all three levels although one changed, since the flow takes an entry whole. The boxes'
// range keeps each value within a byte.
void AwbmPaletteEditor::levelEdited() {
    const auto level = [&](std::size_t i) {
        return static_cast<std::uint8_t>(levels_[i]->value());
    };
    flow_.paletteEntryEdited(flow_.selectedEntry(), {level(0), level(1), level(2)});
    emit forwarded();
}

void AwbmPaletteEditor::chooseColour() {
    const auto& picture = flow_.document().awbmPicture();
    if (!picture)
        return;
    // Read once, before the dialog opens, so that the colour goes to the entry whose colour the
    // dialog started from.
    const int entry = flow_.selectedEntry();
    const QColor initial = qtColour(awbm::toColor(entryLevels(*picture, entry)));
    const std::optional<QColor> chosen =
        chooser_(initial, qtTableText(largeViewTexts(*shownLanguage_).colourDialogTitle), window());
    if (!chosen)
        return;
    // Handed over with 8 bits per channel, unlike the 6-bit levels levelEdited() sends.
    flow_.paletteEntryChosen(entry, Rgb{static_cast<std::uint8_t>(chosen->red()),
                                        static_cast<std::uint8_t>(chosen->green()),
                                        static_cast<std::uint8_t>(chosen->blue())});
    emit forwarded();
}

} // namespace logowerk
