// The homepage link: the band in which the pointer is a hand and a click opens the address,
// caught by a URL handler instead of a browser.

#include "app/shell/hand_cursor.h"
#include "app/shell/link_label.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using logowerk::LinkLabel;

const QString Address = QStringLiteral("https://logowerk.example/home");

} // namespace

// Receives what QDesktopServices would have handed to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

class LinkLabelTest : public ::testing::Test {
  protected:
    LinkLabelTest() : label_(new LinkLabel(Address, &main_)) {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher_, "open");
        main_.resize(400, 100);
        main_.show();
    }
    ~LinkLabelTest() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void send(QEvent::Type type, int y) {
        const QPointF local(label_->width() / 2.0, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                       : Qt::NoButton;
        QMouseEvent event(type, local, label_->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(label_, &event);
    }
    // The pointer moves to y, then the user clicks there.
    void moveAndClick(int y) {
        send(QEvent::MouseMove, y);
        send(QEvent::MouseButtonPress, y);
        send(QEvent::MouseButtonRelease, y);
    }

    UrlCatcher catcher_;
    QWidget main_;
    LinkLabel* label_;
};

TEST_F(LinkLabelTest, ShowsTheAddressInBlueSizedToItsTextWithoutTooltip) {
    EXPECT_EQ(label_->text(), Address);
    EXPECT_TRUE(label_->toolTip().isEmpty());
    EXPECT_EQ(label_->palette().color(QPalette::WindowText), QColor(Qt::blue));
    const QFontMetricsF metrics(label_->font());
    EXPECT_EQ(label_->height(), static_cast<int>(std::ceil(metrics.height())));
    EXPECT_GE(label_->width(), metrics.horizontalAdvance(Address));
    EXPECT_FALSE(label_->linkHover());
}

TEST_F(LinkLabelTest, OnlyTheTextBandOpensTheAddressAndShowsTheHand) {
    const int textHeight = static_cast<int>(std::ceil(QFontMetricsF(label_->font()).height()));
    struct Case {
        int extra;     // label height above the text height (rounded up)
        int y;         // measured from the label's top; negative counts from its bottom
        bool inBand;
    };
    // m = (h - t) / 2 lies in [0, 0.5) for extra 0 and in [5, 5.5) for extra 10.
    constexpr Case cases[] = {
        {0, 0, false}, {0, 1, true},    {0, -1, true},
        {10, 5, false}, {10, 6, true},  {10, -6, true}, {10, -5, false},
    };
    for (const Case& c : cases) {
        label_->resize(label_->width(), textHeight + c.extra);
        const int y = c.y >= 0 ? c.y : label_->height() + c.y;
        SCOPED_TRACE(testing::Message() << "height " << label_->height() << ", y " << y);
        catcher_.opened.clear();
        moveAndClick(y);
        EXPECT_EQ(label_->linkHover(), c.inBand);
        if (c.inBand) {
            ASSERT_EQ(catcher_.opened.size(), 1);
            EXPECT_EQ(catcher_.opened.front(), QUrl(Address));
            EXPECT_EQ(label_->cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(label_->cursor().hotSpot(), QPoint(5, 0));
        } else {
            EXPECT_TRUE(catcher_.opened.isEmpty());
            EXPECT_EQ(label_->cursor().shape(), Qt::ArrowCursor);
        }
    }
}

TEST(HandCursor, IsA32By32TwoColourHandWithItsHotSpotOnTheFingertip) {
    const QCursor hand = logowerk::handCursor();
    const QImage bits = hand.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = hand.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bits.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    const QPoint tip = hand.hotSpot();
    EXPECT_EQ(tip, QPoint(logowerk::HandHotSpotX, logowerk::HandHotSpotY));
    // In a cursor bitmap a set (black, color1) bit is drawn black where the mask is set.
    const auto set = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(set(mask, tip.x(), tip.y()));
    EXPECT_TRUE(set(bits, tip.x(), tip.y()));
    // The top row holds the fingertip and nothing else.
    for (int x = 0; x < 32; ++x) {
        if (set(mask, x, 0)) {
            EXPECT_LE(std::abs(x - tip.x()), 1) << x;
        }
    }
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            white += set(mask, x, y) && !set(bits, x, y);
    EXPECT_GT(white, 50); // a filled white hand inside a black outline
}

} // namespace

#include "link_label_test.moc"
