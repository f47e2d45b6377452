#include "workflow/tools.h"

#include "editor/logo_pixels.h"
#include "editor/pixel_shapes.h"

namespace logowerk {
namespace {

// The shape of a line or rectangle from the press to p.
std::vector<Point> shape(const Stroke& stroke, Point p, Size area) {
    return stroke.tool == Tool::Line ? linePixels(stroke.start, p, area)
                                     : rectangleOutline(stroke.start, p, area);
}

} // namespace

std::optional<Stroke> beginStroke(Document& document, Tool tool, Point p, std::uint8_t value) {
    const Size area = document.pixelArea();
    if (!drawsPixels(tool) || !inside(area, p))
        return std::nullopt;
    // The stroke's own changes are all that is pending from here on, so that a preview can be
    // taken back.
    document.commit();
    const Stroke stroke{tool, value, p, p, document.holdsPicture()};
    if (tool == Tool::Fill) {
        const std::vector<std::uint8_t> values = document.pixelValues();
        if (values[static_cast<std::size_t>(p.y * area.width + p.x)] != value)
            (void)document.setPixels(connectedArea(values, area, p), value);
    } else {
        const Point one[] = {p};
        (void)document.setPixels(one, value);
    }
    return stroke;
}

bool continueStroke(Document& document, Stroke& stroke, Point p) {
    const Size area = document.pixelArea();
    if (area.width == 0 || document.holdsPicture() != stroke.onPicture)
        return false;
    switch (stroke.tool) {
    case Tool::Pencil:
        (void)document.setPixels(linePixels(stroke.last, p, area), stroke.value);
        break;
    case Tool::Line:
    case Tool::Rectangle:
        document.dropPending();
        (void)document.setPixels(shape(stroke, p, area), stroke.value);
        break;
    default:
        break;
    }
    stroke.last = p;
    return true;
}

} // namespace logowerk
