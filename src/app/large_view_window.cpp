#include "app/large_view_window.h"

#include "app/awbm_palette_editor.h"
#include "app/pointer_position.h"
#include "app/qt_text.h"
#include "app/shell/window_layout.h"
#include "app/swatch_button.h"
#include "app/tool_icons.h"
#include "editor/pixel_grid_lines.h"
#include "workflow/large_view_texts.h"
#include "workflow/main_workflow.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace logowerk {

// --- the canvas ------------------------------------------------------------------------------

LargeViewCanvas::LargeViewCanvas(LargeViewFlow& flow, QWidget* parent)
    : QWidget(parent), flow_(flow) {
    setObjectName(QStringLiteral("largeViewCanvas"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int LargeViewCanvas::devicePixels() const {
    return devicePixelsPerPixel(flow_.zoom(), devicePixelRatioF());
}

QSize LargeViewCanvas::pictureSize() const {
    const Size size = zoomedSize(flow_.picture().size(), flow_.zoom(), devicePixelRatioF());
    return {size.width, size.height};
}

QPointF LargeViewCanvas::toPicture(QPointF canvasPoint) const {
    return canvasPoint * (devicePixelRatioF() / devicePixels());
}

QPointF LargeViewCanvas::fromPicture(QPointF picturePoint) const {
    return picturePoint * (devicePixels() / devicePixelRatioF());
}

void LargeViewCanvas::show(Rect changed) {
    if (size() != pictureSize()) {
        setFixedSize(pictureSize());
        update();
        return;
    }
    if (changed.empty())
        return;
    const QPointF topLeft = fromPicture(QPointF(changed.x, changed.y));
    const QPointF bottomRight =
        fromPicture(QPointF(changed.x + changed.width, changed.y + changed.height));
    const QPoint first(static_cast<int>(std::floor(topLeft.x())),
                       static_cast<int>(std::floor(topLeft.y())));
    const QPoint last(static_cast<int>(std::ceil(bottomRight.x())),
                      static_cast<int>(std::ceil(bottomRight.y())));
    update(QRect(first, last - QPoint(1, 1)));
}

void LargeViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const PixelBuffer& picture = flow_.picture();
    const double ratio = devicePixelRatioF();
    const int scale = devicePixels();
    // The picture pixels under the exposed area; each becomes scale x scale device pixels of
    // an image drawn at one device pixel per image pixel, so nothing is filtered.
    const QRect exposed = event->rect();
    const auto pictureEdge = [&](double logical, int limit, bool up) {
        const double at = logical * ratio / scale;
        return std::clamp(static_cast<int>(up ? std::ceil(at) : std::floor(at)), 0, limit);
    };
    const int x0 = pictureEdge(exposed.left(), picture.width(), false);
    const int y0 = pictureEdge(exposed.top(), picture.height(), false);
    const int x1 = pictureEdge(exposed.right() + 1, picture.width(), true);
    const int y1 = pictureEdge(exposed.bottom() + 1, picture.height(), true);
    if (x1 > x0 && y1 > y0) {
        QImage image((x1 - x0) * scale, (y1 - y0) * scale, QImage::Format_RGB32);
        if (!image.isNull()) {
            const Rect from{x0, y0, x1 - x0, y1 - y0};
            auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
            const std::size_t stride =
                static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t);
            scalePixels(picture, from, scale, bits, stride);
            if (flow_.pixelGrid())
                drawPixelGrid(from, scale, bits, stride);
            image.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(x0 * scale / ratio, y0 * scale / ratio), image);
        }
    }
    // At a ratio that is not whole the canvas ends up to a device pixel past the picture.
    const QPointF end = fromPicture(QPointF(picture.width(), picture.height()));
    const QColor window = palette().color(QPalette::Window);
    painter.fillRect(QRectF(end.x(), 0, width() - end.x(), height()), window);
    painter.fillRect(QRectF(0, end.y(), end.x(), height() - end.y()), window);
}

void LargeViewCanvas::mousePressEvent(QMouseEvent* event) {
    // Left, right and middle begin a stroke; what each does is the tool's.
    const Qt::MouseButton button = event->button();
    PointerButton pointer = PointerButton::Left;
    if (button == Qt::RightButton)
        pointer = PointerButton::Right;
    else if (button == Qt::MiddleButton)
        pointer = PointerButton::Middle;
    else if (button != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // A second button pressed during a stroke begins no other.
    if (event->buttons() != button)
        return;
    strokeButton_ = button;
    const QPointF at = toPicture(exactPointerPosition(*this, *event));
    flow_.mousePressed(at.x(), at.y(), pointer);
    emit forwarded();
}

void LargeViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toPicture(exactPointerPosition(*this, *event));
    flow_.mouseMoved(at.x(), at.y(),
                     strokeButton_ != Qt::NoButton && event->buttons() == strokeButton_);
    event->accept();
    emit forwarded();
}

void LargeViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Press to release is one stroke, one undo step.
    if (event->buttons() == Qt::NoButton) {
        strokeButton_ = Qt::NoButton;
        flow_.mouseReleased();
        emit forwarded();
    }
    event->accept();
}

void LargeViewCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // One step per notch (120 eighths of a degree); finer wheels add up to one.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0)
        emit zoomWheeled(steps, event->position());
    event->accept();
}

// --- the window ------------------------------------------------------------------------------

LargeViewWindow::LargeViewWindow(MainWorkflow& workflow, QWidget* parent)
    : QWidget(parent, Qt::Window), workflow_(workflow), flow_(workflow.largeView()) {
    setObjectName(QStringLiteral("largeView"));
    setAttribute(Qt::WA_DeleteOnClose);
    flow_.opened();

    auto* layout = new QVBoxLayout(this);
    // Saving lives here too, for an AWBM picture, which the main window's Save EPA does not
    // save.
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    fileMenu_ = menuBar_->addMenu(QString());
    fileMenu_->setObjectName(QStringLiteral("largeViewFile"));
    save_ = fileMenu_->addAction(QString());
    save_->setObjectName(QStringLiteral("save"));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save_, &QAction::triggered, this, [this] {
        workflow_.saveClicked();
        emit forwarded();
    });
    saveAs_ = fileMenu_->addAction(QString());
    saveAs_->setObjectName(QStringLiteral("saveAs"));
    saveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs_, &QAction::triggered, this, [this] {
        workflow_.saveAsClicked();
        emit forwarded();
    });
    // The menu's shortcuts work while the menu bar is closed.
    addActions({save_, saveAs_});
    // The board drawing shows the board of the image a logo came from; for any other logo the
    // user chooses it, as the column of the logo differs between generations.
    boardMenu_ = menuBar_->addMenu(QString());
    boardMenu_->setObjectName(QStringLiteral("largeViewBoard"));
    auto* boardGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < AllGenerations.size(); ++i) {
        const BoardGeneration generation = AllGenerations[i];
        QAction* entry = boardMenu_->addAction(QString());
        entry->setObjectName(QStringLiteral("board") + QString::number(i));
        entry->setCheckable(true);
        boardGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, generation] {
            flow_.boardChosen(generation);
            emit forwarded();
        });
        boards_[i] = entry;
    }
    boardMenu_->addSeparator();
    boardOfImage_ = boardMenu_->addAction(QString());
    boardOfImage_->setEnabled(false);

    auto* rows = new QVBoxLayout;
    controls_ = rows;
    layout->addLayout(rows);
    // The tools, each with its key, at the right of the menu bar, where they take no room
    // from the picture.
    auto* toolStrip = new QWidget(this);
    auto* tools = new QHBoxLayout(toolStrip);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(1);
    auto* toolGroup = new QButtonGroup(this);
    static constexpr std::array<const char*, AllTools.size()> toolNames{
        "tool_cellColour", "tool_pencil", "tool_line",
        "tool_rectangle",  "tool_fill",   "tool_eyedropper"};
    for (const Tool tool : AllTools) {
        const auto i = static_cast<std::size_t>(tool);
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(toolNames[i]));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setIcon(toolIcon(tool));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolGroup->addButton(button, static_cast<int>(i));
        tools->addWidget(button);
        tools_[i] = button;
        // The key is an action of its own: a button's text would replace a shortcut of its own.
        auto* key = new QAction(this);
        key->setObjectName(QStringLiteral("toolKey_%1").arg(QLatin1Char(toolKey(tool))));
        key->setShortcut(QKeySequence(QString(QLatin1Char(toolKey(tool)))));
        connect(key, &QAction::triggered, button, &QToolButton::click);
        addAction(key);
    }
    connect(toolGroup, &QButtonGroup::idClicked, this, [this](int index) {
        flow_.toolSelected(AllTools[static_cast<std::size_t>(index)]);
        emit forwarded();
    });
    // The pixel grid beside them, a switch.
    tools->addSpacing(6);
    pixelGrid_ = new QToolButton(this);
    pixelGrid_->setObjectName(QStringLiteral("pixelGrid"));
    pixelGrid_->setCheckable(true);
    pixelGrid_->setFocusPolicy(Qt::NoFocus);
    pixelGrid_->setAutoRaise(true);
    pixelGrid_->setIcon(pixelGridIcon());
    pixelGrid_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tools->addWidget(pixelGrid_);
    menuBar_->setCornerWidget(toolStrip, Qt::TopRightCorner);
    connect(pixelGrid_, &QToolButton::toggled, this, [this](bool on) {
        flow_.pixelGridToggled(on);
        canvas_->show({0, 0, flow_.picture().width(), flow_.picture().height()});
        emit forwarded();
    });

    // Its own palette, so that the view paints without the main window: the foreground
    // colours of the main view, then the row of switches with the board's backgrounds.
    foregroundRow_ = new QWidget(this);
    auto* foreground = new QHBoxLayout(foregroundRow_);
    foreground->setContentsMargins(0, 0, 0, 0);
    foreground->setSpacing(2);
    rows->addWidget(foregroundRow_);
    foregroundLabel_ = new QLabel(this);
    foreground->addWidget(foregroundLabel_);
    foreground->addSpacing(4);
    QButtonGroup* foregroundGroup =
        addSwatches<PaletteSize>(*foreground, "foreground", LogoPalette, foregrounds_);
    foreground->addStretch();
    auto* controls = new QHBoxLayout;
    rows->addLayout(controls);
    board_ = new QCheckBox(this);
    board_->setObjectName(QStringLiteral("boardDrawing"));
    controls->addWidget(board_);
    controls->addSpacing(12);
    cellLook_ = new QWidget(this);
    auto* cellLook = new QHBoxLayout(cellLook_);
    cellLook->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(cellLook_);
    backgroundLabel_ = new QLabel(this);
    cellLook->addWidget(backgroundLabel_);
    QButtonGroup* group = addSwatches<VgaBackgroundCount>(
        *cellLook, "background", std::span(VgaColours).first<VgaBackgroundCount>(), backgrounds_);
    cellLook->addSpacing(12);
    blink_ = new QCheckBox(this);
    blink_->setObjectName(QStringLiteral("blink"));
    cellLook->addWidget(blink_);
    controls->addStretch();

    canvas_ = new LargeViewCanvas(flow_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("largeViewScroll"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(canvas_);
    auto* body = new QHBoxLayout;
    body->addWidget(scroll_, 1);
    // An AWBM picture's palette beside it, in place of the logo's.
    awbmPalette_ = new AwbmPaletteEditor(flow_, this);
    awbmPalette_->hide();
    body->addWidget(awbmPalette_);
    layout->addLayout(body, 1);
    connect(awbmPalette_, &AwbmPaletteEditor::forwarded, this, &LargeViewWindow::forwarded);

    connect(board_, &QCheckBox::toggled, this, [this](bool on) {
        flow_.boardDrawingToggled(on);
        // The window follows the other picture (in sync()), and the logo comes into sight on
        // the screen.
        emit forwarded();
        if (on)
            bringLogoIntoSight();
    });
    connect(foregroundGroup, &QButtonGroup::idClicked, this, [this](int index) {
        flow_.foregroundSelected(index);
        emit forwarded();
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int index) {
        flow_.backgroundSelected(index);
        emit forwarded();
    });
    connect(blink_, &QCheckBox::toggled, this, [this](bool on) {
        flow_.blinkToggled(on);
        emit forwarded();
    });
    connect(canvas_, &LargeViewCanvas::forwarded, this, &LargeViewWindow::forwarded);
    connect(canvas_, &LargeViewCanvas::zoomWheeled, this,
            [this](int steps, QPointF at) { zoomBy(steps, at); });

    auto* zoomIn = new QAction(this);
    zoomIn->setObjectName(QStringLiteral("zoomIn"));
    // Ctrl+= as well: on many keyboards + is a shifted =.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn, &QAction::triggered, this, [this] { zoomBy(1, std::nullopt); });
    addAction(zoomIn);
    auto* zoomOut = new QAction(this);
    zoomOut->setObjectName(QStringLiteral("zoomOut"));
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(zoomOut, &QAction::triggered, this, [this] { zoomBy(-1, std::nullopt); });
    addAction(zoomOut);
    // Escape leaves it, and F3, which opened it, closes it again.
    auto* leave = new QAction(this);
    leave->setObjectName(QStringLiteral("closeLargeView"));
    leave->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F3)});
    connect(leave, &QAction::triggered, this, &QWidget::close);
    addAction(leave);

    blinkTimer_.setInterval(BlinkPhaseMilliseconds);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        flow_.blinkTimerFired();
        canvas_->show(flow_.refresh());
    });

    sync();
    placeOnScreen();
}

void LargeViewWindow::placeOnScreen() {
    const QMargins frame = frameMargins(*this);
    if (const auto place = flow_.storedPlace()) {
        // Where it was and as large as it was, as far as the screen it was on holds it; a
        // place on no screen any more (a screen unplugged) comes back on the main window's.
        const QRect stored(place->x, place->y, place->width, place->height);
        QScreen* on = QGuiApplication::screenAt(stored.center());
        if (on == nullptr)
            on = windowScreen(*this);
        if (on == nullptr)
            return;
        const QRect area = on->availableGeometry();
        const QSize size =
            stored.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
        resize(size);
        move(keptInside(QRect(stored.topLeft(), size.grownBy(frame)), area).topLeft());
        return;
    }
    const QWidget* main = parentWidget();
    const QScreen* on = windowScreen(*this);
    if (main == nullptr || on == nullptr)
        return;
    move(placeBeside(main->window()->frameGeometry(), size().grownBy(frame),
                     on->availableGeometry()));
}

QSize LargeViewWindow::roomForPicture() const {
    const QScreen* on = windowScreen(*this);
    if (on == nullptr)
        return {};
    return on->availableGeometry().size().shrunkBy(frameMargins(*this)) - aroundPicture();
}

template <std::size_t Count>
QButtonGroup* LargeViewWindow::addSwatches(QBoxLayout& row, const char* name,
                                           std::span<const Rgb, Count> colours,
                                           std::array<SwatchButton*, Count>& swatches) {
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < Count; ++i) {
        auto* swatch = new SwatchButton(SwatchButton::Look::Raised, this);
        swatch->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        swatch->setCheckable(true);
        swatch->setColour(colours[i]);
        swatch->setFixedSize(20, 20);
        group->addButton(swatch, static_cast<int>(i));
        row.addWidget(swatch);
        swatches[i] = swatch;
    }
    return group;
}

void LargeViewWindow::applyLanguage(Language language) {
    const LargeViewTexts& texts = largeViewTexts(language);
    fileMenu_->setTitle(qtTableText(texts.fileMenu));
    save_->setText(qtTableText(texts.save));
    saveAs_->setText(qtTableText(texts.saveAs));
    boardMenu_->setTitle(qtTableText(texts.boardMenu));
    // Each entry's key is a character of its name that no other entry begins its key with.
    constexpr std::array<const char*, 3> entryNames{"Award &4.51PG", "Award &6.0", "Award 6.00&PG"};
    for (std::size_t i = 0; i < boards_.size(); ++i)
        boards_[i]->setText(QString::fromLatin1(entryNames[i]));
    boardOfImage_->setText(qtTableText(texts.boardOfImage));
    for (const Tool tool : AllTools) {
        QToolButton* button = tools_[static_cast<std::size_t>(tool)];
        // The picture shows; the name is for what reads the window out.
        button->setText(qtTableText(texts.tools[static_cast<std::size_t>(tool)].name));
        button->setAccessibleName(button->text());
        button->setToolTip(qtText(logowerk::toolTip(language, tool)));
    }
    pixelGrid_->setText(qtTableText(texts.pixelGrid));
    pixelGrid_->setAccessibleName(pixelGrid_->text());
    pixelGrid_->setToolTip(qtTableText(texts.pixelGrid) + QStringLiteral(": ") +
                           qtTableText(texts.pixelGridTip));
    board_->setText(qtTableText(texts.boardSwitch));
    board_->setToolTip(qtTableText(texts.boardTip));
    foregroundLabel_->setText(qtTableText(texts.foreground));
    for (SwatchButton* swatch : foregrounds_)
        swatch->setToolTip(qtTableText(texts.foregroundTip));
    backgroundLabel_->setText(qtTableText(texts.background));
    for (SwatchButton* swatch : backgrounds_)
        swatch->setToolTip(qtTableText(texts.backgroundTip));
    blink_->setText(qtTableText(texts.blink));
    blink_->setToolTip(qtTableText(texts.blinkTip));
    shownLanguage_ = language;
}

void LargeViewWindow::sync() {
    const Language language = workflow_.controls().language;
    if (shownLanguage_ != language)
        applyLanguage(language);
    const QSignalBlocker boardBlocker(board_);
    board_->setChecked(flow_.drawing() == LargeViewDrawing::Board);
    // The swatches show the colours the view paints with: the board's while it is drawn as the
    // board shows it, the logo's palette otherwise.
    const auto& colours = flow_.drawing() == LargeViewDrawing::Board ? VgaColours : LogoPalette;
    for (std::size_t i = 0; i < foregrounds_.size(); ++i)
        foregrounds_[i]->setColour(colours[i]);
    for (std::size_t i = 0; i < backgrounds_.size(); ++i)
        backgrounds_[i]->setColour(colours[i]);
    foregrounds_[static_cast<std::size_t>(flow_.brush().foreground)]->setChecked(true);
    backgrounds_[static_cast<std::size_t>(flow_.brush().background)]->setChecked(true);
    const QSignalBlocker blinkBlocker(blink_);
    blink_->setChecked(flow_.brush().blink);
    for (const Tool tool : AllTools) {
        QToolButton* button = tools_[static_cast<std::size_t>(tool)];
        button->setEnabled(flow_.toolAvailable(tool));
        button->setChecked(tool == flow_.tool());
    }
    for (std::size_t i = 0; i < boards_.size(); ++i) {
        boards_[i]->setChecked(AllGenerations[i] == flow_.boardGeneration());
        boards_[i]->setEnabled(flow_.boardChoosable());
    }
    boardOfImage_->setVisible(!flow_.boardChoosable());
    const QSignalBlocker gridBlocker(pixelGrid_);
    pixelGrid_->setChecked(flow_.pixelGrid());
    canvas_->setCursor(flow_.tool() == Tool::CellColour ? Qt::ArrowCursor : Qt::CrossCursor);
    save_->setEnabled(workflow_.canSaveDocument());
    saveAs_->setEnabled(workflow_.canSaveAs());

    // A picture brings its own palette in place of the logo's.
    const bool awbm = flow_.showsAwbm();
    const bool otherKind = shownAwbm_ != awbm;
    if (otherKind) {
        shownAwbm_ = awbm;
        foregroundRow_->setVisible(!awbm);
        cellLook_->setVisible(!awbm);
        awbmPalette_->setVisible(awbm);
    }
    if (awbm)
        awbmPalette_->sync(language);

    const Rect changed = flow_.refresh();
    if (flow_.picture().size() != shownPicture_ || otherKind) {
        // Another picture: the window follows it. The first one, and one of the other kind
        // (the board's screen or a large AWBM picture for the logo, or back), takes the zoom
        // chosen where it fits the screen; another height or grid keeps the zoom.
        shownPicture_ = flow_.picture().size();
        if (fittedRange_ != flow_.zoomRange()) {
            fittedRange_ = flow_.zoomRange();
            const QScreen* on = windowScreen(*this);
            const QSize room = roomForPicture();
            flow_.fitZoom({room.width(), room.height()}, on ? on->devicePixelRatio() : 1.0);
        }
        canvas_->show({});
        fitToPicture();
    } else {
        canvas_->show(changed);
    }
    shownZoom_ = flow_.zoom().factor();
    setWindowTitle(QStringLiteral("%1 \u2013 %2x")
                       .arg(qtTableText(largeViewTexts(language).title))
                       .arg(shownZoom_));
    if (flow_.blinkTimerWanted() && !blinkTimer_.isActive())
        blinkTimer_.start();
    else if (!flow_.blinkTimerWanted())
        blinkTimer_.stop();
}

void LargeViewWindow::zoomBy(int steps, std::optional<QPointF> at) {
    const QPointF anchor =
        at.value_or(canvas_->mapFrom(scroll_->viewport(), scroll_->viewport()->rect().center()));
    const QPointF picturePoint = canvas_->toPicture(anchor);
    const QPointF inViewport = canvas_->mapTo(scroll_->viewport(), anchor);
    for (; steps > 0; --steps)
        flow_.zoomIn();
    for (; steps < 0; ++steps)
        flow_.zoomOut();
    if (flow_.zoom().factor() == shownZoom_)
        return;
    sync();
    fitToPicture();
    // The picture point under the pointer (or at the centre) stays where it was.
    const QPointF moved = canvas_->fromPicture(picturePoint);
    scroll_->horizontalScrollBar()->setValue(static_cast<int>(moved.x() - inViewport.x()));
    scroll_->verticalScrollBar()->setValue(static_cast<int>(moved.y() - inViewport.y()));
}

QSize LargeViewWindow::aroundPicture() const {
    // Worked out from the layout's parts, which also holds before the window is first shown.
    const int frame = 2 * scroll_->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    const int beside =
        awbmPalette_->isVisibleTo(this) ? awbmPalette_->width() + layout()->spacing() : 0;
    return {frame + margins.left() + margins.right() + beside,
            frame + margins.top() + margins.bottom() + menuBar_->sizeHint().height() +
                controls_->sizeHint().height() + layout()->spacing()};
}

QSize LargeViewWindow::wantedSize(QSize picture) const {
    QSize wanted = picture + aroundPicture();
    if (awbmPalette_->isVisibleTo(this)) {
        // As tall as the palette beside it, where the picture is less tall.
        const int frame = 2 * scroll_->frameWidth();
        wanted.rheight() +=
            std::max(0, awbmPalette_->sizeHint().height() - picture.height() - frame);
    }
    return wanted;
}

void LargeViewWindow::fitToPicture() {
    // The window follows the zoom, up to the screen it is on, and no smaller than its switches.
    QSize wanted = wantedSize(canvas_->pictureSize());
    const QScreen* on = windowScreen(*this);
    if (on == nullptr) {
        resize(wanted);
        return;
    }
    const QRect area = on->availableGeometry();
    const QMargins frame = frameMargins(*this);
    const auto held = [&](QSize size) {
        return size.boundedTo(area.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    };
    // A direction cut by the screen gets a scroll bar, which takes room from the other.
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    if (held(wanted).width() < wanted.width())
        wanted.rheight() += bar;
    if (held(wanted).height() < wanted.height())
        wanted.rwidth() += bar;
    resize(held(wanted));
    // A window grown past the screen's edge comes back onto it.
    if (isVisible())
        move(keptInside(QRect(frameGeometry().topLeft(), size().grownBy(frame)), area).topLeft());
}

void LargeViewWindow::changeEvent(QEvent* event) {
    // Moving to a screen of another ratio changes the device pixels per picture pixel.
    if (event->type() == QEvent::ScreenChangeInternal)
        canvas_->show({});
    QWidget::changeEvent(event);
}

void LargeViewWindow::bringLogoIntoSight() {
    QTimer::singleShot(0, this, [this] {
        // The middle of a tall logo's place, which lies inside an AWBM logo's place too.
        const Point logo = logoScreenOrigin(flow_.boardGeneration());
        const QPointF middle = canvas_->fromPicture(
            QPointF(logo.x + PictureWidth / 2.0, logo.y + TallGrid.pictureHeight / 2.0));
        const QSize seen = scroll_->viewport()->size();
        scroll_->horizontalScrollBar()->setValue(static_cast<int>(middle.x() - seen.width() / 2.0));
        scroll_->verticalScrollBar()->setValue(static_cast<int>(middle.y() - seen.height() / 2.0));
    });
}

void LargeViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened as the board shows it, in a window smaller than the screen it draws: the logo is in
    // sight, not the screen's empty top left.
    if (!event->spontaneous() && flow_.drawing() == LargeViewDrawing::Board)
        bringLogoIntoSight();
}

void LargeViewWindow::closeEvent(QCloseEvent* event) {
    blinkTimer_.stop();
    const QRect frame = frameGeometry();
    flow_.closed({frame.x(), frame.y(), width(), height()});
    emit closed();
    event->accept();
}

} // namespace logowerk
