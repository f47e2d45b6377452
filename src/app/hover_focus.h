#pragma once
// Buttons that take the keyboard focus as soon as the mouse moves over them, so that Enter or
// the space bar then acts on the button under the mouse.

#include <QObject>

class QWidget;

namespace logowerk {

class HoverFocus : public QObject {
    Q_OBJECT
  public:
    explicit HoverFocus(QObject* parent) : QObject(parent) {}

    // From now on widget takes the focus when the mouse enters or moves over it while it is
    // enabled; a disabled widget never takes it this way.
    void watch(QWidget& widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace logowerk
