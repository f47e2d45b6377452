#pragma once
// The large view's state and actions, without a toolkit: its zoom, its drawing (the logo as
// the main view lays it out, or the POST screen as the board shows it), its drawing tools, its
// own palette of foreground, background and blink (for an AWBM picture: the entry it draws
// with, and the picture's palette edited), the blink phase, its remembered place, and its
// picture with the part that changed. It follows the document it shows, as the main view does,
// and draws into it, so either view can be used and tested alone.

#include "editor/board_facts.h"
#include "editor/board_screen.h"
#include "editor/vga_colours.h"
#include "editor/zoom.h"
#include "workflow/document.h"
#include "workflow/ports.h"
#include "workflow/tools.h"

#include <cstdint>
#include <optional>

namespace logowerk {

// What the large view draws.
enum class LargeViewDrawing {
    Logo,  // as the main view lays it out: the palette's colours, the grid as its look says
    Board, // the whole 640 x 350 POST screen as the board shows it
};

// The names of the large view's stored values, beside the main window's four.
inline constexpr const char* SettingLargeViewPlace = "ansicht_lage";
inline constexpr const char* SettingLargeViewZoom = "ansicht_zoom";

// The zoom of a large view opened for the first time.
inline constexpr int DefaultLargeViewZoom = 4;

// The mouse button a stroke begins with.
enum class PointerButton { Left, Right, Middle };

class LargeViewFlow {
  public:
    // document: the logo it shows and paints; settings: the store of its place and zoom.
    LargeViewFlow(Document& document, SettingsStore& settings);

    // --- opening and closing ---------------------------------------------------------------
    // The window is shown: the stored zoom is the one chosen (the default when none is stored
    // or it cannot be read) and the picture is drawn anew at the next refresh().
    void opened();
    // The stored place of the window (its frame's top-left and its size), read by opened();
    // nullopt when none is stored or it cannot be read.
    std::optional<Rect> storedPlace() const { return storedPlace_; }
    // The window was closed where it stood: its place and the chosen zoom are written to the
    // store.
    void closed(Rect place);
    bool isOpen() const { return open_; }

    // --- zoom ------------------------------------------------------------------------------
    Zoom zoom() const { return zoom_; }
    // The zooms the picture may take: from 1 for a picture larger than the main view's (the
    // POST screen, a large AWBM picture), from 2 for the logo. As of the last refresh().
    ZoomRange zoomRange() const;
    // The zoom the user chose, shown by fitZoom wherever it fits.
    int chosenZoom() const { return chosenZoom_; }
    // One step from the zoom shown, which becomes the zoom chosen: Ctrl+plus, Ctrl+wheel up
    // (at most 12), Ctrl+minus, Ctrl+wheel down (at least the range's smallest).
    void zoomIn();
    void zoomOut();
    // The zoom shown becomes the chosen one, or the largest smaller one at which the picture
    // (as of the last refresh()) fits `room` (in device-independent pixels at this device pixel
    // ratio), and at least the range's smallest. The chosen zoom stays as it was.
    void fitZoom(Size room, double devicePixelRatio);

    // The document it shows and draws into.
    const Document& document() const { return document_; }

    // --- drawing and palette ---------------------------------------------------------------
    LargeViewDrawing drawing() const { return drawing_; }
    // The switch "as the board shows it".
    void boardDrawingToggled(bool on);
    // The board whose POST screen the board drawing shows: the generation of the image the
    // document's logo came from, or else the one chosen (4.51PG at first).
    BoardGeneration boardGeneration() const { return document_.board().value_or(chosenBoard_); }
    // Whether the user chooses the board: the document's logo came from no image.
    bool boardChoosable() const { return !document_.board().has_value(); }
    // The board for a logo of no image; the drawing follows at the next refresh().
    void boardChosen(BoardGeneration generation);
    // How the logo drawing looks: the grid, and the colour its gaps and an empty view show
    // (the main window's Grid box and button face). Grid shown on 240, 240, 240 until set.
    void setLogoLook(Grid grid, Rgb background);
    // The whole byte painting writes into a cell: foreground 0 to 15 (0 at first),
    // background 0 to 7 (0), blink (off).
    TextAttribute brush() const { return brush_; }
    // One of the sixteen foreground colours; other values change nothing.
    void foregroundSelected(int index);
    // One of the eight background colours, VGA 0 to 7; other values change nothing.
    void backgroundSelected(int index);
    void blinkToggled(bool on);
    std::uint8_t paintAttribute() const { return textAttributeByte(brush_); }

    // The blink phase of the board drawing; blinking cells show their foreground only while
    // it is Shown. It changes every BlinkPhaseMilliseconds while the board is drawn.
    BlinkPhase blinkPhase() const { return phase_; }
    // Whether the window's blink timer should run: while open and drawing the board.
    bool blinkTimerWanted() const {
        return open_ && drawing_ == LargeViewDrawing::Board && !showsAwbm();
    }
    // The blink timer fired: the other phase; only the blinking cells are redrawn.
    void blinkTimerFired();

    // --- tools ----------------------------------------------------------------------------
    // The tool a press uses: the one chosen (the cell colour at first), though the pencil while
    // an AWBM picture, which has no cells, is shown with the cell colour chosen.
    Tool tool() const;
    Tool chosenTool() const { return tool_; }
    // A tool button or its key; ends nothing that is under way.
    void toolSelected(Tool tool);
    // Whether the tool can be chosen for what the document holds: all but the cell colour
    // for a picture.
    bool toolAvailable(Tool tool) const { return !(showsAwbm() && tool == Tool::CellColour); }
    // The switch that draws lines between the picture's pixels (off at first).
    bool pixelGrid() const { return pixelGrid_; }
    void pixelGridToggled(bool on) { pixelGrid_ = on; }

    // --- the pointer, in pixels of picture() with their fraction ---------------------------
    // A press on the picture begins a stroke of tool(). The cell colour: any button paints the
    // cell under it with brush(), and a move with the left button alone paints on. The pencil,
    // the line, the rectangle and the fill: the left button draws set pixels (a picture's:
    // the selected entry), the right button clear ones (entry 0); the middle one nothing. The
    // eyedropper: any button takes the colours under the pointer into the palette. Nothing
    // while the document holds no logo and no picture; in the board drawing only the logo's
    // cells react, or the picture's pixels.
    void mousePressed(double x, double y, PointerButton button = PointerButton::Left);
    // Moved (also outside the picture while a button is held); strokeButtonAlone: the button
    // the stroke began with is the only one held. The stroke goes on only while it is.
    void mouseMoved(double x, double y, bool strokeButtonAlone);
    // The last button was released: the stroke is one step of the document's history.
    void mouseReleased();

    // --- an AWBM picture ----------------------------------------------------------------------
    // Whether the document holds an AWBM picture, which the view shows instead of the logo: at
    // its own size in its own colours, or as the board shows it on its 640 x 480 screen.
    bool showsAwbm() const { return document_.awbmPicture().has_value(); }
    // The palette entry the left button draws with (15 at first), within the picture's
    // palette.
    int selectedEntry() const;
    // An entry chosen in the palette; one outside the picture's palette changes nothing.
    void entrySelected(int index);
    // Entry index takes levels (each held to 0 to 63, as the DAC takes them): one step of the
    // history. Nothing for an index outside the palette.
    void paletteEntryEdited(int index, awbm::DacLevels levels);
    // Entry index takes the levels nearest to an 8-bit colour (from a colour dialog).
    void paletteEntryChosen(int index, Rgb colour);

    // --- what the window shows -------------------------------------------------------------
    // Brings picture() up to date with the document and returns the part that changed since
    // the last call, in picture pixels; empty when nothing did.
    Rect refresh();
    // The picture at one pixel per picture pixel: the logo's drawing area (155 x 136 and so on)
    // or the POST screen's 640 x 350. Current as of the last refresh().
    const PixelBuffer& picture() const { return picture_; }

  private:
    ViewOptions logoLayout() const { return {document_.variant(), grid_}; }
    // The logo's cell under a point of the picture; nullopt where nothing of the logo is.
    std::optional<CellPos> cellAt(double x, double y) const;
    // The document's pixel (Document::pixelArea()) under a point of the picture, which may lie
    // off its pixels; nullopt where the drawing shows none of them there.
    std::optional<Point> pixelAt(double x, double y) const;
    void paintAt(double x, double y);
    void pickAt(double x, double y);
    Rect refreshBoard();
    Rect refreshLogo();
    Rect refreshAwbm();

    Document& document_;
    SettingsStore& settings_;
    bool open_ = false;
    std::optional<Rect> storedPlace_;
    Zoom zoom_{DefaultLargeViewZoom, WindowZoomRange};
    int chosenZoom_ = DefaultLargeViewZoom;
    LargeViewDrawing drawing_ = LargeViewDrawing::Logo;
    Grid grid_ = Grid::Shown;
    Rgb background_{240, 240, 240};
    TextAttribute brush_;
    BlinkPhase phase_ = BlinkPhase::Shown;
    Tool tool_ = Tool::CellColour;
    bool pixelGrid_ = false;
    int entry_ = awbm::WhiteEntry;
    std::optional<PointerButton> pressed_; // the button of the stroke under way
    std::optional<Stroke> stroke_;         // a stroke of a tool that draws pixels

    PixelBuffer picture_;
    bool redrawWhole_ = true;
    BoardGeneration chosenBoard_ = LooseLogoGeneration;
    std::optional<unsigned> seen_; // the document's revision that picture_ shows
    LogoState drawn_;              // the logo drawing: the logo picture_ shows
    bool drawnHolds_ = false;      // whether it shows one at all
    TextScreen screen_{};          // the board drawing: what picture_ shows
    bool showingAwbm_ = false;     // picture_ shows the document's AWBM picture
    awbm::Picture drawnAwbm_;      // the picture picture_ shows
    Rect pending_;                 // changed by a blink since the last refresh()
};

} // namespace logowerk
