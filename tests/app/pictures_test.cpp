/*
 * Paints the application's icon, banner and maps at several device pixel ratios and judges them by
 * their pixels. Small helpers turn a pixmap into an image of known format, find the box around
 * everything drawn and count pixels near a colour; the tests then check size, position and colours
 * with tolerances, so a redrawn picture may still pass. The last test is the strict one: it
 * compares the pictures carried as a resource with freshly painted ones for equality. Pixmaps need
 * a running QApplication, so nothing here works before that exists.
 */
#include "app/pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QResource>
#include <gtest/gtest.h>
#include <string>

namespace logowerk {
namespace {

// The test program makes the one QApplication before the first test (app_test_environment).

QImage imageOf(const QPixmap& pixmap) {
    // A pixmap's own format depends on the platform. With one fixed format the alpha can be read
    // the same way everywhere, and two images can be compared with ==.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The bounding box of every pixel that is not fully transparent.
QRect inkBounds(const QImage& image) {
    // Starts as a null rectangle, which a union ignores, and stays null for an empty image;
    // callers check for that. Ink at (3, 4) and (7, 9) gives 5 x 6 pixels. As usual with QRect,
    // right() and bottom() are the last pixels inside, not one past them.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Only fully opaque pixels count, which leaves out the half-transparent ones along an outline. The
// tolerance holds for each channel alone: for the red 0xDD = 221 it accepts 197 to 245.
bool near(QRgb pixel, QColor colour, int tolerance = 24) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// How many pixels of the rows [top, bottom) lie close to colour.
int countColour(const QImage& image, int top, int bottom, QColor colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

// The measure for the colour counts: how much of the same rows is drawn at all, whatever the
// colour. An empty range of rows gives 0.
int countOpaque(const QImage& image, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

void expectCornersTransparent(const QImage& image) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(right, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, bottom)), 0);
    EXPECT_EQ(qAlpha(image.pixel(right, bottom)), 0);
}

// Fills the left half of whatever rectangle it is given.
void paintLeftHalf(QPainter& painter, const QRectF& rect) {
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width() / 2, rect.height()), Qt::red);
}

TEST(Pictures, PaintedPixmapHasDeviceSizeRatioAndLogicalCoordinates) {
    struct Case {
        QSize logical;
        qreal ratio;
        QSize device;
    };
    // The ratio of 1.5 is there to catch code that rounds ratios to whole numbers: 30 x 20 must
    // become 45 x 30.
    const Case cases[] = {
        {{29, 29}, 1.0, {29, 29}},
        {{29, 29}, 2.0, {58, 58}},
        {{284, 100}, 2.0, {568, 200}},
        {{30, 20}, 1.5, {45, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.logical.width()) + "x" + std::to_string(c.logical.height()) +
                     " @" + std::to_string(c.ratio));
        const QPixmap pixmap = paintedPixmap(&paintLeftHalf, c.logical, c.ratio);
        EXPECT_EQ(pixmap.size(), c.device);
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
        EXPECT_TRUE(pixmap.hasAlphaChannel());
        // The painting is in logical units: the left half of the device pixels is filled and
        // the right half stays transparent.
        const QImage image = imageOf(pixmap);
        const int middleRow = c.device.height() / 2;
        EXPECT_TRUE(near(image.pixel(0, middleRow), Qt::red));
        // The checks keep one pixel away from the middle, which may be half covered. For a width
        // of 29 the edge is at 14.5, so pixel 13 must be red and pixel 15 transparent, while 14 is
        // not looked at.
        EXPECT_TRUE(near(image.pixel(c.device.width() / 2 - 1, middleRow), Qt::red));
        EXPECT_EQ(qAlpha(image.pixel(c.device.width() / 2 + 1, middleRow)), 0);
        EXPECT_EQ(qAlpha(image.pixel(c.device.width() - 1, middleRow)), 0);
    }
}

TEST(Pictures, EveryPictureStaysInsideItsRectangleAndFillsIt) {
    struct Case {
        const char* name;
        PaintFunction paint;
        QRectF rect;
    };
    // None of the rectangles starts at the origin, so a paint function that ignores the top left
    // corner is caught. The wide and the tall one force the maps to fit by height or by width.
    const Case cases[] = {
        {"icon", &paintAppIcon, QRectF(20, 30, 64, 64)},
        {"banner", &paintTitleBanner, QRectF(20, 30, 284, 100)},
        {"Germany", &paintGermanyMap, QRectF(20, 30, 29, 29)},
        {"United States", &paintUnitedStatesMap, QRectF(20, 30, 29, 29)},
        {"Germany, wide", &paintGermanyMap, QRectF(10, 10, 120, 40)},
        {"United States, tall", &paintUnitedStatesMap, QRectF(10, 10, 40, 120)},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " @" + std::to_string(ratio));
            // Leaves 30 units free to the right and below, so that ink outside the rectangle lands
            // in the image and is seen, instead of being cut off. The icon's image is 84 + 30 =
            // 114 wide and 94 + 30 = 124 high.
            const QSize logical(static_cast<int>(c.rect.right()) + 30,
                                static_cast<int>(c.rect.bottom()) + 30);
            QImage image(logical * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                // The painter lives in a block of its own, because it has to finish before the
                // image it paints on is read or changed.
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                c.paint(painter, c.rect);
            }
            image.setDevicePixelRatio(1.0);
            const QRect ink = inkBounds(image);
            // The ink is measured in device pixels, so the logical rectangle is scaled to match:
            // at ratio 2 the icon's becomes 128 x 128 at (40, 60).
            const QRectF deviceRect(c.rect.topLeft() * ratio, c.rect.size() * ratio);
            ASSERT_FALSE(ink.isNull());
            EXPECT_TRUE(deviceRect.contains(QRectF(ink)));
            // Fitted with its proportions kept: it fills the rectangle in at least one
            // direction.
            EXPECT_TRUE(ink.width() >= 0.85 * deviceRect.width() ||
                        ink.height() >= 0.85 * deviceRect.height());
        }
    }
}

TEST(Pictures, GermanyHasBlackRedAndGoldBandsFromTopToBottom) {
    const QColor black(0, 0, 0);
    const QColor red(0xDD, 0x00, 0x00);
    const QColor gold(0xFF, 0xCE, 0x00);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = imageOf(paintedPixmap(&paintGermanyMap, QSize(29, 29), ratio));
        expectCornersTransparent(image);
        const QRect ink = inkBounds(image);
        ASSERT_GT(ink.height(), 0);
        // The outer quarters and the middle fifth of the map keep clear of the band edges.
        const int top = ink.top();
        // With h = 20 the rows looked at are 0 to 4, 8 to 11 and 15 to 19 from the top of the ink.
        // Three equal bands would change at about 6.7 and 13.3, so mixed pixels at the edges do
        // not disturb the counts.
        const int h = ink.height();
        const int topEnd = top + h / 4;
        const int middleBegin = top + h * 2 / 5;
        const int middleEnd = top + h * 3 / 5;
        const int bottomBegin = top + h * 3 / 4;
        // bottom() is the last row with ink, while the count functions stop before their end row,
        // hence the 1.
        const int bottomEnd = ink.bottom() + 1;

        // The share is taken of the opaque pixels in the same rows, so it does not depend on the
        // ratio or on how wide the map is there. The other two colours must be missing altogether,
        // which fixes the order of the bands.
        EXPECT_GT(countColour(image, top, topEnd, black), countOpaque(image, top, topEnd) / 3);
        EXPECT_EQ(countColour(image, top, topEnd, red), 0);
        EXPECT_EQ(countColour(image, top, topEnd, gold), 0);

        EXPECT_GT(countColour(image, middleBegin, middleEnd, red),
                  countOpaque(image, middleBegin, middleEnd) / 2);
        EXPECT_EQ(countColour(image, middleBegin, middleEnd, gold), 0);

        EXPECT_GT(countColour(image, bottomBegin, bottomEnd, gold),
                  countOpaque(image, bottomBegin, bottomEnd) / 3);
        EXPECT_EQ(countColour(image, bottomBegin, bottomEnd, red), 0);
    }
}

TEST(Pictures, UnitedStatesHaveStripesAndABlueCantonUpperLeft) {
    const QColor white(0xFF, 0xFF, 0xFF);
    for (const qreal ratio : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = imageOf(paintedPixmap(&paintUnitedStatesMap, QSize(29, 29), ratio));
        expectCornersTransparent(image);
        const QRect ink = inkBounds(image);
        ASSERT_GT(ink.height(), 0);
        // The map is much wider than tall; the pixmap's top and bottom rows are empty.
        EXPECT_GT(ink.width(), ink.height() * 4 / 3);
        EXPECT_EQ(countOpaque(image, 0, ink.top()), 0);

        int blue = 0;
        long blueX = 0;
        long blueY = 0;
        int red = 0;
        int whiteLowerHalf = 0;
        int redLowerHalf = 0;
        int redUpperRight = 0;
        // Both halves are compared strictly, so the middle row itself belongs to neither.
        const int middleRow = ink.center().y();
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Colour classes, loose enough for antialiased stripe edges.
                const bool isBlue = qAlpha(pixel) == 255 && qBlue(pixel) > qRed(pixel) + 30 &&
                                    qBlue(pixel) > qGreen(pixel) + 30;
                // Green and blue are capped so that the pink between a red and a white stripe is
                // not counted as red.
                const bool isRed = qAlpha(pixel) == 255 && qRed(pixel) > 150 &&
                                   qGreen(pixel) < 80 && qBlue(pixel) < 90;
                const bool isWhite = near(pixel, white, 20);
                if (isBlue) {
                    // The coordinates are summed to get the centre of all blue pixels, which a few
                    // stray ones hardly move.
                    ++blue;
                    blueX += x;
                    blueY += y;
                }
                red += isRed ? 1 : 0;
                redLowerHalf += (isRed && y > middleRow) ? 1 : 0;
                redUpperRight += (isRed && y < middleRow && x > ink.center().x()) ? 1 : 0;
                whiteLowerHalf += (isWhite && y > middleRow) ? 1 : 0;
            }
        }
        // ASSERT, because the means further down divide by this count.
        ASSERT_GT(blue, 0);
        EXPECT_GT(red, 0);
        EXPECT_GT(redLowerHalf, 0);
        EXPECT_GT(whiteLowerHalf, 0);
        // The canton sits in the upper left of the outline; east of it run the stripes.
        EXPECT_GT(redUpperRight, 0);
        EXPECT_LT(blueX / blue, ink.center().x());
        EXPECT_LT(blueY / blue, middleRow);
        // Below the canton's corner, south of California, lies the Pacific.
        EXPECT_EQ(qAlpha(image.pixel(ink.left() + 1, ink.bottom() - 1)), 0);
    }
}

TEST(Pictures, AppIconHasEveryDesktopSizeAndReadsAtTheSmallest) {
    const QIcon icon = appIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        // Asked for at ratio 1.0, so that the pixmap has exactly size pixels on any screen; the
        // size check then shows that nothing smaller was handed out.
        const QImage image = imageOf(icon.pixmap(QSize(size, size), 1.0));
        ASSERT_EQ(image.size(), QSize(size, size));
        // Rounded corners, a mostly covered square, and colour beyond the screen's dark blue.
        expectCornersTransparent(image);
        int covered = 0;
        int bright = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor colour = QColor::fromRgba(image.pixel(x, y));
                covered += colour.alpha() >= 128 ? 1 : 0;
                // Strong and light colours only: the value above 200 leaves out dark blue, the
                // saturation above 100 leaves out white and grey.
                bright +=
                    (colour.alpha() == 255 && colour.hsvSaturation() > 100 && colour.value() > 200)
                        ? 1
                        : 0;
            }
        }
        // At 16 x 16 this asks for more than 170 of the 256 pixels covered and more than 25 bright
        // ones, so the smallest icon must still show its colours.
        EXPECT_GT(covered, size * size * 2 / 3);
        EXPECT_GT(bright, size * size / 10);
    }
}

TEST(Pictures, TitleBannerSpreadsTheNameAcrossAndLeavesItsEdgesClear) {
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = imageOf(paintedPixmap(&paintTitleBanner, QSize(284, 100), ratio));
        expectCornersTransparent(image);
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // At ratio 1 the ink must be wider than 227 of 284 pixels and higher than 60 of 100, yet
        // leave at least the outermost row and column free on every side.
        EXPECT_GT(ink.width(), image.width() * 4 / 5);
        EXPECT_GT(ink.height(), image.height() * 3 / 5);
        EXPECT_GT(ink.left(), 0);
        EXPECT_GT(ink.top(), 0);
        EXPECT_LT(ink.right(), image.width() - 1);
        EXPECT_LT(ink.bottom(), image.height() - 1);
    }
}

TEST(Pictures, ThePicturesDrawnAtBuildTimeAreTheOnesThatWouldBePainted) {
    // The test program carries them as the window program does; without them every picture
    // would be painted and this test would compare the painting with itself.
    ASSERT_TRUE(QResource(QString::fromLatin1(PrerenderedResource)).isValid());
    // Each frame names its paint function, size and ratio, so it can be painted again here. The
    // comparison has no tolerance: after a change to a paint function, the carried pictures have
    // to be drawn anew as well.
    for (const PrerenderedFrame& frame : prerenderedFrames()) {
        SCOPED_TRACE(std::to_string(frame.size.width()) + "x" +
                     std::to_string(frame.size.height()) + " at ratio " +
                     std::to_string(frame.ratio));
        const QImage carried = prerenderedImage(frame);
        ASSERT_FALSE(carried.isNull());
        EXPECT_EQ(imageOf(QPixmap::fromImage(carried)),
                  imageOf(paintedPixmap(frame.paint, frame.size, frame.ratio)));
    }
    for (const PictureInfo& info : WindowPictures) {
        for (const int ratio : PrerenderedRatios) {
            const QPixmap shown = windowPicture(info.picture, ratio);
            // The ratio has to be set on the pixmap and not just used for its size; otherwise the
            // logical size checked next would come out too large at ratios above 1.
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_EQ(shown.deviceIndependentSize().toSize(), info.size);
        }
        // Other ratios are painted as the window starts.
        const QPixmap painted = windowPicture(info.picture, 1.5);
        EXPECT_EQ(painted.devicePixelRatio(), 1.5);
        EXPECT_EQ(imageOf(painted), imageOf(paintedPixmap(info.paint, info.size, 1.5)));
    }
}

} // namespace
} // namespace logowerk
