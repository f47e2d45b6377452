#include "editor/logo_pixels.h"

#include <algorithm>
#include <cmath>

namespace logowerk {
namespace {

// floor(v) held within FarPixel of a picture of `extent` pixels.
int heldFloor(double v, int extent) {
    return static_cast<int>(
        std::clamp(std::floor(v), -double(FarPixel), double(extent + FarPixel)));
}

// floor(a / b) for b > 0.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The logo pixel along one axis of a picture pixel, with the grid's gaps: the cells' pixels
// begin at 1 with a pitch of cell + 1, and each gap counts as the cell's last pixel.
int acrossGaps(int pixel, int cell) {
    const int index = floorDiv(pixel - 1, cell + 1);
    const int within = std::min(pixel - 1 - index * (cell + 1), cell - 1);
    return index * cell + within;
}

} // namespace

Size logoPixelSize(LogoVariant variant) {
    return {PictureWidth, cellGrid(variant).pictureHeight};
}

bool logoPixel(const EpaImage& image, LogoVariant variant, Point p) {
    const auto mask = static_cast<std::uint8_t>(0x80 >> (p.x % CellWidth));
    return (image[static_cast<std::size_t>(pixelByteOffset(variant, p.x, p.y))] & mask) != 0;
}

bool setLogoPixel(EpaImage& image, LogoVariant variant, Point p, bool on) {
    if (!inside(logoPixelSize(variant), p))
        return false;
    std::uint8_t& byte = image[static_cast<std::size_t>(pixelByteOffset(variant, p.x, p.y))];
    const auto mask = static_cast<std::uint8_t>(0x80 >> (p.x % CellWidth));
    const auto next = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
    if (next == byte)
        return false;
    byte = next;
    return true;
}

std::vector<std::uint8_t> logoPixelPlane(const EpaImage& image, LogoVariant variant) {
    const Size size = logoPixelSize(variant);
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(size.width * size.height));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            plane[static_cast<std::size_t>(y * size.width + x)] =
                logoPixel(image, variant, {x, y}) ? 1 : 0;
    return plane;
}

std::optional<Point> logoPixelAt(double x, double y, ViewOptions view) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const Size logo = logoPixelSize(view.variant);
    const int px = heldFloor(x, logo.width), py = heldFloor(y, logo.height);
    if (view.grid == Grid::Off)
        return Point{px, py};
    return Point{acrossGaps(px, CellWidth), acrossGaps(py, CellHeight)};
}

} // namespace logowerk
