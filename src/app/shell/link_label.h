#pragma once
// The homepage link lblHyperlink: the address in blue, sized to its text. Over the text band
// the pointer is a hand, and a click there opens the address in the desktop's browser.

#include <QLabel>

namespace logowerk {

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& address, QWidget* parent);

    // True while the pointer was last seen over the text band; false at first.
    bool linkHover() const { return linkHover_; }

    // Exactly as high as the text in the label's font, rounded up to whole pixels, and as
    // wide as the text, so that the band leaves out the topmost row only.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The band test on every move: with t the text height in the label's font and h the
    // label's height, m = (h - t) / 2 unrounded, and the band is m < y < h - m.
    void hoverTest(qreal y);

    QString address_;
    QCursor hand_;
    bool linkHover_ = false;
};

} // namespace logowerk
