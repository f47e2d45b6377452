#pragma once
// Where the drawing tools put their pixels on a picture of any size: lines, the outlines of
// rectangles and the area a fill takes; and the part of a picture that changed.

#include "editor/view_geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace logowerk {

// The pixels of the line from a to b that lie inside area, both ends included: one pixel for
// each step along the longer axis, the other axis rounded to the nearest pixel (Bresenham), the
// same pixels whichever end it is drawn from.
[[nodiscard]] std::vector<Point> linePixels(Point a, Point b, Size area);

// The pixels of the outline of the rectangle with the corners a and b that lie inside area,
// each once.
[[nodiscard]] std::vector<Point> rectangleOutline(Point a, Point b, Size area);

// The pixels reached from start through its four neighbours (left, right, above, below) over
// pixels of start's value, start among them. values holds area.width x area.height pixels row
// by row. Empty when start lies outside area.
[[nodiscard]] std::vector<Point> connectedArea(std::span<const std::uint8_t> values, Size area,
                                               Point start);

// The smallest rectangle holding every pixel in which the two pictures of the same size
// differ, each given as size.width x size.height values row by row; empty when none does.
[[nodiscard]] Rect differingArea(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                 Size size);

} // namespace logowerk
