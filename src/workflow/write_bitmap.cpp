// Writing the logo as a bitmap file (EpaToBmp).

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>

namespace logowerk {

void MainWorkflow::writeBitmapClicked() {
    if (!controls_.epaToBmpEnabled)
        return;
    bmpImage_.fill(0);
    const auto chosen =
        dialogs_.saveFile({bmpFileFilter(controls_.language), 1, document_.bmpName});
    document_.bmpName = chosen.value_or(std::string());
    if (document_.bmpName.empty() || document_.bmpName == "*.bmp") {
        document_.bmpName.clear();
        return;
    }
    // The default EPA name follows the bitmap now.
    document_.nameSource.clear();

    const std::vector<std::uint8_t> file =
        logoToBitmapFile(document_.logo.image, document_.logo.variant);
    // The bitmap image takes the file's pixel rows, so that a later conversion finds the
    // picture there; its header bytes stay cleared.
    std::copy(file.begin() + BmpHeaderSize, file.end(), bmpImage_.begin() + BmpHeaderSize);

    if (const io::IoError error = io::writeFileAtomically(document_.bmpName, file)) {
        const std::string path = document_.bmpName;
        document_.bmpName.clear();
        showError(bitmapWriteFailedText(controls_.language, path, error));
    }
}

} // namespace logowerk
