#pragma once
// The large view: a modeless window that shows the logo (or an AWBM picture) at an integer
// zoom, as the main view draws it or as the board shows it, and draws into it with its tools.
// The picture and the tools are the large view flow's; this window only shows the picture,
// forwards the pointer and keys, and repaints what the flow reports as changed.

#include "workflow/large_view.h"

#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <span>

class QAction;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLayout;
class QMenu;
class QMenuBar;
class QToolButton;

namespace logowerk {

class AwbmPaletteEditor;
class MainWorkflow;
class SwatchButton;
enum class Language;

// The picture at the zoom: every picture pixel is the same whole number of device pixels.
class LargeViewCanvas : public QWidget {
    Q_OBJECT
  public:
    LargeViewCanvas(LargeViewFlow& flow, QWidget* parent);

    // Device pixels across one picture pixel at the flow's zoom on this screen.
    int devicePixels() const;
    // Takes the picture's size at the zoom and repaints the part of the picture that changed
    // (in picture pixels; everything when the size changed).
    void show(Rect changed);
    // The canvas's size for the picture at the zoom, in device-independent pixels.
    QSize pictureSize() const;
    // Where a canvas point lies on the picture, in picture pixels with their fraction.
    QPointF toPicture(QPointF canvasPoint) const;
    // The canvas point of a picture point.
    QPointF fromPicture(QPointF picturePoint) const;

  signals:
    // A pointer event was handed to the flow; the windows show the new state.
    void forwarded();
    // Ctrl+wheel: steps up (positive) or down, at a point of the canvas.
    void zoomWheeled(int steps, QPointF at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    LargeViewFlow& flow_;
    int wheelRest_ = 0;                           // wheel angle not yet turned into a step
    Qt::MouseButton strokeButton_ = Qt::NoButton; // the button the stroke under way began with
};

class LargeViewWindow : public QWidget {
    Q_OBJECT
  public:
    // The window of the workflow's large view; parent: the main window, which it stays with.
    LargeViewWindow(MainWorkflow& workflow, QWidget* parent);

    // Shows the flow's state: texts in the current language, the switches, the zoom, the
    // picture's changes and the blink timer.
    void sync();

    LargeViewCanvas* canvas() const { return canvas_; }
    AwbmPaletteEditor* awbmPalette() const { return awbmPalette_; }

  signals:
    // Something was handed to the workflow; the main window shows its new state.
    void forwarded();
    // The window was closed by its close box (or with the main window).
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Scrolls the middle of the logo's place on the board's screen into the middle of the view,
    // once the window's size has reached the scroll area and its scroll bars.
    void bringLogoIntoSight();
    void applyLanguage(Language language);
    // A row of checkable colour swatches named name_0, name_1, ..., one per colour, in a
    // group that reports the index of the one clicked.
    template <std::size_t Count>
    QButtonGroup* addSwatches(QBoxLayout& row, const char* name,
                              std::span<const Rgb, Count> colours,
                              std::array<SwatchButton*, Count>& swatches);
    // One zoom step at a point of the canvas (its centre when none), which stays in place.
    void zoomBy(int steps, std::optional<QPointF> at);
    // The window's size for the picture at the zoom, within the screen.
    void fitToPicture();
    // Where the window opens: its stored place and size, held on its screen; or, the first
    // time, beside the main window where there is room.
    void placeOnScreen();
    // What the window holds around the picture: the menu bar with the tools, the layout's
    // margins, the switches above it, the scroll area's frame and a picture's palette beside it.
    QSize aroundPicture() const;
    // The window's size for a picture of `picture` device-independent pixels, before the
    // screen holds it: the picture with what is around it, and as tall as the palette beside.
    QSize wantedSize(QSize picture) const;
    // The room the picture has when the window takes the whole of its screen.
    QSize roomForPicture() const;

    MainWorkflow& workflow_;
    LargeViewFlow& flow_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* save_ = nullptr;
    QAction* saveAs_ = nullptr;
    // The board the board drawing shows, one entry per generation, and the note that the
    // image's own is shown.
    QMenu* boardMenu_ = nullptr;
    std::array<QAction*, 3> boards_{};
    QAction* boardOfImage_ = nullptr;
    QLayout* controls_ = nullptr; // the palette and the switches above the picture
    std::array<QToolButton*, AllTools.size()> tools_{};
    QToolButton* pixelGrid_ = nullptr;
    QWidget* foregroundRow_ = nullptr; // the logo's palette, hidden for a picture
    QWidget* cellLook_ = nullptr;      // the backgrounds and blink, hidden for a picture
    QLabel* foregroundLabel_ = nullptr;
    std::array<SwatchButton*, PaletteSize> foregrounds_{};
    QCheckBox* board_ = nullptr;
    QLabel* backgroundLabel_ = nullptr;
    std::array<SwatchButton*, VgaBackgroundCount> backgrounds_{};
    QCheckBox* blink_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    LargeViewCanvas* canvas_ = nullptr;
    AwbmPaletteEditor* awbmPalette_ = nullptr;
    QTimer blinkTimer_;
    std::optional<Language> shownLanguage_;
    int shownZoom_ = 0;
    Size shownPicture_;                    // the picture's size the window last followed
    std::optional<bool> shownAwbm_;        // whether the window last followed a picture
    std::optional<ZoomRange> fittedRange_; // the kind of picture the zoom was fitted to
};

} // namespace logowerk
