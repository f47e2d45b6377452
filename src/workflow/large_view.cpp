/*
 * Turns pointer, palette, zoom and timer events into edits of a shared document and keeps a pixel
 * picture in step with it. The event handlers change the document, their own state or a redraw
 * flag; apart from the blink timer, drawing waits for refresh(). That takes one of three paths
 * (AWBM picture, board screen, logo), compares the document with a copy of what was last drawn and
 * returns the rectangle that changed. Zoom limits depend on the picture last drawn, so fitZoom()
 * belongs after refresh(). A stroke runs from mousePressed() through mouseMoved() to
 * mouseReleased(), which commits it.
 */
#include "workflow/large_view.h"

#include "editor/awbm_drawing.h"
#include "editor/hit_test.h"
#include "editor/logo_pixels.h"
#include "editor/pixel_shapes.h"

#include <algorithm>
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
            // Exactly one blank is skipped here; from_chars skips none itself, so "1  2" fails at
            // the second blank.
            if (at == end || *at != ' ')
                return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        // A number too large for int already comes back as an error, so the limit is compared only
        // with values that were really read.
        if (error != std::errc{} || numbers[i] < -limit || numbers[i] > limit)
            return std::nullopt;
        at = next;
    }
    // Anything left over, even one trailing blank or a further number, makes the whole text
    // unreadable.
    if (at != end)
        return std::nullopt;
    return numbers;
}

// Window coordinates beyond this are not a place any screen has.
constexpr int PlaceLimit = 1'000'000;

// The order is x, y, width, height. The corner may be negative, the size must be positive: "-1200
// 40 800 600" is read, "0 0 0 600" is refused.
std::optional<Rect> parsePlace(const std::string& text) {
    const auto numbers = parseNumbers<4>(text, PlaceLimit);
    if (!numbers || (*numbers)[2] <= 0 || (*numbers)[3] <= 0)
        return std::nullopt;
    return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

// Any zoom some picture may take.
std::optional<int> parseZoom(const std::string& text) {
    // PlaceLimit is only a wide bound for reading; the zoom's own range is checked below. That is
    // ScreenZoomRange whatever is shown, since the picture may change size after opening.
    const auto number = parseNumbers<1>(text, PlaceLimit);
    if (!number || (*number)[0] < ScreenZoomRange.min || (*number)[0] > ScreenZoomRange.max)
        return std::nullopt;
    return (*number)[0];
}

// floor(v) held within FarPixel of a picture of `extent` pixels.
int heldFloor(double v, int extent) {
    // The value is held while still a double, because converting one beyond int's range is
    // undefined. Flooring makes -0.2 a -1, so a point just left of the picture does not count as
    // column 0. NaN would pass through the clamp, so callers rule it out first.
    return static_cast<int>(
        std::clamp(std::floor(v), -double(FarPixel), double(extent) + double(FarPixel)));
}

// The bytes a save would write, which is what the board gets.
std::vector<std::uint8_t> boardFileBytes(const Document& document) {
    EpaImage image = document.image();
    return epaFileBytes(image, document.variant());
}

} // namespace

// Both are held by reference and must outlive this object. The store is first read in opened().
LargeViewFlow::LargeViewFlow(Document& document, SettingsStore& settings)
    : document_(document), settings_(settings) {}

void LargeViewFlow::opened() {
    open_ = true;
    redrawWhole_ = true;
    // Cleared first, so a place from an earlier opening does not survive when the stored text is
    // gone or unreadable.
    storedPlace_.reset();
    if (const auto place = settings_.read(SettingLargeViewPlace))
        storedPlace_ = parsePlace(*place);
    // The default goes in first; a missing or unreadable entry simply leaves it standing.
    chosenZoom_ = DefaultLargeViewZoom;
    if (const auto text = settings_.read(SettingLargeViewZoom))
        if (const auto zoom = parseZoom(*text))
            chosenZoom_ = *zoom;
    zoom_ = Zoom(chosenZoom_, zoomRange());
}

void LargeViewFlow::closed(Rect place) {
    open_ = false;
    // An empty place is not written, so the one stored before stays.
    if (!place.empty()) {
        std::ostringstream text;
        // The form parsePlace() reads, single blanks and nothing after the last number: "100 50
        // 800 600".
        text << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height;
        settings_.write(SettingLargeViewPlace, text.str());
        storedPlace_ = place;
    }
    // The chosen zoom is stored, not the one shown, so closing a window too small for it does not
    // lower the zoom remembered.
    settings_.write(SettingLargeViewZoom, std::to_string(chosenZoom_));
}

ZoomRange LargeViewFlow::zoomRange() const {
    const Size logo = drawingAreaSize({LogoVariant::Tall, Grid::Shown});
    // One side larger than the tall logo's drawing area with its grid is enough for the wider
    // range. This goes by the picture as last drawn, not by what the document holds now.
    const bool large = picture_.width() > logo.width || picture_.height() > logo.height;
    return large ? ScreenZoomRange : WindowZoomRange;
}

void LargeViewFlow::zoomIn() {
    // Rebuilt with the current range, since the picture may have changed size since zoom_ was
    // made. The step starts from the zoom shown: with 8 chosen but 5 shown, it goes up from 5, and
    // the result becomes the chosen one.
    zoom_ = Zoom(zoom_.factor(), zoomRange()).larger();
    chosenZoom_ = zoom_.factor();
}

void LargeViewFlow::zoomOut() {
    zoom_ = Zoom(zoom_.factor(), zoomRange()).smaller();
    chosenZoom_ = zoom_.factor();
}

void LargeViewFlow::fitZoom(Size room, double devicePixelRatio) {
    // Starts from the chosen zoom each time, not from the one shown. With 6 chosen and 3 shown in
    // a small window, 6 comes back as soon as there is room.
    zoom_ = fittingZoom(picture_.size(), room, chosenZoom_, zoomRange(), devicePixelRatio);
}

void LargeViewFlow::boardDrawingToggled(bool on) {
    const auto drawing = on ? LargeViewDrawing::Board : LargeViewDrawing::Logo;
    if (drawing == drawing_)
        return;
    drawing_ = drawing;
    // The board drawing starts with its blinking cells visible, whatever phase was reached before.
    phase_ = BlinkPhase::Shown;
    redrawWhole_ = true;
}

void LargeViewFlow::setLogoLook(Grid grid, Rgb background) {
    if (grid == grid_ && background == background_)
        return;
    grid_ = grid;
    background_ = background;
    // The board drawing uses neither grid nor background; switching back to the logo sets the flag
    // anyway.
    if (drawing_ == LargeViewDrawing::Logo)
        redrawWhole_ = true;
}

void LargeViewFlow::foregroundSelected(int index) {
    if (index >= 0 && index < PaletteSize)
        brush_.foreground = index;
}

void LargeViewFlow::backgroundSelected(int index) {
    // A text attribute has three bits for the background beside its blink bit, hence 0 to 7 here
    // against 0 to 15 for the foreground.
    if (index >= 0 && index < VgaBackgroundCount)
        brush_.background = index;
}

void LargeViewFlow::blinkToggled(bool on) {
    brush_.blink = on;
}

void LargeViewFlow::blinkTimerFired() {
    // The phase changes even when nothing is drawn below, so a whole redraw that is still due uses
    // the new one.
    phase_ = otherBlinkPhase(phase_);
    // Only while picture_ shows screen_ can single cells be drawn over it; with a whole redraw
    // due, that would be wasted.
    if (drawing_ != LargeViewDrawing::Board || redrawWhole_ || showingAwbm_)
        return;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column) {
            const CellPos cell{row, column};
            if (!textCellBlinks(screen_[textCellIndex(cell)]))
                continue;
            drawTextCell(screen_, cell, phase_, 1, picture_);
            // Kept for refresh(), which returns it together with the document's changes. The
            // revision does not change with a blink, so the window would otherwise not learn of
            // it.
            pending_ = united(pending_, textCellRect(cell, 1));
        }
}

std::optional<CellPos> LargeViewFlow::cellAt(double x, double y) const {
    if (drawing_ == LargeViewDrawing::Logo)
        return hitTest(x, y, logoLayout());
    // Neither NaN nor infinity can be converted to int, so both are refused before the casts
    // below.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const double fx = std::floor(x), fy = std::floor(y);
    if (fx < 0 || fy < 0 || fx >= ScreenSize.width || fy >= ScreenSize.height)
        return std::nullopt;
    // The cell the board shows there, in the board's layout, is the logo's cell of that
    // number: the attribute painting changes is the one the board draws at the pointer.
    const Point p{static_cast<int>(fx), static_cast<int>(fy)};
    // The layout is worked out from the document's present bytes, not from screen_, so the hit is
    // right even before the next refresh().
    const auto k =
        boardLogoCellAt(boardLogoLayout(boardFileBytes(document_)), p, boardGeneration());
    if (!k || *k >= cellGrid(document_.variant()).cellCount)
        return std::nullopt;
    // Cells are numbered row by row: number CellsAcross + 3 is row 1, column 3.
    return CellPos{*k / CellsAcross, *k % CellsAcross};
}

std::optional<Point> LargeViewFlow::pixelAt(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    if (const auto& picture = document_.awbmPicture()) {
        const bool board = drawing_ == LargeViewDrawing::Board;
        if (board && isFullScreenPicture(*picture)) {
            // Tiled from the top left over the drawn area; below it the board shows none of
            // the picture, so a point there lies off it.
            const int column = heldFloor(x, picture->width);
            const int row = heldFloor(y, AwbmDrawnArea.height);
            // Rows above the screen are returned as they are. The remainder below would turn minus
            // the picture's height into 0 and land on the picture.
            if (row < 0)
                return Point{column, row};
            // The first row below the drawn area becomes the picture's height, the first row off
            // its pixels, so a stroke leaving at the bottom does not reappear in a tile.
            if (row >= AwbmDrawnArea.height)
                return Point{column, picture->height + row - AwbmDrawnArea.height};
            // Each tile leads back to the same pixels: for a picture h high, row h + 5 is pixel
            // row 5.
            return Point{column, row % picture->height};
        }
        // On the board's screen the picture's top-left pixel is where the board puts it.
        return Point{heldFloor(x, picture->width) - (board ? AwbmLogoLeft : 0),
                     heldFloor(y, picture->height) - (board ? AwbmLogoTop : 0)};
    }
    if (!document_.hasLogo())
        return std::nullopt;
    if (drawing_ == LargeViewDrawing::Logo)
        return logoPixelAt(x, y, logoLayout());
    // On the board's screen: the pixel of the logo cell the board shows there.
    const double fx = std::floor(x), fy = std::floor(y);
    if (fx < 0 || fy < 0 || fx >= ScreenSize.width || fy >= ScreenSize.height)
        return std::nullopt;
    const Point p{static_cast<int>(fx), static_cast<int>(fy)};
    const auto cell = cellAt(x, y);
    if (!cell)
        return std::nullopt;
    // Text cells start at multiples of the cell size, so the remainder is the offset inside the
    // cell. The cell itself is the logo's, which may stand elsewhere on the board's screen.
    return Point{cell->column * CellWidth + p.x % CellWidth,
                 cell->row * CellHeight + p.y % CellHeight};
}

Tool LargeViewFlow::tool() const {
    // tool_ keeps the user's choice, so the cell colour returns once the picture is gone.
    return toolAvailable(tool_) ? tool_ : Tool::Pencil;
}

void LargeViewFlow::toolSelected(Tool tool) {
    // stroke_ is left alone: a pixel stroke under way goes on as it began.
    tool_ = tool;
}

int LargeViewFlow::selectedEntry() const {
    const auto& picture = document_.awbmPicture();
    if (!picture)
        return entry_;
    // entry_ is not changed: with 200 chosen, a picture of 16 colours gives 15, and one of 256
    // gives 200 again.
    return std::min(entry_, awbm::colorCount(picture->depth) - 1);
}

void LargeViewFlow::entrySelected(int index) {
    const auto& picture = document_.awbmPicture();
    if (picture && index >= 0 && index < awbm::colorCount(picture->depth))
        entry_ = index;
}

void LargeViewFlow::paletteEntryEdited(int index, awbm::DacLevels levels) {
    const auto level = [](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::min<int>(v, 63));
    };
    // One step of its own: whatever was pending before is one already.
    document_.commit();
    // Levels above 63 are held to 63, so 200 becomes 63. The second commit follows only when the
    // entry was accepted, and closes the edit as its own step.
    if (document_.setPaletteEntry(index,
                                  {level(levels.red), level(levels.green), level(levels.blue)}))
        document_.commit();
}

void LargeViewFlow::paletteEntryChosen(int index, Rgb colour) {
    paletteEntryEdited(index, {awbm::nearestLevel(colour.red), awbm::nearestLevel(colour.green),
                               awbm::nearestLevel(colour.blue)});
}

void LargeViewFlow::paintAt(double x, double y) {
    if (showsAwbm() || !document_.hasLogo())
        return;
    // No commit here: the cells painted in one drag stay together until mouseReleased().
    if (const auto cell = cellAt(x, y))
        document_.paintCell(*cell, paintAttribute());
}

void LargeViewFlow::pickAt(double x, double y) {
    if (showsAwbm()) {
        const auto p = pixelAt(x, y);
        const Size area = document_.pixelArea();
        // pixelAt() may return points off the picture, so the test must come before the index.
        // Pixels lie row by row: at width 100, point (3, 2) is index 203.
        if (p && inside(area, *p))
            entry_ =
                document_.awbmPicture()
                    ->pixels[static_cast<std::size_t>(p->y) * static_cast<std::size_t>(area.width) +
                             static_cast<std::size_t>(p->x)];
        return;
    }
    if (!document_.hasLogo())
        return;
    // The whole brush is replaced, blink included: 0x9E gives foreground 14, background 1 and
    // blink on.
    if (const auto cell = cellAt(x, y))
        brush_ = decodeTextAttribute(
            document_.image()[cellAttributeOffset(cell->row * CellsAcross + cell->column)]);
}

void LargeViewFlow::mousePressed(double x, double y, PointerButton button) {
    pressed_ = button;
    // A further button pressed during a stroke drops that stroke, so moves cannot continue it with
    // the old value.
    stroke_.reset();
    const Tool used = tool();
    if (used == Tool::CellColour) {
        paintAt(x, y);
        return;
    }
    if (used == Tool::Eyedropper) {
        pickAt(x, y);
        return;
    }
    const auto p = pixelAt(x, y);
    // stroke_ stays empty here, so later moves of this press draw nothing, even if they reach the
    // picture.
    if (button == PointerButton::Middle || !p)
        return;
    const bool sets = button == PointerButton::Left;
    // For a picture the value is a palette entry, for a logo a single bit, set or clear.
    const auto value =
        static_cast<std::uint8_t>(showsAwbm() ? (sets ? selectedEntry() : 0) : (sets ? 1 : 0));
    stroke_ = beginStroke(document_, used, *p, value);
}

void LargeViewFlow::mouseMoved(double x, double y, bool strokeButtonAlone) {
    if (!strokeButtonAlone || !pressed_)
        return;
    if (stroke_) {
        // Where the drawing shows no pixel the move is skipped and the stroke waits; it ends only
        // when continueStroke() returns false.
        if (const auto p = pixelAt(x, y); p && !continueStroke(document_, *stroke_, *p))
            stroke_.reset();
        // Returning here keeps a pixel stroke from turning into cell painting if the cell colour
        // is chosen while the button is held.
        return;
    }
    // The cell colour paints on while the left button alone is held, as the main view does.
    if (tool() == Tool::CellColour && pressed_ == PointerButton::Left)
        paintAt(x, y);
}

void LargeViewFlow::mouseReleased() {
    pressed_.reset();
    stroke_.reset();
    // Ends the step for the cell colour too, which has no stroke_.
    document_.commit();
}

Rect LargeViewFlow::refresh() {
    if (showsAwbm())
        return refreshAwbm();
    if (showingAwbm_) { // the picture is gone: the logo is drawn anew
        showingAwbm_ = false;
        redrawWhole_ = true;
    }
    const Rect changed = drawing_ == LargeViewDrawing::Board ? refreshBoard() : refreshLogo();
    // Set only after the drawing, because both functions compare seen_ with the revision to find
    // out whether they have work.
    seen_ = document_.revision();
    const Rect all = united(pending_, changed);
    pending_ = {};
    return all;
}

Rect LargeViewFlow::refreshAwbm() {
    if (!redrawWhole_ && showingAwbm_ && seen_ == document_.revision())
        return {};
    // refresh() comes here only when showsAwbm() holds, so there is a picture to take.
    const awbm::Picture& picture = *document_.awbmPicture();
    const bool board = drawing_ == LargeViewDrawing::Board;
    seen_ = document_.revision();
    // Blinked cells belong to the board's text screen, which this picture replaces.
    pending_ = {};
    // Another picture, or other colours: drawn whole.
    if (redrawWhole_ || !showingAwbm_ || picture.width != drawnAwbm_.width ||
        picture.height != drawnAwbm_.height || picture.depth != drawnAwbm_.depth ||
        picture.palette != drawnAwbm_.palette) {
        redrawWhole_ = false;
        showingAwbm_ = true;
        // This copy is what later calls compare with, so it must match what picture_ shows.
        drawnAwbm_ = picture;
        if (board && isFullScreenPicture(picture))
            drawFullScreenPicture(picture, picture_);
        else if (board)
            drawAwbmScreen(picture, picture_);
        else
            drawAwbm(picture, awbm::Shown::AsStored, picture_);
        return {0, 0, picture_.width(), picture_.height()};
    }
    // Only the pixels that changed since they were drawn are drawn again.
    const Size size{picture.width, picture.height};
    const Rect changed = differingArea(drawnAwbm_.pixels, picture.pixels, size);
    // A new revision need not change a pixel: an edit undone between two calls leaves nothing to
    // draw.
    if (changed.empty())
        return {};
    if (board && isFullScreenPicture(picture)) {
        // Tiled, a pixel may show more than once: the drawn area is drawn again.
        drawnAwbm_ = picture;
        drawFullScreenPicture(picture, picture_);
        return {0, 0, AwbmDrawnArea.width, AwbmDrawnArea.height};
    }
    // Outside the changed rectangle both copies are equal already, so copying just its rows makes
    // drawnAwbm_ match again. At width 640, row 2 starts at 1280.
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(y) * picture.width;
        std::copy(picture.pixels.begin() + row + changed.x,
                  picture.pixels.begin() + row + changed.x + changed.width,
                  drawnAwbm_.pixels.begin() + row + changed.x);
    }
    const awbm::Shown shown = board ? awbm::Shown::AsTheBoardShows : awbm::Shown::AsStored;
    const Point origin = board ? Point{AwbmLogoLeft, AwbmLogoTop} : Point{};
    const Rect clip = board ? Rect{0, 0, AwbmDrawnArea.width, AwbmDrawnArea.height}
                            : Rect{0, 0, size.width, size.height};
    drawAwbmPixels(picture, packedAwbmColors(picture, shown), changed, origin, clip, picture_);
    // In the picture's pixels, as far as the drawing shows them.
    const Rect moved{changed.x + origin.x, changed.y + origin.y, changed.width, changed.height};
    // The returned part is cut to what was drawn: with a clip 100 high, a change from 90 of height
    // 20 is returned with height 10, and one starting at 100 as empty.
    const int right = std::min(moved.x + moved.width, clip.x + clip.width);
    const int bottom = std::min(moved.y + moved.height, clip.y + clip.height);
    if (right <= moved.x || bottom <= moved.y)
        return {};
    return {moved.x, moved.y, right - moved.x, bottom - moved.y};
}

void LargeViewFlow::boardChosen(BoardGeneration generation) {
    if (generation == chosenBoard_)
        return;
    chosenBoard_ = generation;
    // The choice is kept even while an image decides the board. The flag is needed because the
    // revision stays the same, and refreshBoard() would return early.
    if (drawing_ == LargeViewDrawing::Board && boardChoosable())
        redrawWhole_ = true;
}

Rect LargeViewFlow::refreshBoard() {
    if (!redrawWhole_ && seen_ == document_.revision() && picture_.size() == ScreenSize)
        return {};
    const TextScreen next = postTextScreen(boardFileBytes(document_), boardGeneration());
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
            // Stored before drawing, since drawTextCell() takes the cell from screen_.
            screen_[i] = next[i];
            drawTextCell(screen_, cell, phase_, 1, picture_);
            changed = united(changed, textCellRect(cell, 1));
        }
    return changed;
}

Rect LargeViewFlow::refreshLogo() {
    const ViewOptions view = logoLayout();
    const LogoState& logo = document_.logo();
    const bool holds = document_.holdsLogo();
    // Another size, another variant, or a logo that came or went changes more than single cells
    // can repair.
    if (redrawWhole_ || picture_.size() != drawingAreaSize(view) ||
        drawn_.variant != logo.variant || drawnHolds_ != holds) {
        redrawWhole_ = false;
        // The fill also gives the gaps of the grid their colour, as cells are drawn only over
        // their own area.
        picture_.reset(drawingAreaSize(view), background_);
        // Without a logo the view is empty, as the main view is then.
        if (holds)
            drawLogo(logo.image, view, picture_);
        drawn_ = logo;
        drawnHolds_ = holds;
        return {0, 0, picture_.width(), picture_.height()};
    }
    if (seen_ == document_.revision() || !holds)
        return {};
    // Only the cells whose bytes changed since they were drawn are drawn again.
    Rect changed;
    for (int row = 0; row < cellGrid(view.variant).cellsDown; ++row)
        for (int column = 0; column < CellsAcross; ++column) {
            const CellPos cell{row, column};
            if (sameCell(drawn_.image, logo.image, view.variant, cell))
                continue;
            const int k = row * CellsAcross + column;
            drawCell(logo.image, view, cell, logoCellColours(logo.image[cellAttributeOffset(k)]),
                     picture_);
            const Point origin = cellOrigin(cell, view.grid);
            changed = united(changed, {origin.x, origin.y, CellWidth, CellHeight});
        }
    // Replaced only after the loop, which needs the old bytes to tell which cells changed.
    drawn_ = logo;
    return changed;
}

} // namespace logowerk
