// Writing the logo as a bitmap file (EpaToBmp).

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>

namespace logowerk {

void MainWorkflow::writeBitmapClicked() {
    if (!controls().epaToBmpEnabled)
        return;
    bmpImage_.fill(0);
    const auto chosen =
        dialogs_.saveFile({bmpFileFilter(controls_.language), 1, document_.bmpName()});
    if (!namesAFile(chosen, "*.bmp")) {
        document_.nameBitmap({});
        return;
    }
    const std::string path = *chosen;
    document_.nameBitmap(path);
    // The default EPA name follows the bitmap now.
    document_.nameFromBitmap();

    const std::vector<std::uint8_t> file = logoToBitmapFile(document_.image(), document_.variant());
    // The bitmap image takes the file's pixel rows, so that a later conversion finds the
    // picture there; its header bytes stay cleared.
    std::copy(file.begin() + BmpHeaderSize, file.end(), bmpImage_.begin() + BmpHeaderSize);

    if (const io::IoError error = io::writeFileAtomically(path, file)) {
        document_.nameBitmap({});
        showError(bitmapWriteFailedText(controls_.language, path, error));
    }
}

} // namespace logowerk
