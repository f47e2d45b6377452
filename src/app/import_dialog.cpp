#include "app/import_dialog.h"

#include "app/qt_text.h"
#include "awbm/awbm_format.h"
#include "editor/awbm_drawing.h"
#include "editor/render.h"
#include "editor/zoom.h"
#include "import/import_picture.h"
#include "logo/epa_image.h"
#include "workflow/main_workflow.h"
#include "workflow/picture_import_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace logowerk {
namespace {

// The buffer as a picture, each pixel a scale x scale block.
QImage qtImage(const PixelBuffer& buffer, int scale) {
    QImage picture(buffer.width() * scale, buffer.height() * scale, QImage::Format_RGB32);
    scalePixels(buffer, {0, 0, buffer.width(), buffer.height()}, scale,
                reinterpret_cast<std::uint32_t*>(picture.bits()),
                static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t));
    return picture;
}

// The logo drawn as the board shows it, without the grid, each pixel a scale x scale block.
QImage drawnPreview(const std::vector<std::uint8_t>& file, int scale) {
    const LogoVariant variant = *variantForEpaSize(file.size());
    EpaImage image{};
    refillEpaImage(image, file);
    PixelBuffer buffer(drawnLogoSize({variant, Grid::Off}), Rgb{0, 0, 0});
    drawLogo(image, {variant, Grid::Off}, buffer);
    return qtImage(buffer, scale);
}

// The AWBM picture in its own colours, as large as fits into the preview's room (at most
// PreviewScale times its size), without filtering.
QImage awbmPreview(const std::vector<std::uint8_t>& file, QSize room, int scale) {
    const awbm::ReadResult read = awbm::readAwbm(file);
    if (!read.picture)
        return {};
    PixelBuffer buffer;
    drawAwbm(*read.picture, awbm::Shown::AsStored, buffer);
    const QImage picture = qtImage(buffer, 1);
    const QSize wanted = (picture.size() * scale).boundedTo(room);
    return picture.scaled(wanted, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

ImportDialog::ImportDialog(const LoadedPicture& picture, const ImportChoices& start,
                           Language language, QWidget* parent)
    : QDialog(parent), working_(picture.working) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(qtTableText(pictureImportTexts(language).dialogTitle));
    buildWidgets(language, picture.incomplete);
    showChoices(start);
    redraw();
}

void ImportDialog::buildWidgets(Language language, bool incomplete) {
    const PictureImportTexts& texts = pictureImportTexts(language);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    const auto pair = [&](QRadioButton* first, QRadioButton* second) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        auto* row = new QHBoxLayout;
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        return row;
    };

    tall_ = named(new QRadioButton(qtTableText(texts.tall)), "tall");
    short_ = named(new QRadioButton(qtTableText(texts.shortLogo)), "short");
    fit_ = named(new QComboBox, "fit");
    // In the order of Fit.
    fit_->addItems(
        {qtTableText(texts.contain), qtTableText(texts.cover), qtTableText(texts.stretch)});
    threshold_ = named(new QSpinBox, "threshold");
    threshold_->setRange(0, 255);
    dither_ = named(new QCheckBox(qtTableText(texts.dither)), "dither");
    invert_ = named(new QCheckBox(qtTableText(texts.invert)), "invert");
    perCell_ = named(new QRadioButton(qtTableText(texts.perCell)), "perCell");
    white_ = named(new QRadioButton(qtTableText(texts.white)), "white");

    epa_ = named(new QRadioButton(qtTableText(texts.epaLogo)), "epaLogo");
    awbm_ = named(new QRadioButton(qtTableText(texts.awbmPicture)), "awbmPicture");
    awbmColors_ = named(new QComboBox, "awbmColors");
    awbmColors_->addItems({qtTableText(texts.colors16), qtTableText(texts.colors256)});
    awbmWidth_ = named(new QSpinBox, "awbmWidth");
    awbmHeight_ = named(new QSpinBox, "awbmHeight");
    for (QSpinBox* side : {awbmWidth_, awbmHeight_})
        side->setRange(1, awbm::MaxSide);

    auto* form = new QFormLayout;
    form->addRow(qtTableText(texts.heightLabel), pair(tall_, short_));
    form->addRow(qtTableText(texts.fitLabel), fit_);
    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(threshold_);
    thresholdRow->addWidget(dither_);
    thresholdRow->addStretch();
    form->addRow(qtTableText(texts.thresholdLabel), thresholdRow);
    form->addRow(QString(), invert_);
    form->addRow(qtTableText(texts.coloursLabel), pair(perCell_, white_));
    // After the logo's choices, so that they keep their places in the tab order.
    form->addRow(qtTableText(texts.makeLabel), pair(epa_, awbm_));
    auto* awbmRow = new QHBoxLayout;
    awbmRow->addWidget(awbmColors_);
    awbmRow->addWidget(awbmWidth_);
    awbmRow->addWidget(new QLabel(QStringLiteral("x")));
    awbmRow->addWidget(awbmHeight_);
    awbmRow->addStretch();
    form->addRow(qtTableText(texts.awbmLabel), awbmRow);

    previewLabel_ = named(new QLabel, "preview");
    previewLabel_->setAlignment(Qt::AlignCenter);
    // Room for the tall logo, so that the dialog keeps its size when the height changes.
    previewLabel_->setMinimumSize(PictureWidth * PreviewScale,
                                  TallGrid.pictureHeight * PreviewScale);

    auto* buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(new QLabel(qtTableText(texts.previewLabel)));
    column->addWidget(previewLabel_);
    if (incomplete) {
        auto* note = named(new QLabel(qtTableText(texts.incompleteNote)), "incomplete");
        note->setWordWrap(true);
        column->addWidget(note);
    }
    column->addWidget(buttons);

    for (QRadioButton* radio : {tall_, short_, perCell_, white_, epa_, awbm_})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                redraw();
        });
    connect(fit_, &QComboBox::currentIndexChanged, this, &ImportDialog::redraw);
    connect(awbmColors_, &QComboBox::currentIndexChanged, this, &ImportDialog::redraw);
    for (QSpinBox* side : {awbmWidth_, awbmHeight_})
        connect(side, &QSpinBox::valueChanged, this, &ImportDialog::redraw);
    connect(threshold_, &QSpinBox::valueChanged, this, &ImportDialog::redraw);
    for (QCheckBox* box : {dither_, invert_})
        connect(box, &QCheckBox::toggled, this, &ImportDialog::redraw);
}

void ImportDialog::showChoices(const ImportChoices& choices) {
    (choices.shortLogo ? short_ : tall_)->setChecked(true);
    fit_->setCurrentIndex(static_cast<int>(choices.fit));
    threshold_->setValue(std::clamp(choices.threshold, 0, 255));
    dither_->setChecked(choices.dither);
    invert_->setChecked(choices.invert);
    (choices.mono ? white_ : perCell_)->setChecked(true);
    awbmColors_->setCurrentIndex(choices.awbmColors == 256 ? 1 : 0);
    awbmWidth_->setValue(std::clamp(choices.awbmWidth, 1, awbm::MaxSide));
    awbmHeight_->setValue(std::clamp(choices.awbmHeight, 1, awbm::MaxSide));
    (choices.target == ImportTarget::Awbm ? awbm_ : epa_)->setChecked(true);
}

ImportChoices ImportDialog::choices() const {
    ImportChoices choices;
    choices.shortLogo = short_->isChecked();
    choices.fit = static_cast<Fit>(fit_->currentIndex());
    choices.threshold = threshold_->value();
    choices.dither = dither_->isChecked();
    choices.invert = invert_->isChecked();
    choices.mono = white_->isChecked();
    choices.target = awbm_->isChecked() ? ImportTarget::Awbm : ImportTarget::Logo;
    choices.awbmColors = awbmColors_->currentIndex() == 1 ? 256 : 16;
    choices.awbmWidth = awbmWidth_->value();
    choices.awbmHeight = awbmHeight_->value();
    return choices;
}

void ImportDialog::redraw() {
    // Called while the widgets are set up, before every one of them exists.
    if (awbmHeight_ == nullptr || previewLabel_ == nullptr)
        return;
    // The threshold does nothing while dithering decides; an AWBM picture keeps its colours
    // and has a size of its own.
    const bool awbm = awbm_->isChecked();
    threshold_->setEnabled(!dither_->isChecked() && !awbm);
    for (QWidget* logoOnly :
         std::initializer_list<QWidget*>{tall_, short_, invert_, perCell_, white_})
        logoOnly->setEnabled(!awbm);
    for (QWidget* awbmOnly : std::initializer_list<QWidget*>{awbmColors_, awbmWidth_, awbmHeight_})
        awbmOnly->setEnabled(awbm);
    logo_ = convertPicture(working_, choices());
    preview_ = awbm ? awbmPreview(logo_, previewLabel_->minimumSize(), PreviewScale)
                    : drawnPreview(logo_, PreviewScale);
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
}

} // namespace logowerk
