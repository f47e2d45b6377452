/*
 * Holds the logo or picture being worked on in logo_ and keeps a linear undo history of full
 * copies beside it. Edits change logo_ alone and stay pending until commit() appends them as a
 * step; undo and redo move the index at_ and copy that step back. Opening or adopting sets logo_
 * first and then starts or extends the history, since that copies logo_ as it stands. While steps_
 * is not empty, at_ is a valid index into it, and clean_ is the state known to be on disk, if
 * there is one.
 */
#include "workflow/document.h"

#include "editor/hit_test.h"
#include "editor/logo_pixels.h"
#include "workflow/file_names.h"

#include <algorithm>
#include <numeric>

namespace logowerk {
namespace {

// Steps differ by what they show; LogoModified alone changes only how the logo is named.
bool sameContent(const LogoState& a, const LogoState& b) {
    return a.variant == b.variant && a.image == b.image && a.picture == b.picture;
}

// The bytes a step holds.
std::size_t stepBytes(const LogoState& step) {
    // sizeof does not reach the pixels and palette, which a picture holds in vectors, so their
    // bytes are added.
    std::size_t bytes = sizeof(LogoState);
    if (step.picture)
        bytes +=
            step.picture->pixels.size() + step.picture->palette.size() * sizeof(awbm::DacLevels);
    return bytes;
}

// Rows lie one after another without padding: at width 640, the point x 3, y 2 is index 2 * 640 +
// 3 = 1283. The point must already be known to lie inside the picture.
std::size_t pixelIndex(const awbm::Picture& picture, Point p) {
    return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(p.x);
}

} // namespace

bool sameCell(const EpaImage& a, const EpaImage& b, LogoVariant variant, CellPos cell) {
    const int k = cell.row * CellsAcross + cell.column;
    // A cell is its attribute byte plus CellHeight consecutive glyph bytes, starting at the offset
    // of glyph row 0.
    const auto glyph = static_cast<std::ptrdiff_t>(glyphByteOffset(variant, k, 0));
    return a[cellAttributeOffset(k)] == b[cellAttributeOffset(k)] &&
           std::equal(a.begin() + glyph, a.begin() + glyph + CellHeight, b.begin() + glyph);
}

std::string Document::defaultEpaName() const {
    // The qualifier is needed: unqualified, the name would find this member instead of the free
    // function.
    return logowerk::defaultEpaName(nameSource_.empty() ? bmpName_ : nameSource_);
}

void Document::restore(const Names& names) {
    epaName_ = names.epaName;
    bmpName_ = names.bmpName;
    nameSource_ = names.nameSource;
    awbmName_ = names.awbmName;
    logo_.modified = names.modified;
    // Names alone do not call changed(); only a different board does.
    if (board_ != names.board) {
        board_ = names.board;
        changed();
    }
}

void Document::cameFromBoard(std::optional<BoardGeneration> generation) {
    if (board_ == generation)
        return;
    board_ = generation;
    changed();
}

void Document::open(std::span<const std::uint8_t> file, LogoVariant variant,
                    const std::string& path) {
    // Cleared first, so that no byte of the previous logo survives where the file supplies none.
    logo_.image.fill(0);
    refillEpaImage(logo_.image, file);
    logo_.variant = variant;
    logo_.modified = false;
    logo_.picture.reset();
    epaName_ = path;
    nameSource_.clear();
    awbmName_.clear();
    board_.reset();
    startHistory(true);
    justOpened_ = true;
    changed();
}

// With a step A and unfinished painting B, adopting C leaves the steps A, B, C: the first commit
// secures B before logo_ is overwritten, the second appends C.
void Document::adopt(const EpaImage& image, LogoVariant variant, std::string source) {
    nameSource_ = std::move(source);
    // A logo already held is one step back; without one the new logo starts the history, as
    // there is nothing to go back to.
    const bool replacing = holdsLogo();
    if (replacing)
        commit();
    logo_ = {image, variant, true, std::nullopt};
    awbmName_.clear();
    board_.reset();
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
    logo_.picture.reset();
    nameSource_.clear();
    awbmName_.clear();
    board_.reset();
    // An empty history makes pending() false and commit() do nothing until a new one is started.
    steps_.clear();
    at_ = 0;
    clean_.reset();
    justOpened_ = false;
    changed();
}

void Document::setVariant(LogoVariant variant) {
    if (variant == logo_.variant)
        return;
    // The variant is part of what a step shows, so switching it counts as a pending change and can
    // be undone.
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
    // Overwriting the current step keeps it equal to logo_; otherwise the bytes added by the save
    // would look like pending painting.
    steps_[at_] = logo_;
    clean_ = logo_;
    justOpened_ = false;
    changed();
}

bool Document::paintCell(CellPos cell, std::uint8_t attribute) {
    if (!hasLogo() || !setCellAttribute(logo_.image, logo_.variant, cell, attribute))
        return false;
    changed();
    return true;
}

Size Document::pixelArea() const {
    if (logo_.picture)
        return {logo_.picture->width, logo_.picture->height};
    return hasLogo() ? logoPixelSize(logo_.variant) : Size{};
}

std::vector<std::uint8_t> Document::pixelValues() const {
    if (logo_.picture)
        return logo_.picture->pixels;
    if (!hasLogo())
        return {};
    return logoPixelPlane(logo_.image, logo_.variant);
}

// Returns whether a pixel changed. For a picture, a value beyond its colours refuses the whole
// call and points outside are skipped; for a logo, any value but 0 sets the pixel.
bool Document::setPixels(std::span<const Point> points, std::uint8_t value) {
    const Size area = pixelArea();
    bool any = false;
    if (logo_.picture) {
        awbm::Picture& picture = *logo_.picture;
        if (value >= awbm::colorCount(picture.depth))
            return false;
        for (const Point p : points) {
            if (!inside(area, p))
                continue;
            std::uint8_t& pixel = picture.pixels[pixelIndex(picture, p)];
            any = any || pixel != value;
            pixel = value;
        }
    } else if (hasLogo()) {
        // The call stands left of ||, so it runs for each point; the other way round, painting
        // would stop after the first pixel changed.
        for (const Point p : points)
            any = setLogoPixel(logo_.image, logo_.variant, p, value != 0) || any;
    }
    if (any)
        changed();
    return any;
}

void Document::dropPending() {
    if (!pending())
        return;
    const LogoState& step = steps_[at_];
    // Only the content goes back; the modified flag stays as it is.
    logo_.image = step.image;
    logo_.variant = step.variant;
    logo_.picture = step.picture;
    changed();
}

void Document::openAwbm(awbm::Picture picture, const std::string& path) {
    logo_.image.fill(0);
    logo_.modified = false;
    logo_.picture = std::move(picture);
    epaName_.clear();
    nameSource_.clear();
    awbmName_ = path;
    board_.reset();
    startHistory(true);
    justOpened_ = false;
    changed();
}

void Document::adoptAwbm(awbm::Picture picture) {
    logo_.image.fill(0);
    logo_.modified = false;
    logo_.picture = std::move(picture);
    epaName_.clear();
    nameSource_.clear();
    awbmName_.clear();
    board_.reset();
    // Replaces the history instead of extending it, so the previous content cannot be reached by
    // undo. With clean_ empty, no state counts as saved.
    startHistory(false);
    justOpened_ = false;
    changed();
}

void Document::savedAwbm(const std::string& path) {
    if (!logo_.picture)
        return;
    commit();
    awbmName_ = path;
    clean_ = logo_;
    changed();
}

bool Document::setPaletteEntry(int index, awbm::DacLevels levels) {
    if (!logo_.picture)
        return false;
    awbm::Picture& picture = *logo_.picture;
    const int count = awbm::colorCount(picture.depth);
    if (index < 0 || index >= count)
        return false;
    std::vector<awbm::DacLevels> palette = picture.palette;
    if (palette.empty()) {
        // The colours it showed without a palette, as the VGA card holds them.
        palette.assign(static_cast<std::size_t>(count), awbm::DacLevels{});
        // Entries past the end of VgaLevels keep their default levels.
        std::copy(awbm::VgaLevels.begin(), awbm::VgaLevels.end(), palette.begin());
    }
    // Without a stored palette even an unchanged colour goes through, because storing the palette
    // is itself a change.
    if (!picture.palette.empty() && palette[static_cast<std::size_t>(index)] == levels)
        return false;
    palette[static_cast<std::size_t>(index)] = levels;
    picture.palette = std::move(palette);
    changed();
    return true;
}

void Document::startHistory(bool onDisk) {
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
        // A changed flag is no step, but the current one must carry it, or coming back by undo
        // would restore an outdated flag.
        steps_[at_].modified = logo_.modified;
        return false;
    }
    // New work discards the steps ahead: with four steps and at_ 1, two are kept, the new one is
    // third and at_ becomes 2.
    steps_.resize(at_ + 1);
    steps_.push_back(logo_);
    at_ = steps_.size() - 1;
    dropOldSteps();
    justOpened_ = false;
    return true;
}

void Document::dropOldSteps() {
    std::size_t bytes = std::transform_reduce(steps_.begin(), steps_.end(), std::size_t{0},
                                              std::plus<>(), stepBytes);
    std::size_t drop = 0;
    // Drops the oldest steps until both limits hold, but never the current one, even if it exceeds
    // MaxStepBytes alone.
    while (drop < at_ && (steps_.size() - drop > MaxSteps || bytes > MaxStepBytes)) {
        bytes -= stepBytes(steps_[drop]);
        ++drop;
    }
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    // The index shifts with the erased front: at_ 9 with 2 dropped becomes 7, still the same step.
    at_ -= drop;
}

bool Document::canUndo() const {
    // Pending painting can be undone even at the first step, as undo() commits it before going
    // back.
    return holdsWork() && (at_ > 0 || pending());
}

bool Document::canRedo() const {
    // Pending painting rules out redo, since committing it cuts off the steps ahead.
    return holdsWork() && !pending() && at_ + 1 < steps_.size();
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
    if (epaName_.empty() && !logo_.picture)
        logo_.modified = true;
    changed();
}

} // namespace logowerk
