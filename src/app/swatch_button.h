#pragma once
// A button that shows a plain colour: raised, and sunken while it is down or checked, like a
// graphical option button of the palette; or flat, for the colour bar.

#include "editor/palette.h"

#include <QAbstractButton>
#include <QColor>

namespace logowerk {

class SwatchButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Look { Raised, Flat };

    SwatchButton(Look look, QWidget* parent);

    // The colour filling the button's face.
    void setColour(Rgb colour);
    QColor colour() const { return colour_; }

    QSize sizeHint() const override { return {16, 16}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Look look_;
    QColor colour_{Qt::black};
};

} // namespace logowerk
