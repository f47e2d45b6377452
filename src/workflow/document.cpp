#include "workflow/document.h"

#include "workflow/file_names.h"

namespace logowerk {
namespace {

// Steps differ by what they show; LogoModified alone changes only how the logo is named.
bool sameContent(const LogoState& a, const LogoState& b) {
    return a.variant == b.variant && a.image == b.image;
}

} // namespace

std::string Document::defaultEpaName() const {
    return logowerk::defaultEpaName(nameSource.empty() ? bmpName : nameSource);
}

void Document::showAwbmPicture(awbm::Picture picture) {
    awbm_ = std::move(picture);
    ++awbmSerial_;
}

void Document::dropAwbmPicture() {
    if (!awbm_)
        return;
    awbm_.reset();
    ++awbmSerial_;
}

void Document::startHistory(bool onDisk) {
    dropAwbmPicture();
    steps_.assign(1, logo);
    at_ = 0;
    clean_.reset();
    if (onDisk)
        clean_ = logo;
}

void Document::dropHistory() {
    dropAwbmPicture();
    steps_.clear();
    at_ = 0;
    clean_.reset();
}

bool Document::pending() const {
    return !steps_.empty() && !sameContent(logo, steps_[at_]);
}

bool Document::commit() {
    // Without a history there is no logo to go back to, only an empty or forgotten one.
    if (steps_.empty())
        return false;
    if (!pending()) {
        steps_[at_].modified = logo.modified;
        return false;
    }
    steps_.resize(at_ + 1);
    steps_.push_back(logo);
    if (steps_.size() > MaxSteps)
        steps_.erase(steps_.begin());
    at_ = steps_.size() - 1;
    return true;
}

void Document::markSaved() {
    if (steps_.empty())
        startHistory(false);
    steps_[at_] = logo;
    clean_ = logo;
}

bool Document::canUndo() const {
    return hasLogo() && (at_ > 0 || pending());
}

bool Document::canRedo() const {
    return hasLogo() && !pending() && at_ + 1 < steps_.size();
}

bool Document::undo() {
    if (!canUndo())
        return false;
    commit();
    --at_;
    restoreStep();
    return true;
}

bool Document::redo() {
    if (!canRedo())
        return false;
    ++at_;
    restoreStep();
    return true;
}

void Document::restoreStep() {
    logo = steps_[at_];
    // A logo whose file name was given up (a cancelled save) stays one waiting to be saved:
    // going back through the history must never leave work that can no longer be saved.
    if (epaName.empty())
        logo.modified = true;
}

} // namespace logowerk
