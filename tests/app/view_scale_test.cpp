// The logo view at the screen's device pixel ratio: its border covers every device pixel, and
// a pointer between two device-independent pixels counts with the pixel it lies in. Built
// into app_tests (ratio 1) and app_hidpi_tests (ratio 2).

#include "app/logo_view.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <qdrawutil.h>

namespace apptest {
namespace {

constexpr int Border = LogoView::BorderWidth;

class ViewScaleTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }

    LogoView* view() const { return control<LogoView>("Picture1"); }

    // Sends the pointer through the platform's event path, as the window system does, to a
    // point of the view's drawing area given in device-independent pixels with a fraction.
    void pointerEvent(QEvent::Type type, QPointF at, Qt::MouseButtons state,
                      Qt::MouseButton button) {
        QWindow* handle = window->windowHandle();
        const QPointF local = view()->mapTo(window.get(), at + QPointF(Border, Border));
        QTest::lastMouseTimestamp += 100;
        qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), state, button, type,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }
};

TEST_F(ViewScaleTest, BorderCoversEveryDevicePixel) {
    const qreal ratio = view()->devicePixelRatioF();
    const QSize logical = view()->size();
    // The view draws every pixel itself; a colour no panel uses shows what it leaves out.
    const QColor untouched(255, 0, 255);
    QImage shown(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)),
                 QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(untouched);
    view()->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());

    // The border's look: Qt's own sunken Windows panel, drawn at one device pixel per pixel,
    // then enlarged to the ratio.
    QImage panel(logical, QImage::Format_RGB32);
    panel.fill(untouched);
    {
        QPainter painter(&panel);
        qDrawWinPanel(&painter, panel.rect(), view()->palette(), true);
    }
    const QImage expected =
        panel.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect inside = QRect(QPoint(), shown.size())
                             .adjusted(qRound(Border * ratio), qRound(Border * ratio),
                                       -qRound(Border * ratio), -qRound(Border * ratio));

    int untouchedPixels = 0;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            untouchedPixels += shown.pixelColor(x, y) == untouched;
            if (!inside.contains(x, y))
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        }
    EXPECT_EQ(untouchedPixels, 0) << "at ratio " << ratio;
    EXPECT_EQ(differing, 0) << "at ratio " << ratio;
}

struct PointerCase {
    double x, y;         // in the drawing area, device-independent pixels
    const char* readout; // the three lines the move shows
    int row, column;     // the cell a press there paints
};

// Each point lies on the right and lower half of a device-independent pixel; at ratio 2 that
// is an odd device pixel. Counting it with the next pixel would name the next cell at 8.5.
constexpr PointerCase PointerCases[] = {
    {20.5, 40.5, "Pixel  x:  18 y:  38\nKoord. x:   2 y:   2\nOffset  :  36", 2, 2},
    {8.5, 14.5, "Pixel  x:   8 y:  14\nKoord. x:   0 y:   0\nOffset  :   0", 0, 0},
    {152.5, 134.5, "Pixel  x: 136 y: 126\nKoord. x:  16 y:   8\nOffset  : 152", 8, 16},
};

TEST_F(ViewScaleTest, PointerCountsWithThePixelItLiesIn) {
    loadAndConvert(bitmapFile("boot.bmp"));
    const auto* readout = control<QLabel>("Koordinaten");
    int colour = 1;
    for (const PointerCase& c : PointerCases) {
        pointerEvent(QEvent::MouseMove, {c.x, c.y}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(readout->text().toStdString(), c.readout) << c.x << "," << c.y;

        const std::string option = "Option1_" + std::to_string(colour);
        clickButton(option.c_str());
        pointerEvent(QEvent::MouseButtonPress, {c.x, c.y}, Qt::LeftButton, Qt::LeftButton);
        pointerEvent(QEvent::MouseButtonRelease, {c.x, c.y}, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(workflow->epaImage()[static_cast<std::size_t>(2 + 17 * c.row + c.column)], colour)
            << c.x << "," << c.y;
        ++colour;
    }
}

} // namespace
} // namespace apptest
