/*
 * Lets the user choose how a loaded picture becomes a logo or an AWBM picture, with a preview of
 * the result. The widgets hold the choices: showChoices() writes them, choices() reads them back,
 * and a change to one of them leads to redraw(). redraw() converts working_ into the bytes of the
 * file, kept in logo_, makes the preview from those bytes, and enables the controls that apply to
 * the present target. With a slot given, the full-screen choice is fixed by its kind, and a line
 * made from the packed size and the slot's room is added.
 */
#include "app/import_dialog.h"

#include "app/qt_text.h"
#include "awbm/awbm_picture.h"
#include "bios/lh5_packer.h"
#include "editor/render.h"
#include "editor/zoom.h"
#include "import/import_picture.h"
#include "import/shown_on_board.h"
#include "logo/epa_image.h"
#include "workflow/fit_messages.h"
#include "workflow/main_workflow.h"
#include "workflow/picture_import_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace logowerk {
namespace {

// The buffer as a picture, each pixel a scale x scale block.
QImage qtImage(const PixelBuffer& buffer, int scale) {
    QImage picture(buffer.width() * scale, buffer.height() * scale, QImage::Format_RGB32);
    // The stride is passed in pixels, not bytes: a row 272 pixels wide takes 1088 bytes, which
    // gives 272.
    scalePixels(buffer, {0, 0, buffer.width(), buffer.height()}, scale,
                reinterpret_cast<std::uint32_t*>(picture.bits()),
                static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t));
    return picture;
}

// What the board shows of the made file: a logo at scale, an AWBM picture as large as fits into
// room (at most scale times its size), without filtering.
QImage boardPreview(const std::vector<std::uint8_t>& file, const ImportChoices& choices, QSize room,
                    int scale) {
    // fullScreen can stay ticked while a logo is the target, so it counts only together with Awbm.
    const bool fullScreen = choices.target == ImportTarget::Awbm && choices.fullScreen;
    const PixelBuffer shown =
        shownOnBoard(file, fullScreen ? AwbmSlot::FullScreen : AwbmSlot::Logo);
    if (choices.target != ImportTarget::Awbm)
        return qtImage(shown, scale);
    const QImage picture = qtImage(shown, 1);
    // Enlarged by scale, limited to room on each side, then fitted in proportion: with scale 2 and
    // a room of 400 x 200, a 50 x 40 picture becomes 100 x 80 and a 640 x 480 one 266 x 200.
    const QSize wanted = (picture.size() * scale).boundedTo(room);
    return picture.scaled(wanted, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

ImportDialog::ImportDialog(const LoadedPicture& picture, const ImportChoices& start,
                           Language language, QWidget* parent, std::optional<SlotRoom> slot)
    : QDialog(parent), working_(picture.working), language_(language), slot_(slot) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(qtTableText(pictureImportTexts(language).dialogTitle));
    buildWidgets(language, picture.incomplete);
    ImportChoices shown = start;
    if (slot_) {
        // The full-screen slot takes a full-screen picture alone; the logo slot never one.
        shown.fullScreen = slot_->kind == bios::SlotKind::FullScreen;
        if (shown.fullScreen)
            shown.target = ImportTarget::Awbm;
    }
    showChoices(shown);
    // Called outright because setting a widget to the value it already has sends no signal, so
    // showChoices() alone might draw nothing.
    redraw();
}

// Empty when the dialog was opened without a slot.
QString ImportDialog::roomLine() const {
    return roomLabel_ != nullptr ? roomLabel_->text() : QString();
}

void ImportDialog::buildWidgets(Language language, bool incomplete) {
    const PictureImportTexts& texts = pictureImportTexts(language);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    // Each set of radio buttons needs a group of its own: they all end up as children of the
    // dialog, where Qt would otherwise let only one of them be checked at a time.
    const auto group = [&](std::initializer_list<QRadioButton*> buttons, bool across) {
        auto* buttonGroup = new QButtonGroup(this);
        QBoxLayout* box = across ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                 : static_cast<QBoxLayout*>(new QVBoxLayout);
        for (QRadioButton* button : buttons) {
            buttonGroup->addButton(button);
            box->addWidget(button);
        }
        if (across)
            box->addStretch();
        return box;
    };
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* box = new QHBoxLayout;
        for (QWidget* widget : widgets)
            box->addWidget(widget);
        box->addStretch();
        return box;
    };

    // The widgets are made without a parent; the dialog becomes it once their layouts are placed
    // under column.
    tall_ = named(new QRadioButton(qtTableText(texts.tall)), "tall");
    short_ = named(new QRadioButton(qtTableText(texts.shortLogo)), "short");
    fit_ = named(new QComboBox, "fit");
    // In the order of Fit.
    fit_->addItems(
        {qtTableText(texts.contain), qtTableText(texts.cover), qtTableText(texts.stretch)});
    // Three buttons stand for two flags: white_ sets mono, blackBackground_ sets blackBackground,
    // and colourCells_ leaves both off.
    colourCells_ = named(new QRadioButton(qtTableText(texts.colourCells)), "colourCells");
    blackBackground_ =
        named(new QRadioButton(qtTableText(texts.blackBackground)), "blackBackground");
    white_ = named(new QRadioButton(qtTableText(texts.white)), "white");
    threshold_ = named(new QSpinBox, "threshold");
    threshold_->setRange(0, 255);
    dither_ = named(new QCheckBox(qtTableText(texts.dither)), "dither");
    invert_ = named(new QCheckBox(qtTableText(texts.invert)), "invert");

    epa_ = named(new QRadioButton(qtTableText(texts.epaLogo)), "epaLogo");
    awbm_ = named(new QRadioButton(qtTableText(texts.awbmPicture)), "awbmPicture");
    awbmColors_ = named(new QComboBox, "awbmColors");
    awbmColors_->addItems({qtTableText(texts.colors16), qtTableText(texts.colors256)});
    awbmWidth_ = named(new QSpinBox, "awbmWidth");
    awbmHeight_ = named(new QSpinBox, "awbmHeight");
    for (QSpinBox* side : {awbmWidth_, awbmHeight_})
        side->setRange(1, awbm::MaxSide);
    awbmHeight_->setPrefix(QStringLiteral("x "));
    fullScreen_ = named(new QCheckBox(qtTableText(texts.fullScreen)), "fullScreen");

    // Each row's label takes the access key to its first control.
    auto* form = new QFormLayout;
    const auto labelled = [&](const char* text, QWidget* buddy, QLayout* field) {
        auto* label = new QLabel(qtTableText(text));
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    labelled(texts.heightLabel, tall_, group({tall_, short_}, false));
    labelled(texts.fitLabel, fit_, row({fit_}));
    labelled(texts.coloursLabel, colourCells_,
             group({colourCells_, blackBackground_, white_}, false));
    labelled(texts.thresholdLabel, threshold_, row({threshold_, dither_}));
    form->addRow(QString(), invert_);
    // After the logo's choices, so that they keep their places in the tab order.
    labelled(texts.makeLabel, epa_, group({epa_, awbm_}, true));
    labelled(texts.awbmLabel, awbmColors_, row({awbmColors_}));
    form->addRow(QString(), row({awbmWidth_, awbmHeight_}));
    form->addRow(QString(), fullScreen_);

    previewLabel_ = named(new QLabel, "preview");
    previewLabel_->setAlignment(Qt::AlignCenter);
    // Room for the tall logo, so that the dialog keeps its size when the height changes.
    previewLabel_->setMinimumSize(PictureWidth * PreviewScale,
                                  TallGrid.pictureHeight * PreviewScale);
    auto* preview = new QGroupBox(qtTableText(texts.previewLabel));
    auto* previewBox = new QVBoxLayout(preview);
    previewBox->addWidget(previewLabel_);
    // roomLabel_ exists only with a slot; redraw() relies on that when it reads slot_ after
    // testing the label.
    if (slot_) {
        roomLabel_ = named(new QLabel, "room");
        roomLabel_->setWordWrap(true);
        previewBox->addWidget(roomLabel_);
    }
    previewBox->addStretch();

    auto* buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttons");
    buttons->button(QDialogButtonBox::Ok)->setText(qtTableText(texts.ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(qtTableText(texts.cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The choices beside the preview, so that the dialog stays low enough for a small screen.
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(preview);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    if (incomplete) {
        auto* note = named(new QLabel(qtTableText(texts.incompleteNote)), "incomplete");
        note->setWordWrap(true);
        column->addWidget(note);
    }
    column->addWidget(buttons);

    // Connected after the widgets are filled: addItems() alone moves a box's index from -1 to 0
    // and would already signal a change.
    for (QRadioButton* radio : {tall_, short_, colourCells_, blackBackground_, white_, epa_, awbm_})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice toggles two buttons, one off and one on; acting only on the one
            // going on avoids converting the picture twice.
            if (on)
                redraw();
        });
    connect(fit_, &QComboBox::currentIndexChanged, this, &ImportDialog::redraw);
    connect(awbmColors_, &QComboBox::currentIndexChanged, this, &ImportDialog::redraw);
    for (QSpinBox* side : {awbmWidth_, awbmHeight_})
        connect(side, &QSpinBox::valueChanged, this, &ImportDialog::redraw);
    connect(threshold_, &QSpinBox::valueChanged, this, &ImportDialog::redraw);
    for (QCheckBox* box : {dither_, invert_, fullScreen_})
        connect(box, &QCheckBox::toggled, this, &ImportDialog::redraw);
}

// Numbers out of range are brought into it, and mono wins over blackBackground when both are set,
// so choices() can return something other than was given here. A widget that changes sends its
// signal at once, so redraw() may run on a half-set mix; the constructor's own call afterwards
// settles the result.
void ImportDialog::showChoices(const ImportChoices& choices) {
    (choices.shortLogo ? short_ : tall_)->setChecked(true);
    fit_->setCurrentIndex(static_cast<int>(choices.fit));
    threshold_->setValue(std::clamp(choices.threshold, 0, 255));
    dither_->setChecked(choices.dither);
    invert_->setChecked(choices.invert);
    (choices.mono              ? white_
     : choices.blackBackground ? blackBackground_
                               : colourCells_)
        ->setChecked(true);
    // Any number other than 256 is shown as 16.
    awbmColors_->setCurrentIndex(choices.awbmColors == 256 ? 1 : 0);
    awbmWidth_->setValue(std::clamp(choices.awbmWidth, 1, awbm::MaxSide));
    awbmHeight_->setValue(std::clamp(choices.awbmHeight, 1, awbm::MaxSide));
    fullScreen_->setChecked(choices.fullScreen);
    // No widget shows this height; it is kept so that choices() can hand it back.
    fullScreenHeight_ = choices.fullScreenHeight;
    (choices.target == ImportTarget::Awbm ? awbm_ : epa_)->setChecked(true);
}

// Disabled widgets are read too, so a value set for one target survives a switch to the other and
// back. The result therefore carries, say, an awbmWidth even when a logo is the target.
ImportChoices ImportDialog::choices() const {
    ImportChoices choices;
    choices.shortLogo = short_->isChecked();
    choices.fit = static_cast<Fit>(fit_->currentIndex());
    choices.threshold = threshold_->value();
    choices.dither = dither_->isChecked();
    choices.invert = invert_->isChecked();
    choices.blackBackground = blackBackground_->isChecked();
    choices.mono = white_->isChecked();
    choices.target = awbm_->isChecked() ? ImportTarget::Awbm : ImportTarget::Logo;
    choices.awbmColors = awbmColors_->currentIndex() == 1 ? 256 : 16;
    choices.awbmWidth = awbmWidth_->value();
    choices.awbmHeight = awbmHeight_->value();
    choices.fullScreen = fullScreen_->isChecked();
    choices.fullScreenHeight = fullScreenHeight_;
    return choices;
}

void ImportDialog::redraw() {
    // Called while the widgets are set up, before every one of them exists.
    if (fullScreen_ == nullptr || previewLabel_ == nullptr)
        return;
    // The threshold and the inversion set the pattern by luminance, over black; the threshold
    // does nothing while dithering decides. An AWBM picture keeps its colours and has a size
    // of its own, fixed for the full screen.
    const ImportChoices now = choices();
    const bool awbm = now.target == ImportTarget::Awbm;
    const bool luminance = patternByLuminance(now) && !awbm;
    threshold_->setEnabled(luminance && !now.dither);
    invert_->setEnabled(luminance);
    for (QWidget* logoOnly :
         std::initializer_list<QWidget*>{tall_, short_, colourCells_, blackBackground_, white_})
        logoOnly->setEnabled(!awbm);
    for (QWidget* awbmSize : std::initializer_list<QWidget*>{awbmColors_, awbmWidth_, awbmHeight_})
        awbmSize->setEnabled(awbm && !now.fullScreen);
    // With a slot the constructor has already set the tick to what the slot needs, and the user
    // must not change it.
    fullScreen_->setEnabled(awbm && !slot_);
    // A full-screen slot also locks the target at AWBM; a logo slot leaves both kinds open.
    if (slot_ && slot_->kind == bios::SlotKind::FullScreen)
        for (QWidget* fixed : std::initializer_list<QWidget*>{epa_, awbm_})
            fixed->setEnabled(false);
    // logo_ holds the file's bytes for either target. The preview is made from them rather than
    // from working_, so it shows what the conversion did to the picture.
    logo_ = convertPicture(working_, now);
    // The label's minimum size serves as the room because it stays the same; its current size is
    // not laid out yet at the first call and can grow with the dialog.
    preview_ = boardPreview(logo_, now, previewLabel_->minimumSize(), PreviewScale);
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    if (roomLabel_ != nullptr) {
        // The size that goes into the line is that of the packed file, so a redraw packs it anew.
        roomLabel_->setText(
            qtText(roomLineText(language_, bios::packLh5(logo_).size(), slot_->room)));
        // A longer line wraps onto a line more than the dialog opened with: the line's height
        // becomes its minimum, so that the dialog grows and keeps it below the preview.
        if (roomLabel_->isVisible())
            roomLabel_->setMinimumHeight(roomLabel_->heightForWidth(roomLabel_->width()));
    }
}

} // namespace logowerk
