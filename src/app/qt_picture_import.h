#pragma once
// The picture port on Qt: the import core reads the picture, ImportDialog shows the choices,
// the clipboard is Qt's.

#include "import/import_choices.h"
#include "workflow/picture_import.h"

#include <QPointer>
#include <QWidget>

namespace logowerk {

struct LoadedPicture;

class QtPictureImport : public PictureImportPort {
  public:
    // dialogParent: the window the import dialog belongs to (may be null).
    explicit QtPictureImport(QWidget* dialogParent = nullptr) : parent_(dialogParent) {}

    std::string picturePatterns() override;
    PictureImportOutcome importPicture(std::span<const std::uint8_t> bytes,
                                       Language language) override;
    bool clipboardHasPicture() override;
    PictureImportOutcome importClipboardPicture(Language language) override;

  private:
    PictureImportOutcome showDialog(const LoadedPicture& picture, Language language);

    QPointer<QWidget> parent_;
    ImportChoices last_; // the next dialog starts with the choices of the last OK
};

} // namespace logowerk
