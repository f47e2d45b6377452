// Loading a bitmap for conversion (LadeBmp_Command).

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>

namespace logowerk {

void MainWorkflow::loadBitmapClicked() {
    if (!currentEpaName_.empty() && currentEpaName_ != "*.epa") {
        if (controls_.saveChecked && askSaveQuestion(currentEpaName_)) {
            saveEpa();
        } else {
            currentEpaName_.clear();
            controls_.epaNameAnzeige.clear();
            controls_.sichEpaEnabled = false;
            controls_.epaToBmpEnabled = false;
        }
    }

    controls_.previewFile.clear();
    controls_.previewSize = {};
    controls_.epaToBmpEnabled = false;
    controls_.logowerkEnabled = false;

    const auto chosen =
        dialogs_.openFile({bmpFileFilter(controls_.language), 1, std::string("*.bmp")});
    currentBmpName_ = chosen.value_or(std::string());
    if (currentBmpName_.empty() || currentBmpName_ == "*.bmp") {
        currentBmpName_.clear();
        controls_.bmpNameAnzeige.clear();
        return;
    }
    const std::string path = currentBmpName_;

    // Anything but a regular file measures 0 bytes, so it is never opened for reading.
    const std::uintmax_t size = io::fileLength(path);
    const auto variant = variantForBmpSize(size);
    if (!variant) {
        dialogs_.message(wrongSizeTitle(controls_.language, size), bmpSizeText(controls_.language),
                         MessageIcon::Information);
        return;
    }
    logoVariant_ = *variant;

    const auto failed = [&](const std::string& text) {
        currentBmpName_.clear();
        controls_.bmpNameAnzeige.clear();
        showError(text);
    };
    const io::ReadResult read = io::readMeasuredFile(path, size);
    if (read.error) {
        failed(readFailedText(controls_.language, path, read.error));
        return;
    }
    std::copy(read.bytes.begin(), read.bytes.end(), bmpImage_.begin());

    const auto picture = pictures_.load(path);
    if (!picture) {
        failed(pictureFailedText(controls_.language, path));
        return;
    }
    controls_.previewFile = path;
    controls_.previewSize = *picture;
    // The preview sits at top 120 with a 2-pixel border; the name goes 20 twips below it.
    controls_.bmpNameAnzeigeTop = 120 + (picture->height + 2) * 15 + 20;

    controls_.inversEnabled = true;
    controls_.bmpNameAnzeige = bareFileName(path);
    controls_.logowerkEnabled = true;
}

} // namespace logowerk
