/*
 * Turns picture bytes or the clipboard's picture into a logo, as chosen in ImportDialog or, for a
 * slot of a BIOS image, simplified until its packed form fits the room. Imports go through
 * loadPicture and refusalOf first, so a refused picture opens no dialog. An ordinary import takes
 * the dialog's finished bytes; a slot import takes only its choices and leaves the conversion to
 * madeToFit. fitLogoCopy asks nothing and sends an existing logo through the same search. The
 * choices of the last accepted ordinary import, kept in last_, seed both kinds of dialog.
 */
#include "app/qt_picture_import.h"

#include "app/import_dialog.h"
#include "awbm/awbm_format.h"
#include "fit/made_to_fit.h"
#include "fit/slot_choices.h"
#include "import/awbm_import.h"
#include "import/picture_reading.h"
#include "import/shown_on_board.h"
#include "logo/epa_image.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

namespace logowerk {
namespace {

// Converts working with choices, simplified where the packed stream would not fit room, the
// wait cursor shown while the search runs.
SlotPictureOutcome madeToFit(const QImage& working, const ImportChoices& choices,
                             const ConversionBudget& asked, std::size_t room) {
    const PictureConversion conversion(working, choices);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const fit::FitResult result = fit::madeToFit(conversion, asked, room);
    QGuiApplication::restoreOverrideCursor();
    SlotPictureOutcome outcome;
    // Without a fit, made stays empty and only the search's smallest result is handed on.
    if (!result.fits()) {
        outcome.smallest = result.smallest;
        return outcome;
    }
    MadeForSlot made{result.file, std::nullopt};
    // Any other fitting outcome leaves simplification empty, which tells the caller that nothing
    // was given up.
    if (result.outcome == fit::FitOutcome::Simplified)
        made.simplification = result.simplification;
    outcome.made = std::move(made);
    return outcome;
}

// What the board shows of a logo, as a picture to convert again.
QImage shownPicture(std::span<const std::uint8_t> logo, bios::SlotKind kind) {
    const PixelBuffer shown = shownOnBoard(
        logo, kind == bios::SlotKind::FullScreen ? AwbmSlot::FullScreen : AwbmSlot::Logo);
    // RGB32 holds one QRgb per pixel, so each row is copied as width() whole values.
    QImage picture(shown.width(), shown.height(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        std::copy_n(shown.row(y), shown.width(), reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}

} // namespace

std::string QtPictureImport::picturePatterns() {
    // With bmp and png supported this gives "*.bmp;*.BMP;*.png;*.PNG"; the separator goes before
    // each pattern but the first.
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // Drawings are not imported; see loadPicture.
        if (format == "svg" || format == "svgz")
            continue;
        // Both cases: file dialogs match names as they are written.
        for (const QByteArray& name : {format.toLower(), format.toUpper()}) {
            if (!patterns.empty())
                patterns += ';';
            patterns += "*." + name.toStdString();
        }
    }
    return patterns;
}

PictureImportOutcome QtPictureImport::importPicture(std::span<const std::uint8_t> bytes,
                                                    Language language) {
    return showDialog(loadPicture(bytes), language);
}

bool QtPictureImport::clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

PictureImportOutcome QtPictureImport::importClipboardPicture(Language language) {
    return showDialog(loadPicture(QGuiApplication::clipboard()->image()), language);
}

PictureImportOutcome QtPictureImport::showDialog(const LoadedPicture& picture, Language language) {
    if (auto refusal = refusalOf(picture))
        return {std::nullopt, refusal, std::nullopt};
    ImportDialog dialog(picture, last_, language, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Stored only after OK, so a cancelled dialog leaves the earlier choices in place.
    last_ = dialog.choices();
    const std::vector<std::uint8_t>& file = dialog.logoBytes();
    if (last_.target == ImportTarget::Awbm)
        return {std::nullopt, std::nullopt, file};
    ImportedLogo logo;
    // For a target other than Awbm the dialog's bytes must have a size that variantForEpaSize
    // knows, because its result is dereferenced here.
    logo.variant = *variantForEpaSize(file.size());
    refillEpaImage(logo.image, file);
    return {logo, std::nullopt, std::nullopt};
}

SlotPictureOutcome QtPictureImport::importPictureForSlot(std::span<const std::uint8_t> bytes,
                                                         Language language,
                                                         const SlotTarget& target) {
    const LoadedPicture picture = loadPicture(bytes);
    if (auto refusal = refusalOf(picture))
        return {std::nullopt, refusal, std::nullopt};
    // The slot says what is made and its size; the rest as the last import chose it.
    const ImportChoices start = fit::choicesForSlot(target.kind, target.module, last_);
    ImportDialog dialog(picture, start, language, parent_, SlotRoom{target.kind, target.room});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Not written back to last_: a slot import is bound to its slot's kind and size, and the next
    // ordinary import should not start from those.
    const ImportChoices chosen = dialog.choices();
    return madeToFit(picture.working, chosen, budgetOf(chosen), target.room);
}

SlotPictureOutcome QtPictureImport::fitLogoCopy(std::span<const std::uint8_t> logo,
                                                bios::SlotKind kind, std::size_t room) {
    // The logo as the board shows it is the picture; converted without dithering, it comes
    // back as it is, and the search gives up what costs least.
    ImportChoices choices;
    choices.fit = Fit::Stretch;
    if (const awbm::ReadResult read = awbm::readAwbm(logo); read.picture) {
        const awbm::Picture& picture = *read.picture;
        choices.target = ImportTarget::Awbm;
        // A full-screen slot alone is not enough: the picture must also have the full width and
        // either the full or the shown height. Any other size is converted as a plain picture with
        // its own width and height.
        choices.fullScreen =
            kind == bios::SlotKind::FullScreen && picture.width == FullScreenSize.width &&
            (picture.height == FullScreenSize.height || picture.height == FullScreenShownHeight);
        choices.fullScreenHeight = picture.height;
        choices.awbmWidth = picture.width;
        choices.awbmHeight = picture.height;
        choices.awbmColors = awbm::colorCount(picture.depth);
    } else if (const auto variant = variantForEpaSize(logo.size())) {
        // Reached only when the bytes do not read as AWBM; an EPA logo is recognised by its size
        // alone.
        choices.shortLogo = *variant == LogoVariant::Short;
    } else {
        // Neither format, so there is nothing to convert and the outcome stays empty.
        return {};
    }
    return madeToFit(shownPicture(logo, kind), choices, ConversionBudget{}, room);
}

} // namespace logowerk
