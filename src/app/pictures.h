#pragma once
// The pictures the program draws itself: the window icon, the title banner and the two
// language buttons. Each is painted with QPainter into any rectangle, so it stays sharp at
// every size and device pixel ratio; nothing is loaded from image files.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <array>
#include <vector>

class QPainter;

namespace logowerk {

// The application icon (also drawn at build time into the installed hicolor icons).
void paintAppIcon(QPainter& painter, const QRectF& rect);
// The title banner Picture2 (284 x 100 at 96 dpi): the program's name.
void paintTitleBanner(QPainter& painter, const QRectF& rect);
// The picture of the Deutsch button: an outline map of Germany in black, red and gold.
void paintGermanyMap(QPainter& painter, const QRectF& rect);
// The picture of the American button: an outline map of the United States in stars and stripes.
void paintUnitedStatesMap(QPainter& painter, const QRectF& rect);

using PaintFunction = void (*)(QPainter&, const QRectF&);
// A transparent pixmap of logicalSize drawn by paint at devicePixelRatio (its
// devicePixelRatio set accordingly).
QPixmap paintedPixmap(PaintFunction paint, QSize logicalSize, qreal devicePixelRatio);
// The pictures the main window shows, each with its size in device-independent pixels.
enum class Picture { TitleBanner, GermanyMap, UnitedStatesMap };
struct PictureInfo {
    Picture picture;
    PaintFunction paint;
    QSize size;
};
inline constexpr std::array<PictureInfo, 3> WindowPictures{{
    {Picture::TitleBanner, &paintTitleBanner, {284, 100}},
    {Picture::GermanyMap, &paintGermanyMap, {22, 22}},
    {Picture::UnitedStatesMap, &paintUnitedStatesMap, {22, 22}},
}};
// The device pixel ratios the build draws every window picture at, ahead of any start.
inline constexpr std::array PrerenderedRatios{1, 2};
// Where the program carries the pictures the build drew (see prerenderedFrames).
inline constexpr char PrerenderedResource[] = ":/logowerk/pictures.argb32";

// The size in device-independent pixels of picture.
QSize pictureSize(Picture picture);
// picture at devicePixelRatio: copied from the ones the build drew, when the program carries
// them at that ratio; painted now otherwise.
QPixmap windowPicture(Picture picture, qreal devicePixelRatio);

// The sizes in pixels the application icon is drawn at, for the window and the desktop.
inline constexpr std::array AppIconSizes{16, 24, 32, 48, 64, 128, 256};
// The window icon at each of AppIconSizes, copied from the ones the build drew where the
// program carries them.
QIcon appIcon();

// One picture the build draws ahead of any start: paint's picture at size (in
// device-independent pixels) and ratio.
struct PrerenderedFrame {
    PaintFunction paint;
    QSize size;
    int ratio;
};
// Every picture the build draws, in the order the program carries their pixels (premultiplied
// 32-bit ARGB words, no gaps): the window pictures at each of PrerenderedRatios, then the
// application icon at each of AppIconSizes.
std::vector<PrerenderedFrame> prerenderedFrames();
// The image the build drew of frame, or a null image where the program carries none.
QImage prerenderedImage(const PrerenderedFrame& frame);

} // namespace logowerk
