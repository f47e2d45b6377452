// Opening an EPA file: from the dialog (LadeEpa_Command) and from the command line, and the
// save question asked before a logo is left.

#include "io/file_io.h"
#include "workflow/file_names.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"
#include "workflow/open_awbm.h"

#include <cerrno>

namespace logowerk {

MainWorkflow::Leave MainWorkflow::askToSave(const std::string& name) {
    const Answer answer =
        dialogs_.question(MessageTitle, saveQuestionText(controls_.language, name));
    if (answer == Answer::Cancel)
        return Leave::Cancelled;
    if (answer == Answer::No)
        return Leave::GoOn;
    const Snapshot before = snapshot();
    // A picture is saved to its own file, a logo under the name the question gave.
    if (!document_.holdsPicture())
        document_.nameEpaFile(name);
    if ((document_.holdsPicture() ? savePicture(false) : saveEpa()) == SaveOutcome::Saved)
        return Leave::Saved;
    // A save that was cancelled or could not be written keeps the logo as saveable as it
    // was, so that no work is lost.
    restore(before);
    return Leave::NotSaved;
}

bool MainWorkflow::logoToLeave() const {
    return (!document_.epaName().empty() && !commandLinePending_) || document_.modified();
}

MainWorkflow::Leave MainWorkflow::askBeforeReplacing() {
    if (!controls_.saveChecked)
        return Leave::GoOn;
    // A picture is asked about only when it differs from its file.
    if (document_.holdsPicture())
        return document_.unsaved() ? askToSave(pictureName()) : Leave::GoOn;
    if (!logoToLeave())
        return Leave::GoOn;
    // A logo made by a conversion or an import is named by the default EPA name.
    return askToSave(document_.modified() ? document_.defaultEpaName() : document_.epaName());
}

void MainWorkflow::loadEpaClicked() {
    // A picture shown stays too when no file is chosen.
    const bool leaving = logoToLeave() || document_.holdsPicture();
    // After Yes to the save question the user clicks again to open a file; Cancel, or a
    // save that was not done, leaves everything as it was.
    if (askBeforeReplacing() != Leave::GoOn)
        return;

    const auto chosen =
        dialogs_.openFile({epaFileFilter(controls_.language), 1, std::string("*.epa")});
    if (namesAFile(chosen, "*.epa")) {
        replaceByFile(*chosen, leaving);
        return;
    }
    // No file chosen: a logo that was shown stays as it was, with its name, its buttons and
    // its history, whatever the question's answer was.
    if (leaving)
        return;
    document_.forget();
    clearView();
    document_.nameEpaFile({});
    controls_.epaNameAnzeige.clear();
    if (chosen)
        return;
    controls_.epaToBmpEnabled = false;
    controls_.previewFile.clear();
    controls_.previewSize = {};
    document_.nameBitmap({});
    controls_.bmpNameAnzeige.clear();
}

void MainWorkflow::openEpaPath(const std::string& path) {
    const bool leaving = logoToLeave();
    // Dropped, the file is known: after a save it opens all the same.
    const Leave leave = askBeforeReplacing();
    if (goesOn(leave))
        replaceByFile(path, leaving && leave == Leave::GoOn);
}

void MainWorkflow::replaceByFile(const std::string& path, bool leftUnsaved) {
    // The logo shown is gone from here on, whatever the file brings.
    if (leftUnsaved)
        controls_.epaNameAnzeige.clear();
    document_.forget();
    clearView();
    openFile(path, OpenedFrom::Dialog);
}

void MainWorkflow::openFile(const std::string& path, OpenedFrom from) {
    document_.nameEpaFile(path);
    // Anything but a regular file measures 0 bytes, so it is never opened for reading.
    const io::FileInfo info = io::fileInfo(path);
    if (isAwbmFile(path)) {
        showAwbmFile(path, info);
        document_.nameEpaFile({});
        return;
    }
    const auto variant = variantForEpaSize(info.size);
    io::ReadResult read;
    if (variant)
        read = io::readMeasuredFile(path, info.size);

    // A chosen file is measured for its backup before anything else, which fails when there
    // is no such file or it cannot be read; the command line's file is measured for its size.
    if (from == OpenedFrom::Dialog && controls_.backupChecked) {
        if (info.kind == io::FileKind::Missing) {
            failedToRead(path, {io::IoErrorKind::NotFound, ENOENT});
            return;
        }
        if (variant && read.error) {
            failedToRead(path, read.error);
            return;
        }
    }
    if (!variant) {
        dialogs_.message(wrongSizeTitle(controls_.language, info.size),
                         epaSizeText(controls_.language), MessageIcon::Information);
        document_.nameEpaFile({});
        return;
    }
    document_.setVariant(*variant);
    if (from == OpenedFrom::CommandLine && read.error) {
        failedToRead(path, read.error);
        return;
    }
    // Only a file that was read gets its backup.
    if (controls_.backupChecked && !read.error)
        makeBackup(path);
    controls_.epaNameAnzeige = io::fileNameOf(path);
    controls_.epaToBmpEnabled = true;
    if (read.error) {
        failedToRead(path, read.error);
        return;
    }
    document_.open(read.bytes, *variant, path);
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
    document_.forget();
    openFile(commandLineFile_, OpenedFrom::CommandLine);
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
