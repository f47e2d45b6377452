// Writing the logo as a bitmap file (EpaToBmp).

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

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

    // The bitmap image doubles as the file's picture, so a later conversion finds it there.
    placePixelRows(logoToPixelRows(epaImage_, logoVariant_), logoVariant_, bmpImage_);
    const BmpHeader header = bmpHeader(logoVariant_);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), bmpImage_.begin() + BmpHeaderSize,
                bmpImage_.begin() + cellGrid(logoVariant_).bmpFileSize);

    if (const io::IoError error = io::writeFileAtomically(currentBmpName_, file)) {
        const std::string path = currentBmpName_;
        currentBmpName_.clear();
        showError(bitmapWriteFailedText(controls_.language, path, error));
    }
}

} // namespace logowerk
