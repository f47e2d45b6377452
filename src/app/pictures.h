#pragma once
// The pictures the program draws itself: the window icon, the title banner and the two
// language buttons. Each is painted with QPainter into any rectangle, so it stays sharp at
// every size and device pixel ratio; nothing is loaded from image files.

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <array>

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
// Where the program carries them: the images of WindowPictures at each of PrerenderedRatios,
// in that order, as premultiplied 32-bit ARGB words without gaps.
inline constexpr char PrerenderedResource[] = ":/logowerk/pictures.argb32";

// The size in device-independent pixels of picture.
QSize pictureSize(Picture picture);
// picture at devicePixelRatio: copied from the ones the build drew, when the program carries
// them at that ratio; painted now otherwise.
QPixmap windowPicture(Picture picture, qreal devicePixelRatio);

// The sizes in pixels the application icon is drawn at, for the window and the desktop.
inline constexpr std::array AppIconSizes{16, 24, 32, 48, 64, 128, 256};
// The window icon at each of AppIconSizes.
QIcon appIcon();

} // namespace logowerk
