// Loading a bitmap for conversion (LadeBmp_Command).

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>

namespace logowerk {

void MainWorkflow::loadBitmapClicked() {
    leaveLogoForBitmap();
    loadChosenBitmap(
        dialogs_.openFile({bmpFileFilter(controls_.language), 1, std::string("*.bmp")}));
}

void MainWorkflow::leaveLogoForBitmap() {
    if (!document_.epaName.empty() && document_.epaName != "*.epa") {
        const Snapshot before = snapshot();
        if (controls_.saveChecked && askSaveQuestion(document_.epaName)) {
            // A save that was cancelled or could not be written keeps the logo as saveable
            // as it was; the bitmap is loaded all the same.
            if (saveEpa() != SaveOutcome::Saved)
                restore(before);
        } else {
            document_.epaName.clear();
            controls_.epaNameAnzeige.clear();
            controls_.sichEpaEnabled = false;
            controls_.epaToBmpEnabled = false;
        }
    }

    controls_.previewFile.clear();
    controls_.previewSize = {};
    controls_.epaToBmpEnabled = false;
    controls_.logowerkEnabled = false;
}

void MainWorkflow::loadChosenBitmap(const std::optional<std::string>& chosen) {
    document_.bmpName = chosen.value_or(std::string());
    if (document_.bmpName.empty() || document_.bmpName == "*.bmp") {
        document_.bmpName.clear();
        controls_.bmpNameAnzeige.clear();
        return;
    }
    const std::string path = document_.bmpName;
    // The default EPA name follows the bitmap now.
    document_.nameSource.clear();

    // Anything but a regular file measures 0 bytes, so it is never opened for reading.
    const std::uintmax_t size = io::fileLength(path);
    const auto variant = variantForBmpSize(size);
    if (!variant) {
        dialogs_.message(wrongSizeTitle(controls_.language, size), bmpSizeText(controls_.language),
                         MessageIcon::Information);
        return;
    }
    // The bitmap's size decides the variant of the logo it converts into; the logo shown
    // keeps its own, so that it is never painted or saved in the other layout.
    bmpVariant_ = *variant;

    const auto failed = [&](const std::string& text) {
        document_.bmpName.clear();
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
