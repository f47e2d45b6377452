#include "app/qt_picture_import.h"

#include "app/import_dialog.h"
#include "import/picture_reading.h"
#include "logo/epa_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

namespace logowerk {

std::string QtPictureImport::picturePatterns() {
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
    last_ = dialog.choices();
    const std::vector<std::uint8_t>& file = dialog.logoBytes();
    if (last_.target == ImportTarget::Awbm)
        return {std::nullopt, std::nullopt, file};
    ImportedLogo logo;
    logo.variant = *variantForEpaSize(file.size());
    refillEpaImage(logo.image, file);
    return {logo, std::nullopt, std::nullopt};
}

} // namespace logowerk
