#pragma once
// The picture ports on Qt: the import core reads the picture, ImportDialog shows the choices,
// the clipboard is Qt's; for a BIOS image's slot the dialog has the slot as its target and the
// search of fit/made_to_fit.h makes what it chose fit.

#include "import/import_choices.h"
#include "workflow/picture_for_slot.h"
#include "workflow/picture_import.h"

#include <QPointer>
#include <QWidget>

namespace logowerk {

struct LoadedPicture;

class QtPictureImport : public PictureImportPort, public PictureForSlotPort {
  public:
    // dialogParent: the window the import dialog belongs to (may be null).
    explicit QtPictureImport(QWidget* dialogParent = nullptr) : parent_(dialogParent) {}

    std::string picturePatterns() override;
    PictureImportOutcome importPicture(std::span<const std::uint8_t> bytes,
                                       Language language) override;
    bool clipboardHasPicture() override;
    PictureImportOutcome importClipboardPicture(Language language) override;
    SlotPictureOutcome importPictureForSlot(std::span<const std::uint8_t> bytes, Language language,
                                            const SlotTarget& target) override;
    SlotPictureOutcome fitLogoCopy(std::span<const std::uint8_t> logo, bios::SlotKind kind,
                                   std::size_t room) override;

  private:
    PictureImportOutcome showDialog(const LoadedPicture& picture, Language language);

    QPointer<QWidget> parent_;
    ImportChoices last_; // the next dialog starts with the choices of the last OK
};

} // namespace logowerk
