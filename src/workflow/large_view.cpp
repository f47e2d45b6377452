#include "workflow/large_view.h"

#include "editor/awbm_drawing.h"
#include "workflow/main_workflow.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace logowerk {
namespace {

// Whole numbers separated by single blanks, exactly `count` of them, each within +-limit.
template <std::size_t Count>
std::optional<std::array<int, Count>> parseNumbers(std::string_view text, int limit) {
    std::array<int, Count> numbers{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < Count; ++i) {
        if (i > 0) {
            if (at == end || *at != ' ')
                return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        if (error != std::errc{} || numbers[i] < -limit || numbers[i] > limit)
            return std::nullopt;
        at = next;
    }
    if (at != end)
        return std::nullopt;
    return numbers;
}

// Window coordinates beyond this are not a place any screen has.
constexpr int PlaceLimit = 1'000'000;

std::optional<Rect> parsePlace(const std::string& text) {
    const auto numbers = parseNumbers<4>(text, PlaceLimit);
    if (!numbers || (*numbers)[2] <= 0 || (*numbers)[3] <= 0)
        return std::nullopt;
    return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

std::optional<Zoom> parseZoom(const std::string& text) {
    const auto number = parseNumbers<1>(text, PlaceLimit);
    if (!number || (*number)[0] < WindowZoomRange.min || (*number)[0] > WindowZoomRange.max)
        return std::nullopt;
    return Zoom((*number)[0], WindowZoomRange);
}

// The bytes a save would write, which is what the board gets.
std::vector<std::uint8_t> boardFileBytes(const MainWorkflow& workflow) {
    EpaImage image = workflow.epaImage();
    return epaFileBytes(image, workflow.logoVariant());
}

} // namespace

LargeViewFlow::LargeViewFlow(MainWorkflow& workflow, SettingsStore& settings)
    : workflow_(workflow), settings_(settings) {}

void LargeViewFlow::opened() {
    open_ = true;
    redrawWhole_ = true;
    storedPlace_.reset();
    if (const auto place = settings_.read(SettingLargeViewPlace))
        storedPlace_ = parsePlace(*place);
    zoom_ = Zoom(DefaultLargeViewZoom, WindowZoomRange);
    if (const auto text = settings_.read(SettingLargeViewZoom))
        if (const auto zoom = parseZoom(*text))
            zoom_ = *zoom;
}

void LargeViewFlow::closed(Rect place) {
    open_ = false;
    if (!place.empty()) {
        std::ostringstream text;
        text << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height;
        settings_.write(SettingLargeViewPlace, text.str());
        storedPlace_ = place;
    }
    settings_.write(SettingLargeViewZoom, std::to_string(zoom_.factor()));
}

void LargeViewFlow::zoomIn() {
    zoom_ = zoom_.larger();
}

void LargeViewFlow::zoomOut() {
    zoom_ = zoom_.smaller();
}

void LargeViewFlow::boardDrawingToggled(bool on) {
    const auto drawing = on ? LargeViewDrawing::Board : LargeViewDrawing::Logo;
    if (drawing == drawing_)
        return;
    drawing_ = drawing;
    phase_ = BlinkPhase::Shown;
    redrawWhole_ = true;
}

void LargeViewFlow::backgroundSelected(int index) {
    if (index >= 0 && index < VgaBackgroundCount)
        brush_.background = index;
}

void LargeViewFlow::blinkToggled(bool on) {
    brush_.blink = on;
}

std::uint8_t LargeViewFlow::paintAttribute() const {
    return textAttributeByte(
        {workflow_.controls().selectedColour, brush_.background, brush_.blink});
}

bool LargeViewFlow::showsAwbm() const {
    return workflow_.document().awbmPicture().has_value();
}

void LargeViewFlow::blinkTimerFired() {
    phase_ = otherBlinkPhase(phase_);
    if (drawing_ != LargeViewDrawing::Board || redrawWhole_ || shownAwbm_)
        return;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column) {
            const CellPos cell{row, column};
            if (!textCellBlinks(screen_[textCellIndex(cell)]))
                continue;
            drawTextCell(screen_, cell, phase_, 1, picture_);
            pending_ = united(pending_, textCellRect(cell, 1));
        }
}

std::optional<std::pair<double, double>> LargeViewFlow::toMainView(double x, double y) const {
    if (drawing_ == LargeViewDrawing::Logo)
        return std::pair{x, y};
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const double fx = std::floor(x), fy = std::floor(y);
    if (fx < 0 || fy < 0 || fx >= ScreenSize.width || fy >= ScreenSize.height)
        return std::nullopt;
    const Point p{static_cast<int>(fx), static_cast<int>(fy)};
    // The cell the board shows there, in the board's layout, is the logo's cell of that
    // number: the attribute painting changes is the one the board draws at the pointer.
    const auto k = boardLogoCellAt(boardLogoLayout(boardFileBytes(workflow_)), p);
    if (!k || *k >= cellGrid(workflow_.logoVariant()).cellCount)
        return std::nullopt;
    const CellPos cell{*k / CellsAcross, *k % CellsAcross};
    const Point origin = cellOrigin(cell, workflow_.viewOptions().grid);
    const double inCellX =
        x - LogoScreenOrigin.x - ((p.x - LogoScreenOrigin.x) / CellWidth) * CellWidth;
    const double inCellY =
        y - LogoScreenOrigin.y - ((p.y - LogoScreenOrigin.y) / CellHeight) * CellHeight;
    return std::pair{origin.x + inCellX, origin.y + inCellY};
}

void LargeViewFlow::mousePressed(double x, double y) {
    if (showsAwbm())
        return;
    if (const auto at = toMainView(x, y))
        workflow_.mousePressed(at->first, at->second, brush_);
}

void LargeViewFlow::mouseMoved(double x, double y, bool leftButtonAlone) {
    if (showsAwbm())
        return;
    if (const auto at = toMainView(x, y))
        workflow_.mouseMoved(at->first, at->second, leftButtonAlone, brush_);
}

void LargeViewFlow::mouseReleased() {
    workflow_.mouseReleased();
}

Rect LargeViewFlow::refresh() {
    if (showsAwbm())
        return refreshAwbm();
    if (shownAwbm_) { // the picture is gone: the logo is drawn anew
        shownAwbm_.reset();
        redrawWhole_ = true;
    }
    const Rect changed = drawing_ == LargeViewDrawing::Board ? refreshBoard() : refreshLogo();
    const Rect all = united(pending_, changed);
    pending_ = {};
    return all;
}

Rect LargeViewFlow::refreshAwbm() {
    const Document& document = workflow_.document();
    if (!redrawWhole_ && shownAwbm_ == document.awbmSerial())
        return {};
    redrawWhole_ = false;
    shownAwbm_ = document.awbmSerial();
    pending_ = {};
    if (drawing_ == LargeViewDrawing::Board)
        drawAwbmScreen(*document.awbmPicture(), picture_);
    else
        drawAwbm(*document.awbmPicture(), awbm::Shown::AsStored, picture_);
    return {0, 0, picture_.width(), picture_.height()};
}

Rect LargeViewFlow::refreshBoard() {
    const TextScreen next = postTextScreen(boardFileBytes(workflow_));
    if (redrawWhole_ || picture_.size() != ScreenSize) {
        redrawWhole_ = false;
        screen_ = next;
        drawTextScreen(screen_, phase_, 1, picture_);
        return {0, 0, picture_.width(), picture_.height()};
    }
    Rect changed;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column) {
            const CellPos cell{row, column};
            const std::size_t i = textCellIndex(cell);
            if (next[i] == screen_[i])
                continue;
            screen_[i] = next[i];
            drawTextCell(screen_, cell, phase_, 1, picture_);
            changed = united(changed, textCellRect(cell, 1));
        }
    return changed;
}

Rect LargeViewFlow::refreshLogo() {
    const PixelBuffer& view = workflow_.view();
    if (redrawWhole_ || picture_.size() != view.size()) {
        redrawWhole_ = false;
        picture_ = view;
        return {0, 0, picture_.width(), picture_.height()};
    }
    // The main view reports its changes to its own widget, so the large view finds its own
    // by comparing: a few thousand words per event.
    Rect changed;
    for (int y = 0; y < view.height(); ++y) {
        const std::uint32_t* from = view.row(y);
        std::uint32_t* to = picture_.row(y);
        int x = 0;
        while (x < view.width()) {
            if (from[x] == to[x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < view.width() && from[x] != to[x]) {
                to[x] = from[x];
                ++x;
            }
            changed = united(changed, {first, y, x - first, 1});
        }
    }
    return changed;
}

} // namespace logowerk
