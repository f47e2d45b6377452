// Loading a bitmap for conversion (LadeBmp_Command).

#include "io/file_io.h"
#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <algorithm>
#include <limits>

namespace logowerk {

void MainWorkflow::loadBitmapClicked() {
    const Snapshot before = snapshot();
    const auto leave = leaveLogoForBitmap();
    if (leave == Leave::Cancelled)
        return;
    const auto chosen =
        dialogs_.openFile({bmpFileFilter(controls_.language), 1, std::string("*.bmp")});
    // No file chosen after the EPA file was left unsaved: the logo, its name and every
    // button are as they were before the click.
    if (leave == Leave::GoOn && !namesAFile(chosen, "*.bmp")) {
        restore(before);
        return;
    }
    loadChosenBitmap(chosen);
}

std::optional<MainWorkflow::Leave> MainWorkflow::leaveLogoForBitmap() {
    // Asked whenever a file is named, changed or not.
    std::optional<Leave> leave;
    const std::string& name = document_.epaName();
    if (!name.empty() && name != "*.epa") {
        // Yes and a save that was cancelled or could not be written: the logo stays as
        // saveable as it was, and the bitmap is loaded all the same. No, or not asked: the
        // logo stays on view, so a logo that differs from its file keeps its name and stays
        // saveable; one that equals its file gives up the name, as nothing is lost.
        leave = controls_.saveChecked ? askToSave(name) : Leave::GoOn;
        if (leave == Leave::Cancelled)
            return leave;
        if (leave == Leave::GoOn && !document_.unsaved()) {
            document_.nameEpaFile({});
            controls_.epaNameAnzeige.clear();
        }
    }

    controls_.previewFile.clear();
    controls_.previewSize = {};
    controls_.epaToBmpEnabled = false;
    controls_.logowerkEnabled = false;
    return leave;
}

void MainWorkflow::loadChosenBitmap(const std::optional<std::string>& chosen) {
    if (!namesAFile(chosen, "*.bmp")) {
        document_.nameBitmap({});
        controls_.bmpNameAnzeige.clear();
        return;
    }
    const std::string path = *chosen;
    document_.nameBitmap(path);
    // The default EPA name follows the bitmap now.
    document_.nameFromBitmap();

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
        document_.nameBitmap({});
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
    // Worked out wide, so that no height a picture loader reports can overflow it.
    const long long top = 120 + (static_cast<long long>(picture->height) + 2) * 15 + 20;
    controls_.bmpNameAnzeigeTop =
        static_cast<int>(std::clamp<long long>(top, 0, std::numeric_limits<int>::max()));

    controls_.inversEnabled = true;
    controls_.bmpNameAnzeige = io::fileNameOf(path);
    controls_.logowerkEnabled = true;
}

} // namespace logowerk
