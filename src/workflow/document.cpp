#include "workflow/document.h"

#include "editor/hit_test.h"
#include "workflow/file_names.h"

#include <algorithm>

namespace logowerk {
namespace {

// Steps differ by what they show; LogoModified alone changes only how the logo is named.
bool sameContent(const LogoState& a, const LogoState& b) {
    return a.variant == b.variant && a.image == b.image;
}

} // namespace

bool sameCell(const EpaImage& a, const EpaImage& b, LogoVariant variant, CellPos cell) {
    const int k = cell.row * CellsAcross + cell.column;
    const auto glyph = static_cast<std::ptrdiff_t>(glyphByteOffset(variant, k, 0));
    return a[cellAttributeOffset(k)] == b[cellAttributeOffset(k)] &&
           std::equal(a.begin() + glyph, a.begin() + glyph + CellHeight, b.begin() + glyph);
}

std::string Document::defaultEpaName() const {
    return logowerk::defaultEpaName(nameSource_.empty() ? bmpName_ : nameSource_);
}

void Document::restore(const Names& names) {
    epaName_ = names.epaName;
    bmpName_ = names.bmpName;
    nameSource_ = names.nameSource;
    logo_.modified = names.modified;
}

void Document::open(std::span<const std::uint8_t> file, LogoVariant variant,
                    const std::string& path) {
    logo_.image.fill(0);
    refillEpaImage(logo_.image, file);
    logo_.variant = variant;
    logo_.modified = false;
    epaName_ = path;
    nameSource_.clear();
    startHistory(true);
    justOpened_ = true;
    changed();
}

void Document::adopt(const EpaImage& image, LogoVariant variant, std::string source) {
    nameSource_ = std::move(source);
    // A logo already held is one step back; without one the new logo starts the history, as
    // there is nothing to go back to.
    const bool replacing = holdsLogo();
    if (replacing)
        commit();
    logo_ = {image, variant, true};
    if (replacing)
        commit();
    else
        startHistory(false);
    justOpened_ = false;
    changed();
}

void Document::forget() {
    logo_.image.fill(0);
    logo_.modified = false;
    nameSource_.clear();
    dropAwbmPicture();
    steps_.clear();
    at_ = 0;
    clean_.reset();
    justOpened_ = false;
    changed();
}

void Document::setVariant(LogoVariant variant) {
    if (variant == logo_.variant)
        return;
    logo_.variant = variant;
    changed();
}

void Document::saved(const std::string& path, const EpaImage& written) {
    // Whatever was painted up to now is one step; the bytes the save wrote in (a short logo's
    // row count) are no step of their own, and the history knows this state as the file.
    commit();
    logo_.image = written;
    logo_.modified = false;
    epaName_ = path;
    if (steps_.empty())
        startHistory(false);
    steps_[at_] = logo_;
    clean_ = logo_;
    justOpened_ = false;
    changed();
}

bool Document::paintCell(CellPos cell, std::uint8_t attribute) {
    if (!setCellAttribute(logo_.image, logo_.variant, cell, attribute))
        return false;
    changed();
    return true;
}

void Document::showAwbmPicture(awbm::Picture picture) {
    awbm_ = std::move(picture);
    changed();
}

void Document::dropAwbmPicture() {
    if (!awbm_)
        return;
    awbm_.reset();
    changed();
}

void Document::startHistory(bool onDisk) {
    dropAwbmPicture();
    steps_.assign(1, logo_);
    at_ = 0;
    clean_.reset();
    if (onDisk)
        clean_ = logo_;
}

bool Document::pending() const {
    return !steps_.empty() && !sameContent(logo_, steps_[at_]);
}

bool Document::commit() {
    // Without a history there is no logo to go back to, only an empty or forgotten one.
    if (steps_.empty())
        return false;
    if (!pending()) {
        steps_[at_].modified = logo_.modified;
        return false;
    }
    steps_.resize(at_ + 1);
    steps_.push_back(logo_);
    if (steps_.size() > MaxSteps)
        steps_.erase(steps_.begin());
    at_ = steps_.size() - 1;
    justOpened_ = false;
    return true;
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
    logo_ = steps_[at_];
    // A logo whose file name was given up stays one waiting to be saved: going back through
    // the history must never leave work that can no longer be saved.
    if (epaName_.empty())
        logo_.modified = true;
    changed();
}

} // namespace logowerk
