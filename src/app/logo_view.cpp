#include "app/logo_view.h"

#include "app/pointer_position.h"
#include "workflow/main_workflow.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace logowerk {

LogoView::LogoView(MainWorkflow& workflow, QWidget* parent) : QWidget(parent), workflow_(workflow) {
    // The view takes the focus only when clicked: its one key command must not be reached by
    // hovering or tabbing past it.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    sync();
}

void LogoView::sync() {
    const Size outer = workflow_.controls().viewOuterTwips;
    const QSize wanted(outer.width / 15, outer.height / 15);
    if (size() != wanted) {
        setFixedSize(wanted);
        workflow_.takeDirtyRect();
        update();
        return;
    }
    const DirtyRect dirty = workflow_.takeDirtyRect();
    if (!dirty.empty())
        update(dirty.x + BorderWidth, dirty.y + BorderWidth, dirty.width, dirty.height);
}

void LogoView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    const QRect area = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    painter.fillRect(area, face);

    const PixelBuffer& view = workflow_.view();
    if (view.width() > 0 && view.height() > 0) {
        // The buffer's pixels are 0xFFRRGGBB words, the memory layout of Format_RGB32.
        const QImage picture(reinterpret_cast<const uchar*>(view.data()), view.width(),
                             view.height(), view.width() * 4, QImage::Format_RGB32);
        painter.setClipRect(area.intersected(event->rect()));
        painter.drawImage(area.topLeft(), picture);
        painter.setClipping(false);
    }
    drawSunkenBorder(painter, rect(), palette());
}

void LogoView::mousePressEvent(QMouseEvent* event) {
    // Left, right and middle paint alike; other buttons (back, forward) do nothing.
    if (!(event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        event->ignore();
        return;
    }
    const QPointF at = drawingAreaPosition(*event);
    workflow_.mousePressed(at.x(), at.y());
    event->accept();
    emit forwarded();
}

void LogoView::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held the widget has the mouse grabbed, so moves arrive from outside
    // the view too, with coordinates relative to it.
    const QPointF at = drawingAreaPosition(*event);
    workflow_.mouseMoved(at.x(), at.y(), event->buttons() == Qt::LeftButton);
    event->accept();
    emit forwarded();
}

void LogoView::mouseReleaseEvent(QMouseEvent* event) {
    // The stroke ends when no button is held any more: press to release is one undo step.
    if (event->buttons() == Qt::NoButton) {
        workflow_.mouseReleased();
        emit forwarded();
    }
    event->accept();
}

QPointF LogoView::drawingAreaPosition(const QMouseEvent& event) const {
    // Unrounded, so that at a device pixel ratio of 2 the workflow's floor finds the pixel
    // the pointer lies in.
    return exactPointerPosition(*this, event) - QPointF(BorderWidth, BorderWidth);
}

void LogoView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F5) {
        QWidget::keyPressEvent(event);
        return;
    }
    workflow_.f5Pressed(event->modifiers().testFlag(Qt::AltModifier));
    event->accept();
    emit forwarded();
}

} // namespace logowerk
