#pragma once
// A graphical option button with a picture, like the language buttons: raised while it is not
// chosen, pressed in and latched while it is, with the light dither of a button that stays
// down and its picture shifted by a pixel, so the chosen one stands out at a glance.

#include <QToolButton>

namespace logowerk {

class PictureOptionButton : public QToolButton {
    Q_OBJECT
  public:
    // A checkable button; its picture is its icon at iconSize().
    explicit PictureOptionButton(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace logowerk
