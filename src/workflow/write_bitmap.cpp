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
    const auto chosen = dialogs_.saveFile({bmpFileFilter(controls_.language), 1, currentBmpName_});
    currentBmpName_ = chosen.value_or(std::string());
    if (currentBmpName_.empty() || currentBmpName_ == "*.bmp") {
        currentBmpName_.clear();
        return;
    }

    const std::vector<std::uint8_t> file = logoToBitmapFile(epaImage_, logoVariant_);
    // The bitmap image takes the file's pixel rows, so that a later conversion finds the
    // picture there; its header bytes stay cleared.
    std::copy(file.begin() + BmpHeaderSize, file.end(), bmpImage_.begin() + BmpHeaderSize);

    if (const io::IoError error = io::writeFileAtomically(currentBmpName_, file)) {
        const std::string path = currentBmpName_;
        currentBmpName_.clear();
        showError(bitmapWriteFailedText(controls_.language, path, error));
    }
}

} // namespace logowerk
