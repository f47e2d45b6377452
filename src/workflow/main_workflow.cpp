// The window's state, the view picture and the small actions that only set an option.

#include "workflow/main_workflow.h"

#include "version.h"
#include "workflow/messages.h"

#include <algorithm>

namespace logowerk {

MainWorkflow::MainWorkflow(DialogsPort& dialogs, SettingsStore& settings,
                           DesktopAssociation& association, PictureLoader& pictures)
    : dialogs_(dialogs), settings_(settings), association_(association), pictures_(pictures),
      view_(drawingAreaSize({}), background_) {
    dirty_ = {0, 0, view_.width(), view_.height()};
}

void MainWorkflow::setViewBackground(Rgb buttonFace) {
    background_ = buttonFace;
    largeView_.setLogoLook(grid_, background_);
    // A logo already shown keeps its gaps until the next redraw; an empty view takes the
    // colour at once.
    if (viewEmpty_)
        clearView();
}

std::string MainWorkflow::versionText() {
    return VersionText;
}

std::string MainWorkflow::versionLabel() {
    return "Version  " + versionText();
}

Controls MainWorkflow::controls() const {
    Controls shown = controls_;
    // Save EPA follows the document; EPA to BMP never writes the zeros of a logo that is gone
    // (an AWBM picture shown, a file that could not be opened).
    shown.sichEpaEnabled = document_.canSave();
    shown.epaToBmpEnabled = controls_.epaToBmpEnabled && document_.holdsLogo();
    return shown;
}

const PixelBuffer& MainWorkflow::view() {
    followDocument();
    return view_;
}

DirtyRect MainWorkflow::takeDirtyRect() {
    followDocument();
    const DirtyRect taken = dirty_;
    dirty_ = {};
    return taken;
}

void MainWorkflow::markDirty(DirtyRect rect) {
    if (rect.empty())
        return;
    if (!dirty_.empty()) {
        const int right = std::max(dirty_.x + dirty_.width, rect.x + rect.width);
        const int bottom = std::max(dirty_.y + dirty_.height, rect.y + rect.height);
        rect.x = std::min(dirty_.x, rect.x);
        rect.y = std::min(dirty_.y, rect.y);
        rect.width = right - rect.x;
        rect.height = bottom - rect.y;
    }
    // The view may have shrunk since an earlier change; only its own pixels can be dirty.
    const int right = std::min(rect.x + rect.width, view_.width());
    const int bottom = std::min(rect.y + rect.height, view_.height());
    rect.x = std::max(rect.x, 0);
    rect.y = std::max(rect.y, 0);
    dirty_ = {rect.x, rect.y, right - rect.x, bottom - rect.y};
}

void MainWorkflow::clearView() {
    view_.fill(background_);
    viewEmpty_ = true;
    shownRevision_ = document_.revision();
    markDirty({0, 0, view_.width(), view_.height()});
}

void MainWorkflow::drawLogo() {
    // Every caller clears the view first (or finds it empty), so resizing to the layout's
    // drawing area and filling it with the background loses nothing.
    const Size outer = viewOuterTwips(viewOptions());
    view_.reset(drawingAreaSize(viewOptions()), background_);
    controls_.viewOuterTwips = outer;
    controls_.epaNameAnzeigeTop = 120 + outer.height + 20;
    logowerk::drawLogo(document_.image(), viewOptions(), view_);
    viewEmpty_ = false;
    shown_ = document_.logo();
    shownRevision_ = document_.revision();
    markDirty({0, 0, view_.width(), view_.height()});
}

void MainWorkflow::showCell(CellPos cell) {
    // The view keeps the layout of its last full redraw, so after Alt+F5 or a bitmap of the
    // other height a cell can reach past it: the drawing, clipped to the view, shows the part
    // of it that the view holds.
    const EpaImage& image = document_.image();
    const int k = cell.row * CellsAcross + cell.column;
    drawCell(image, viewOptions(), cell, logoCellColours(image[cellAttributeOffset(k)]), view_);
    const Point origin = cellOrigin(cell, grid_);
    markDirty({origin.x, origin.y, CellWidth, CellHeight});
    viewEmpty_ = false;
    const auto glyph = static_cast<std::ptrdiff_t>(glyphByteOffset(shown_.variant, k, 0));
    shown_.image[cellAttributeOffset(k)] = image[cellAttributeOffset(k)];
    std::copy(image.begin() + glyph, image.begin() + glyph + CellHeight,
              shown_.image.begin() + glyph);
}

void MainWorkflow::followDocument() {
    // The workflow's own actions draw what they change; what is left are the cells painted
    // in the large view. An empty view stays empty until an action draws a logo into it.
    if (document_.revision() == shownRevision_)
        return;
    shownRevision_ = document_.revision();
    if (viewEmpty_ || shown_.variant != document_.variant())
        return;
    for (int k = 0; k < cellGrid(shown_.variant).cellCount; ++k) {
        const CellPos cell{k / CellsAcross, k % CellsAcross};
        if (!sameCell(shown_.image, document_.image(), shown_.variant, cell))
            showCell(cell);
    }
}

void MainWorkflow::restore(const Snapshot& saved) {
    document_.restore(saved.names);
    controls_ = saved.controls;
}

void MainWorkflow::showError(const std::string& text) {
    dialogs_.message(MessageTitle, text, MessageIcon::Error);
}

void MainWorkflow::failedToRead(const std::string& path, const io::IoError& error) {
    document_.nameEpaFile({});
    controls_.epaNameAnzeige.clear();
    showError(readFailedText(controls_.language, path, error));
}

void MainWorkflow::backupToggled(bool checked) {
    controls_.backupChecked = checked;
}
void MainWorkflow::inversToggled(bool checked) {
    controls_.inversChecked = checked;
}
void MainWorkflow::saveCheckToggled(bool checked) {
    controls_.saveChecked = checked;
}
void MainWorkflow::languageSelected(Language language) {
    controls_.language = language;
}

void MainWorkflow::infoClicked() {
    if (!controls_.infoEnabled)
        return;
    controls_.readmeOpen = true;
    controls_.infoEnabled = false;
}

void MainWorkflow::readmeClosed() {
    controls_.readmeOpen = false;
    controls_.infoEnabled = true;
}

} // namespace logowerk
