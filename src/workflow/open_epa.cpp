// Opening an EPA file: from the dialog (LadeEpa_Command) and from the command line.

#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/open_awbm.h"

#include <cerrno>

namespace logowerk {

bool MainWorkflow::askSaveQuestion(const std::string& name) {
    return dialogs_.question(MessageTitle, saveQuestionText(controls_.language, name)) ==
           Answer::Yes;
}

bool MainWorkflow::logoToLeave() const {
    return (!document_.epaName.empty() && !commandLinePending_) || document_.logo.modified;
}

MainWorkflow::Leave MainWorkflow::leaveLogoForOpening() {
    if (logoToLeave()) {
        const Snapshot before = snapshot();
        if (document_.logo.modified)
            document_.epaName = document_.defaultEpaName();
        if (controls_.saveChecked && askSaveQuestion(document_.epaName)) {
            document_.logo.modified = false;
            // A save that was cancelled or could not be written keeps the logo as saveable as
            // it was, so that no work is lost.
            if (saveEpa() != SaveOutcome::Saved) {
                restore(before);
                return Leave::Keep;
            }
            return Leave::Saved;
        }
        document_.logo.modified = false;
        controls_.epaNameAnzeige.clear();
    }
    return Leave::Replace;
}

void MainWorkflow::loadEpaClicked() {
    // After Yes to the save question the user clicks again to open a file.
    if (leaveLogoForOpening() != Leave::Replace)
        return;

    document_.logo.image.fill(0);
    document_.nameSource.clear();
    document_.dropHistory();
    clearView();

    const auto chosen =
        dialogs_.openFile({epaFileFilter(controls_.language), 1, std::string("*.epa")});
    if (!chosen) {
        controls_.sichEpaEnabled = false;
        controls_.epaToBmpEnabled = false;
        controls_.previewFile.clear();
        controls_.previewSize = {};
        document_.epaName.clear();
        document_.bmpName.clear();
        document_.logo.modified = false;
        controls_.bmpNameAnzeige.clear();
        controls_.epaNameAnzeige.clear();
        return;
    }
    if (chosen->empty() || *chosen == "*.epa") {
        document_.epaName.clear();
        controls_.epaNameAnzeige.clear();
        return;
    }
    document_.epaName = *chosen;
    openChosenFile(*chosen);
}

void MainWorkflow::openEpaPath(const std::string& path) {
    // Dropped, the file is known: after a save it opens all the same.
    if (leaveLogoForOpening() == Leave::Keep)
        return;
    document_.logo.image.fill(0);
    document_.nameSource.clear();
    document_.dropHistory();
    clearView();
    document_.epaName = path;
    openChosenFile(path);
}

void MainWorkflow::openChosenFile(const std::string& path) {
    // Anything but a regular file measures 0 bytes, so it is never opened for reading.
    const io::FileInfo info = io::fileInfo(path);
    if (isAwbmFile(path)) {
        showAwbmFile(path, info);
        document_.epaName.clear();
        return;
    }
    const auto variant = variantForEpaSize(info.size);
    io::ReadResult read;
    if (variant)
        read = io::readMeasuredFile(path, info.size);

    if (controls_.backupChecked) {
        // Measuring a file for its backup fails when there is no such file.
        if (info.kind == io::FileKind::Missing) {
            failedToRead(path, {io::IoErrorKind::NotFound, ENOENT});
            return;
        }
        if (variant) {
            if (read.error) {
                failedToRead(path, read.error);
                return;
            }
            makeBackup(path);
        }
    }

    if (!variant) {
        dialogs_.message(wrongSizeTitle(controls_.language, info.size),
                         epaSizeText(controls_.language), MessageIcon::Information);
        document_.epaName.clear();
        return;
    }
    document_.logo.variant = *variant;
    controls_.epaNameAnzeige = bareFileName(path);
    controls_.sichEpaEnabled = true;
    controls_.epaToBmpEnabled = true;
    if (read.error) {
        failedToRead(path, read.error);
        return;
    }
    refillEpaImage(document_.logo.image, read.bytes);
    document_.startHistory(true);
    drawLogo();
}

void MainWorkflow::activated() {
    if (commandLinePending_)
        openCommandLineFile();
}

void MainWorkflow::openCommandLineFile() {
    // Cleared first: the boxes below may hand the activation back to the window, and the
    // command-line file is dealt with once, whatever the outcome.
    commandLinePending_ = false;
    const std::string path = commandLineFile_;
    document_.epaName = path;

    const io::FileInfo info = io::fileInfo(path);
    if (isAwbmFile(path)) {
        document_.logo.modified = false;
        document_.logo.image.fill(0);
        document_.dropHistory();
        showAwbmFile(path, info);
        document_.epaName.clear();
        return;
    }
    const auto variant = variantForEpaSize(info.size);
    if (variant) {
        document_.logo.variant = *variant;
        const io::ReadResult read = io::readMeasuredFile(path, info.size);
        if (read.error) {
            failedToRead(path, read.error);
            return;
        }
        if (controls_.backupChecked)
            makeBackup(path);
        document_.logo.modified = false;
        document_.logo.image.fill(0);
        controls_.epaNameAnzeige = bareFileName(path);
        controls_.epaToBmpEnabled = true;
        controls_.sichEpaEnabled = true;
        refillEpaImage(document_.logo.image, read.bytes);
        document_.startHistory(true);
        drawLogo();
        return;
    }
    document_.logo.modified = false;
    document_.logo.image.fill(0);
    document_.dropHistory();
    dialogs_.message(wrongSizeTitle(controls_.language, info.size), epaSizeText(controls_.language),
                     MessageIcon::Information);
    document_.epaName.clear();
}

void MainWorkflow::makeBackup(const std::string& path) {
    for (int number = 0; number < BackupCount; ++number) {
        const std::string candidate = backupName(path, number);
        if (io::fileInfo(candidate).kind != io::FileKind::Missing)
            continue;
        const io::IoError error = io::copyFileNoReplace(path, candidate);
        if (!error)
            return;
        // A dangling link, or a file made meanwhile: the name is taken, try the next one.
        if (error.kind == io::IoErrorKind::AlreadyExists)
            continue;
        dialogs_.message(MessageTitle, backupFailedText(controls_.language, path, error),
                         MessageIcon::Information);
        return;
    }
    // All hundred names are taken: the file opens without a new backup, as designed.
}

} // namespace logowerk
