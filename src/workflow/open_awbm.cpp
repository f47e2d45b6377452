// Opening an AWBM picture where an EPA file is opened: by its signature, whatever its size.

#include "workflow/open_awbm.h"

#include "awbm/awbm_format.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {

bool isAwbmFile(const std::string& path) {
    // Only a regular file of an AWBM picture's size is opened at all.
    const io::FileInfo info = io::fileInfo(path);
    // A file shorter than the header is turned down even if it begins with AWBM: one of 6 bytes
    // gets false, and openFile goes on to judge it by the EPA sizes.
    if (info.kind != io::FileKind::Regular || info.size < awbm::HeaderSize ||
        info.size > awbm::MaxAwbmFileSize)
        return false;
    const io::ReadResult read = io::readFile(path, 4);
    // A failed read counts as not AWBM; the error itself is not passed on.
    return !read.error && awbm::hasAwbmSignature(read.bytes);
}

// The document receives the picture only after both the read and the parsing succeeded. Callers
// have already cleared the old logo, so after a failure it does not come back.
void MainWorkflow::showAwbmFile(const std::string& path, const io::FileInfo& info) {
    const io::ReadResult read = io::readMeasuredFile(path, info.size);
    if (read.error) {
        failedToRead(path, read.error);
        return;
    }
    awbm::ReadResult picture = awbm::readAwbm(read.bytes);
    if (!picture.picture) {
        dialogs_.message(MessageTitle, awbmFaultText(controls_.language, picture.fault),
                         MessageIcon::Information);
        return;
    }
    // Copied out first, because the move below hands the picture over and the message still needs
    // its size.
    const int width = picture.picture->width;
    const int height = picture.picture->height;
    document_.openAwbm(std::move(*picture.picture), path);
    dialogs_.message(MessageTitle, awbmPictureText(controls_.language, width, height),
                     MessageIcon::Information);
}

// saveMadeAwbm calls this only once the new file is written, so a cancelled or failed save leaves
// the logo in place.
void MainWorkflow::giveWayToAwbmPicture() {
    document_.forget();
    clearView();
    document_.nameEpaFile({});
    controls_.epaNameAnzeige.clear();
    controls_.epaToBmpEnabled = false;
}

// For a picture that comes from memory: adoptAwbm gets no path, where openAwbm above does.
void MainWorkflow::showMadeAwbmPicture(awbm::Picture picture) {
    const int width = picture.width;
    const int height = picture.height;
    document_.adoptAwbm(std::move(picture));
    dialogs_.message(MessageTitle, awbmPictureText(controls_.language, width, height),
                     MessageIcon::Information);
}

} // namespace logowerk
