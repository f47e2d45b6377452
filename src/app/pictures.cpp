#include "app/pictures.h"

#include "editor/vga_colours.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResource>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace logowerk {

namespace {

struct LonLat {
    double lon;
    double lat;
    // Fine detail, left out where the map is only a few dozen pixels wide and the detail
    // would only thicken the outline into a smudge.
    bool detail = false;
};

// Germany's border, clockwise from the Ems estuary: the North Sea coast, Schleswig-Holstein up
// to the Danish border, the Baltic coast with Rügen, the Oder and Neisse, the Czech and Austrian
// borders along the Alps, Lake Constance, the Rhine, and the western borders back to the Ems.
constexpr std::array kGermany{
    LonLat{7.20, 53.25},  LonLat{7.05, 53.65},  LonLat{8.00, 53.72},  LonLat{8.20, 53.42},
    LonLat{8.55, 53.55},  LonLat{8.70, 53.88},  LonLat{9.05, 53.88},  LonLat{8.85, 54.15},
    LonLat{8.60, 54.35},  LonLat{8.95, 54.52},  LonLat{8.60, 54.90},  LonLat{8.40, 55.05},
    LonLat{9.45, 54.83},  LonLat{10.00, 54.62}, LonLat{10.18, 54.38}, LonLat{10.80, 54.35},
    LonLat{11.15, 54.50}, LonLat{10.90, 54.00}, LonLat{11.50, 54.02}, LonLat{12.10, 54.20},
    LonLat{12.50, 54.47}, LonLat{13.10, 54.43}, LonLat{13.35, 54.68}, LonLat{13.70, 54.55},
    LonLat{13.75, 54.17}, LonLat{14.22, 53.93}, LonLat{14.42, 53.28}, LonLat{14.15, 52.88},
    LonLat{14.62, 52.58}, LonLat{14.55, 52.28}, LonLat{14.75, 52.05}, LonLat{14.60, 51.60},
    LonLat{15.03, 51.27}, LonLat{14.82, 50.87}, LonLat{14.30, 51.00}, LonLat{14.30, 50.88},
    LonLat{13.50, 50.62}, LonLat{12.90, 50.40}, LonLat{12.32, 50.20}, LonLat{12.10, 50.32},
    LonLat{12.20, 50.05}, LonLat{12.50, 49.70}, LonLat{12.90, 49.35}, LonLat{13.40, 49.05},
    LonLat{13.83, 48.77}, LonLat{13.45, 48.57}, LonLat{13.00, 48.25}, LonLat{12.75, 48.10},
    LonLat{13.00, 47.85}, LonLat{12.95, 47.50}, LonLat{12.75, 47.68}, LonLat{12.20, 47.70},
    LonLat{11.60, 47.58}, LonLat{11.00, 47.40}, LonLat{10.45, 47.55}, LonLat{10.20, 47.28},
    LonLat{9.95, 47.55},  LonLat{9.55, 47.53},  LonLat{9.00, 47.70},  LonLat{8.60, 47.65},
    LonLat{8.20, 47.60},  LonLat{7.60, 47.58},  LonLat{7.55, 48.05},  LonLat{7.80, 48.55},
    LonLat{8.20, 48.97},  LonLat{7.45, 49.17},  LonLat{6.72, 49.17},  LonLat{6.35, 49.47},
    LonLat{6.50, 49.80},  LonLat{6.12, 50.15},  LonLat{6.40, 50.32},  LonLat{6.02, 50.75},
    LonLat{5.88, 51.05},  LonLat{6.20, 51.40},  LonLat{5.95, 51.82},  LonLat{6.80, 51.97},
    LonLat{6.70, 52.25},  LonLat{7.05, 52.40},  LonLat{6.70, 52.62},  LonLat{7.05, 52.80},
};

// The contiguous United States, clockwise from Cape Flattery: the 49th parallel, the Great
// Lakes shores (Superior, the notch of Lake Michigan, Huron, Erie, Ontario), the St. Lawrence,
// Maine, the Atlantic coast, Florida, the Gulf coast, the Rio Grande, the Mexican border and
// the Pacific coast.
constexpr std::array kUnitedStates{
    LonLat{-124.70, 48.40},      LonLat{-123.20, 48.20, true}, LonLat{-123.00, 49.00},
    LonLat{-115.00, 49.00},      LonLat{-105.00, 49.00},       LonLat{-95.15, 49.00},
    LonLat{-95.15, 49.38, true}, LonLat{-94.80, 49.30, true},  LonLat{-93.80, 48.55},
    LonLat{-91.50, 48.05},       LonLat{-89.60, 48.00},        LonLat{-92.10, 46.75},
    LonLat{-90.80, 46.90},       LonLat{-89.00, 46.80},        LonLat{-88.00, 47.45, true},
    LonLat{-87.40, 46.50},       LonLat{-86.00, 46.65},        LonLat{-84.40, 46.50},
    LonLat{-84.70, 45.85, true}, LonLat{-85.60, 45.95, true},  LonLat{-87.60, 45.10, true},
    LonLat{-87.85, 43.00, true}, LonLat{-87.60, 41.80, true},  LonLat{-87.00, 41.65, true},
    LonLat{-86.50, 42.10, true}, LonLat{-86.25, 43.20, true},  LonLat{-86.30, 44.20, true},
    LonLat{-85.50, 45.30, true}, LonLat{-84.80, 45.75, true},  LonLat{-83.40, 45.05},
    LonLat{-83.90, 43.90, true}, LonLat{-82.60, 44.00},        LonLat{-82.40, 43.00},
    LonLat{-83.10, 42.30},       LonLat{-83.45, 41.70},        LonLat{-81.70, 41.50},
    LonLat{-80.10, 42.10},       LonLat{-78.90, 42.90},        LonLat{-79.00, 43.30},
    LonLat{-76.30, 43.50},       LonLat{-76.20, 44.20},        LonLat{-74.70, 45.00},
    LonLat{-71.50, 45.01},       LonLat{-70.00, 46.70},        LonLat{-69.20, 47.45},
    LonLat{-68.00, 47.30},       LonLat{-67.80, 45.70},        LonLat{-67.00, 44.80},
    LonLat{-68.80, 44.30},       LonLat{-70.20, 43.70},        LonLat{-70.60, 42.65},
    LonLat{-71.00, 42.30},       LonLat{-70.00, 42.05, true},  LonLat{-69.95, 41.65, true},
    LonLat{-71.00, 41.45},       LonLat{-72.00, 41.25},        LonLat{-74.00, 40.60},
    LonLat{-74.00, 40.10},       LonLat{-74.90, 38.95},        LonLat{-75.05, 38.45},
    LonLat{-75.90, 37.10},       LonLat{-76.00, 36.90},        LonLat{-75.50, 35.25},
    LonLat{-76.50, 34.70},       LonLat{-77.90, 33.90},        LonLat{-79.20, 33.20},
    LonLat{-79.90, 32.70},       LonLat{-81.00, 32.00},        LonLat{-81.40, 30.40},
    LonLat{-80.60, 28.50},       LonLat{-80.05, 26.70},        LonLat{-80.15, 25.80},
    LonLat{-80.90, 25.15},       LonLat{-81.80, 26.10},        LonLat{-82.70, 27.60},
    LonLat{-82.70, 28.90},       LonLat{-83.80, 29.90},        LonLat{-84.40, 29.90},
    LonLat{-85.40, 29.70},       LonLat{-86.50, 30.40},        LonLat{-88.10, 30.30},
    LonLat{-89.40, 30.20},       LonLat{-89.20, 29.20},        LonLat{-90.20, 29.10},
    LonLat{-91.50, 29.50},       LonLat{-93.80, 29.70},        LonLat{-94.80, 29.30},
    LonLat{-96.50, 28.30},       LonLat{-97.30, 27.50},        LonLat{-97.20, 25.95},
    LonLat{-99.50, 27.50},       LonLat{-100.90, 29.40},       LonLat{-102.50, 29.80},
    LonLat{-103.10, 29.00},      LonLat{-104.50, 29.60},       LonLat{-106.50, 31.80},
    LonLat{-108.20, 31.78},      LonLat{-108.20, 31.33},       LonLat{-111.00, 31.33},
    LonLat{-114.80, 32.50},      LonLat{-114.70, 32.72},       LonLat{-117.10, 32.53},
    LonLat{-118.40, 33.80},      LonLat{-120.60, 34.50},       LonLat{-121.90, 36.60},
    LonLat{-122.50, 37.80},      LonLat{-123.00, 38.00},       LonLat{-124.40, 40.40},
    LonLat{-124.20, 42.00},      LonLat{-124.50, 42.80},       LonLat{-124.00, 46.20},
};

constexpr double kDegree = std::numbers::pi / 180.0;

// Germany is small enough for a plain equirectangular projection, with the longitudes
// shortened to their length at the country's middle latitude. y grows northwards here.
QPolygonF projectGermany() {
    const double xScale = std::cos(51.2 * kDegree);
    QPolygonF polygon;
    for (const LonLat& point : kGermany)
        polygon << QPointF(point.lon * xScale, point.lat);
    return polygon;
}

// The United States look familiar only in an equal-area conic projection (the 49th parallel
// bends), so they get the usual Albers projection with standard parallels 29.5 and 45.5.
QPolygonF projectUnitedStates(bool withDetail) {
    const double phi1 = 29.5 * kDegree;
    const double phi2 = 45.5 * kDegree;
    const double phi0 = 37.5 * kDegree;
    const double lambda0 = -96.0 * kDegree;
    const double n = (std::sin(phi1) + std::sin(phi2)) / 2.0;
    const double c = std::cos(phi1) * std::cos(phi1) + 2.0 * n * std::sin(phi1);
    const double rho0 = std::sqrt(c - 2.0 * n * std::sin(phi0)) / n;
    QPolygonF polygon;
    for (const LonLat& point : kUnitedStates) {
        if (point.detail && !withDetail)
            continue;
        const double rho = std::sqrt(c - 2.0 * n * std::sin(point.lat * kDegree)) / n;
        const double theta = n * (point.lon * kDegree - lambda0);
        polygon << QPointF(rho * std::sin(theta), rho0 - rho * std::cos(theta));
    }
    return polygon;
}

// Fits a projected outline (y northwards) centred into rect, keeping its proportions.
QPainterPath fitOutline(const QPolygonF& projected, const QRectF& rect) {
    const QRectF bounds = projected.boundingRect();
    const double scale = std::min(rect.width() / bounds.width(), rect.height() / bounds.height());
    const QPointF offset(rect.center().x() - bounds.center().x() * scale,
                         rect.center().y() + bounds.center().y() * scale);
    QPolygonF fitted;
    for (const QPointF& point : projected)
        fitted << QPointF(offset.x() + point.x() * scale, offset.y() - point.y() * scale);
    QPainterPath path;
    path.addPolygon(fitted);
    path.closeSubpath();
    return path;
}

// The length of one logical unit in device pixels, so that band edges can fall on whole
// device pixels and stay crisp at every pixel ratio.
double deviceScale(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    return std::max(1e-6, std::hypot(transform.m22(), transform.m12()));
}

double snapToDevice(const QPainter& painter, double y) {
    const double scale = deviceScale(painter);
    const double offset = painter.deviceTransform().dy();
    return (std::round(y * scale + offset) - offset) / scale;
}

// A margin of a few percent keeps the outline's antialiased edge inside the picture.
QRectF mapArea(const QRectF& rect) {
    const double margin = std::min(rect.width(), rect.height()) * 0.04;
    return rect.adjusted(margin, margin, -margin, -margin);
}

void strokeOutline(QPainter& painter, const QPainterPath& outline, const QRectF& rect) {
    // Under one device pixel at button size, growing gently with the picture up to a pixel
    // and a half, so that a big rendering does not look drawn with a marker.
    const double width = std::clamp(rect.width() / 40.0, 0.8 / deviceScale(painter), 1.5);
    QPen pen(QColor(0x20, 0x20, 0x20, 220));
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

QPainterPath starPath(QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? radius : radius * 0.4;
        const double angle = (-90.0 + 36.0 * i) * kDegree;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QRectF snapRect(const QPainter& painter, const QRectF& rect) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    const QRectF rounded(QPointF(std::round(device.left()), std::round(device.top())),
                         QPointF(std::round(device.right()), std::round(device.bottom())));
    return toDevice.inverted().mapRect(rounded);
}

// A pencil from its point at tip to the end of its eraser at tail, width thick.
void paintPencil(QPainter& painter, QPointF tip, QPointF tail, double width) {
    const QLineF axis(tip, tail);
    const double length = axis.length();
    painter.save();
    painter.translate(tip);
    painter.rotate(-axis.angle());
    const double w = width;
    const double cone = 1.3 * w;
    const double lead = 0.45 * cone;
    const double ferrule = length - 0.9 * w;
    const double eraser = length - 0.45 * w;
    QPen edge(QColor(0x14, 0x18, 0x24));
    edge.setWidthF(w * 0.09);
    edge.setJoinStyle(Qt::RoundJoin);
    painter.setPen(edge);

    QPainterPath eraserEnd;
    eraserEnd.addRoundedRect(QRectF(eraser - 0.2 * w, -w / 2, length - eraser + 0.2 * w, w),
                             0.25 * w, 0.25 * w);
    painter.setBrush(QColor(0xF0, 0x8A, 0x9A));
    painter.drawPath(eraserEnd);
    painter.setBrush(QColor(0xC4, 0xCA, 0xD4));
    painter.drawRect(QRectF(ferrule, -w / 2, eraser - ferrule, w));
    painter.setBrush(QColor(0xF5, 0xB8, 0x2E));
    painter.drawRect(QRectF(cone, -w / 2, ferrule - cone, w));
    // The lower third of the body in a darker shade gives the hexagonal pencil its facets.
    painter.fillRect(QRectF(cone, w / 6, ferrule - cone, w / 3 - edge.widthF() / 2),
                     QColor(0xD9, 0x95, 0x12));
    QPolygonF wood;
    wood << QPointF(cone, -w / 2) << QPointF(0, 0) << QPointF(cone, w / 2);
    painter.setBrush(QColor(0xF1, 0xD3, 0xA0));
    painter.drawPolygon(wood);
    QPolygonF graphite;
    const double leadHalf = (w / 2) * lead / cone;
    graphite << QPointF(lead, -leadHalf) << QPointF(0, 0) << QPointF(lead, leadHalf);
    painter.setBrush(QColor(0x30, 0x34, 0x40));
    painter.drawPolygon(graphite);
    painter.restore();
}

// Colour i of the PC text mode, the palette every boot logo cell is drawn in.
QRgb textModeColour(int i) {
    return packRgb(VgaColours[static_cast<std::size_t>(i)]);
}

} // namespace

void paintGermanyMap(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = fitOutline(projectGermany(), mapArea(rect));
    const QRectF bounds = outline.boundingRect();
    const double third = snapToDevice(painter, bounds.top() + bounds.height() / 3.0);
    const double twoThirds = snapToDevice(painter, bounds.top() + bounds.height() * 2.0 / 3.0);
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(bounds.left(), bounds.top(), bounds.width(), third - bounds.top()),
                     QColor(0x00, 0x00, 0x00));
    painter.fillRect(QRectF(bounds.left(), third, bounds.width(), twoThirds - third),
                     QColor(0xDD, 0x00, 0x00));
    painter.fillRect(QRectF(bounds.left(), twoThirds, bounds.width(), bounds.bottom() - twoThirds),
                     QColor(0xFF, 0xCE, 0x00));
    painter.setClipping(false);
    strokeOutline(painter, outline, rect);
    painter.restore();
}

void paintUnitedStatesMap(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool withDetail = mapArea(rect).width() * deviceScale(painter) >= 40;
    const QPainterPath outline = fitOutline(projectUnitedStates(withDetail), mapArea(rect));
    const QRectF bounds = outline.boundingRect();
    // Thirteen stripes where each gets at least about two device pixels; on a smaller picture
    // seven, which still read as stripes instead of blurring into pink.
    const int stripes = bounds.height() * deviceScale(painter) >= 13 * 1.8 ? 13 : 7;
    const QColor red(0xB2, 0x22, 0x34);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor blue(0x3C, 0x3B, 0x6E);
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    std::vector<double> edges;
    for (int i = 0; i <= stripes; ++i)
        edges.push_back(snapToDevice(painter, bounds.top() + bounds.height() * i / stripes));
    for (int i = 0; i < stripes; ++i) {
        painter.fillRect(QRectF(bounds.left(), edges[i], bounds.width(), edges[i + 1] - edges[i]),
                         i % 2 == 0 ? red : white);
    }
    // The canton covers the stripes down to the top of the lowest seven (of thirteen).
    const int cantonStripes = stripes == 13 ? 7 : 4;
    const double cantonRight = bounds.left() + bounds.width() * 0.42;
    const QRectF canton(QPointF(bounds.left(), bounds.top()),
                        QPointF(cantonRight, edges[cantonStripes]));
    painter.fillRect(canton, blue);
    // A few stars in two offset rows, spread over the part of the canton inside the outline
    // (its upper-left corner is the Pacific).
    const double starRadius = canton.height() * 0.13;
    // A star of less than about three device pixels across is a blur; there a single crisp
    // white device pixel reads better.
    const bool dots = starRadius * deviceScale(painter) < 1.6;
    painter.setBrush(white);
    for (int row = 0; row < 3; ++row) {
        const int count = row % 2 == 0 ? 3 : 2;
        const double y = canton.top() + canton.height() * (0.25 + 0.25 * row);
        for (int i = 0; i < count; ++i) {
            const double step = canton.width() / 3.5;
            const double x =
                canton.left() + canton.width() * 0.25 + step * (i + (row % 2 == 0 ? 0.0 : 0.5));
            if (dots) {
                const double pixel = 1.0 / deviceScale(painter);
                painter.fillRect(
                    snapRect(painter, QRectF(x - pixel / 2, y - pixel / 2, pixel, pixel)), white);
            } else {
                painter.drawPath(starPath(QPointF(x, y), starRadius));
            }
        }
    }
    painter.setClipping(false);
    strokeOutline(painter, outline, rect);
    painter.restore();
}

void paintAppIcon(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const double onePixel = 1.0 / deviceScale(painter);
    const double scale = side / onePixel; // the icon's size in device pixels
    // Small icons have their edges on whole device pixels so that nothing turns to mush.
    const bool small = scale < 48;
    auto crisp = [&](const QRectF& r) { return small ? snapRect(painter, r) : r; };

    // The screen: a dark rounded square with a light bezel, like the monitor at power-on.
    const QRectF screen =
        crisp(square.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04));
    const double corner = side * 0.16;
    QLinearGradient glass(screen.topLeft(), screen.bottomLeft());
    glass.setColorAt(0.0, QColor(0x24, 0x31, 0x55));
    glass.setColorAt(1.0, QColor(0x0B, 0x10, 0x22));
    const double bezelWidth = small ? onePixel : side * 0.035;
    QPen bezel(QColor(0x9A, 0xA6, 0xBF));
    bezel.setWidthF(bezelWidth);
    painter.setPen(bezel);
    painter.setBrush(glass);
    const double half = bezelWidth / 2;
    painter.drawRoundedRect(screen.adjusted(half, half, -half, -half), corner, corner);

    // The logo area: 4 x 2 cells of 8 x 14 pixels each, centred on the screen.
    const double inner = screen.width() * 0.76;
    const double cellWidth = inner / 4.0;
    const double cellHeight = cellWidth * 14.0 / 8.0;
    const QPointF origin(screen.center().x() - inner / 2, screen.center().y() - cellHeight);
    const double pixel = cellWidth / 8.0;

    // The cell grid, faint, beneath the letter, where there is room for it to read as a grid.
    if (scale >= 32) {
        QPen grid(QColor(0x9A, 0xA6, 0xBF, 90));
        grid.setWidthF(std::max(onePixel, side * 0.006));
        painter.setPen(grid);
        painter.setBrush(Qt::NoBrush);
        for (int col = 0; col <= 4; ++col) {
            const double x = origin.x() + col * cellWidth;
            painter.drawLine(QPointF(x, origin.y()), QPointF(x, origin.y() + 2 * cellHeight));
        }
        for (int row = 0; row <= 2; ++row) {
            const double y = origin.y() + row * cellHeight;
            painter.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + inner, y));
        }
    }

    // A bold "L" drawn in logo pixels, each cell in its own text-mode colour as in a real
    // boot logo, where one colour serves all foreground pixels of a cell.
    const std::array<std::array<QRgb, 4>, 2> cellColours{{
        {textModeColour(11), textModeColour(11), textModeColour(14), textModeColour(14)},
        {textModeColour(10), textModeColour(10), textModeColour(12), textModeColour(12)},
    }};
    auto pixelRect = [&](double x0, double y0, double x1, double y1) {
        return QRectF(QPointF(origin.x() + x0 * pixel, origin.y() + y0 * pixel),
                      QPointF(origin.x() + x1 * pixel, origin.y() + y1 * pixel));
    };
    auto fillPixels = [&](int x0, int y0, int x1, int y1) {
        // Split at cell borders, so that each part takes its own cell's colour.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 4; ++col) {
                const int cx0 = std::max(x0, col * 8);
                const int cx1 = std::min(x1, col * 8 + 8);
                const int cy0 = std::max(y0, row * 14);
                const int cy1 = std::min(y1, row * 14 + 14);
                if (cx0 < cx1 && cy0 < cy1)
                    painter.fillRect(snapRect(painter, pixelRect(cx0, cy0, cx1, cy1)),
                                     QColor(cellColours[row][col]));
            }
        }
    };
    fillPixels(4, 4, 12, 24);   // the stem of the L
    fillPixels(12, 16, 28, 24); // its foot
    if (scale >= 96) {
        // On a big icon the letter shows its pixels: fine seams in the screen's colour.
        QPen seam(QColor(0x0B, 0x10, 0x22, 70));
        seam.setWidthF(pixel * 0.1);
        painter.setPen(seam);
        for (int x = 5; x < 28; ++x) {
            const double top = x < 12 ? 4 : 16;
            painter.drawLine(pixelRect(x, top, x, 24).topLeft(),
                             pixelRect(x, top, x, 24).bottomLeft());
        }
        for (int y = 5; y < 24; ++y) {
            const double right = y < 16 ? 12 : 28;
            painter.drawLine(pixelRect(4, y, right, y).topLeft(),
                             pixelRect(4, y, right, y).topRight());
        }
    }

    // The pencil that makes it an editor, drawing in the empty cells at the upper right.
    if (scale >= 32) {
        const QPointF tip = pixelRect(17, 13, 17, 13).topLeft();
        const QPointF tail(square.right() - side * 0.05, square.top() + side * 0.05);
        paintPencil(painter, tip, tail, side * 0.12);
    }
    painter.restore();
}

void paintTitleBanner(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(100);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Logowerk"));

    // The name fills the upper part of the banner; the palette strip sits beneath it. The
    // glyph outlines are scaled to fit exactly, whatever metrics the font on hand has.
    const QRectF textArea(rect.left() + rect.width() * 0.04, rect.top() + rect.height() * 0.08,
                          rect.width() * 0.92, rect.height() * 0.62);
    const QRectF ink = word.boundingRect();
    const double scale = std::min(textArea.width() / ink.width(), textArea.height() / ink.height());
    QTransform fit;
    fit.translate(textArea.center().x(), textArea.bottom());
    fit.scale(scale, scale);
    fit.translate(-ink.center().x(), -ink.bottom());
    const QPainterPath fitted = fit.map(word);
    const QRectF fittedInk = fitted.boundingRect();

    // A soft offset shadow, then the letters in a deep blue with a slight vertical sheen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawPath(fitted.translated(rect.height() * 0.025, rect.height() * 0.03));
    QLinearGradient letters(fittedInk.topLeft(), fittedInk.bottomLeft());
    letters.setColorAt(0.0, QColor(0x1E, 0x3A, 0x8A));
    letters.setColorAt(1.0, QColor(0x0B, 0x1A, 0x4A));
    painter.setBrush(letters);
    painter.drawPath(fitted);

    // The sixteen text-mode colours as a strip of cells under the name, the palette each logo
    // cell takes its colour from.
    const double stripTop = rect.top() + rect.height() * 0.80;
    const double stripHeight = rect.height() * 0.1;
    const double stripLeft = fittedInk.left();
    const double cell = fittedInk.width() / 16.0;
    // Each cell ends on a whole device pixel, so neighbours meet without a blurred seam.
    for (int i = 0; i < 16; ++i) {
        painter.fillRect(
            snapRect(painter, QRectF(stripLeft + i * cell, stripTop, cell, stripHeight)),
            QColor(textModeColour(i)));
    }
    QPen frame(QColor(0x40, 0x40, 0x40));
    frame.setWidthF(std::max(1.0 / deviceScale(painter), rect.height() * 0.01));
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(snapRect(painter, QRectF(stripLeft, stripTop, cell * 16, stripHeight)));
    painter.restore();
}

QPixmap paintedPixmap(PaintFunction paint, QSize logicalSize, qreal devicePixelRatio) {
    const QSize deviceSize(qRound(logicalSize.width() * devicePixelRatio),
                           qRound(logicalSize.height() * devicePixelRatio));
    QPixmap pixmap(deviceSize);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    return pixmap;
}

namespace {

const PictureInfo& pictureInfo(Picture picture) {
    for (const PictureInfo& info : WindowPictures)
        if (info.picture == picture)
            return info;
    return WindowPictures.front();
}

// The pixels the build drew, in place where the resource is stored as it is; empty where the
// program carries none (a test program, say).
QByteArray prerenderedPixels() {
    const QResource resource(QString::fromLatin1(PrerenderedResource));
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

QSize deviceSize(const PrerenderedFrame& frame) {
    return frame.size * frame.ratio;
}

qsizetype byteCount(const PrerenderedFrame& frame) {
    const QSize pixels = deviceSize(frame);
    return qsizetype(pixels.width()) * pixels.height() * 4;
}

// frame as a pixmap of its ratio: the one the build drew, or painted now.
QPixmap framePixmap(const PrerenderedFrame& frame) {
    QImage image = prerenderedImage(frame);
    if (image.isNull())
        return paintedPixmap(frame.paint, frame.size, frame.ratio);
    // Moved in, the pixmap keeps the image on the carried pixels rather than a copy of them.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(frame.ratio);
    return pixmap;
}

} // namespace

std::vector<PrerenderedFrame> prerenderedFrames() {
    std::vector<PrerenderedFrame> frames;
    for (const PictureInfo& info : WindowPictures)
        for (const int ratio : PrerenderedRatios)
            frames.push_back({info.paint, info.size, ratio});
    for (const int size : AppIconSizes)
        frames.push_back({&paintAppIcon, QSize(size, size), 1});
    return frames;
}

QImage prerenderedImage(const PrerenderedFrame& frame) {
    static const QByteArray pixels = prerenderedPixels();
    static const std::vector<PrerenderedFrame> frames = prerenderedFrames();
    qsizetype total = 0;
    for (const PrerenderedFrame& f : frames)
        total += byteCount(f);
    // Pixels of another layout are not taken for these pictures.
    if (pixels.size() != total)
        return {};
    qsizetype offset = 0;
    for (const PrerenderedFrame& f : frames) {
        if (f.paint == frame.paint && f.size == frame.size && f.ratio == frame.ratio) {
            const QSize size = deviceSize(f);
            return QImage(reinterpret_cast<const uchar*>(pixels.constData() + offset), size.width(),
                          size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied);
        }
        offset += byteCount(f);
    }
    return {};
}

QSize pictureSize(Picture picture) {
    return pictureInfo(picture).size;
}

QPixmap windowPicture(Picture picture, qreal devicePixelRatio) {
    const PictureInfo& info = pictureInfo(picture);
    for (const int ratio : PrerenderedRatios)
        if (devicePixelRatio == ratio)
            return framePixmap({info.paint, info.size, ratio});
    return paintedPixmap(info.paint, info.size, devicePixelRatio);
}

QIcon appIcon() {
    QIcon icon;
    for (const int size : AppIconSizes)
        icon.addPixmap(framePixmap({&paintAppIcon, QSize(size, size), 1}));
    return icon;
}

} // namespace logowerk
