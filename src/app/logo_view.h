#pragma once
// The logo view Picture1: the workflow's picture at one logo pixel per device-independent
// pixel inside a sunken 2-pixel border. It forwards mouse and key events to the workflow and
// repaints only what the workflow reports as changed.

#include "app/sunken_border.h"

#include <QWidget>

namespace logowerk {

class MainWorkflow;

class LogoView : public QWidget {
    Q_OBJECT
  public:
    // Width of the sunken border on every side; the drawing area starts inside it.
    static constexpr int BorderWidth = SunkenBorderWidth;

    LogoView(MainWorkflow& workflow, QWidget* parent);

    // Takes the outer size from the workflow's controls and schedules a repaint of the part
    // of the picture that changed since the last call.
    void sync();

    QSize sizeHint() const override { return size(); }

  signals:
    // A mouse or key event was handed to the workflow; the window shows its new state.
    void forwarded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The view shows no focus, so taking or losing it repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

  private:
    // Where the pointer of event is, in pixels of the drawing area, with its fraction.
    QPointF drawingAreaPosition(const QMouseEvent& event) const;

    MainWorkflow& workflow_;
};

} // namespace logowerk
