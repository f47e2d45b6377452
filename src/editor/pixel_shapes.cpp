#include "editor/pixel_shapes.h"

#include "editor/logo_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace logowerk {

std::vector<Point> linePixels(Point a, Point b, Size area) {
    // Drawn from the end with the smaller coordinates along the longer axis, so that both
    // directions round the same way.
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (steep ? a.y > b.y : a.x > b.x)
        std::swap(a, b);
    const long long dx = std::abs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::abs(static_cast<long long>(b.y) - a.y);
    const long long longer = steep ? dy : dx, shorter = steep ? dx : dy;
    const int side = steep ? (b.x >= a.x ? 1 : -1) : (b.y >= a.y ? 1 : -1);
    std::vector<Point> pixels;
    long long error = 0;
    Point at = a;
    for (long long step = 0; step <= longer; ++step) {
        if (inside(area, at))
            pixels.push_back(at);
        // The error is twice the distance from the true line, in units of the longer axis.
        error += 2 * shorter;
        if (error > longer) {
            (steep ? at.x : at.y) += side;
            error -= 2 * longer;
        }
        ++(steep ? at.y : at.x);
    }
    return pixels;
}

std::vector<Point> rectangleOutline(Point a, Point b, Size area) {
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    std::vector<Point> pixels;
    const auto add = [&](int x, int y) {
        if (inside(area, {x, y}))
            pixels.push_back({x, y});
    };
    // Only the parts of the sides that can lie inside are walked.
    const int fromX = std::max(left, 0), toX = std::min(right, area.width - 1);
    const int fromY = std::max(top + 1, 0), toY = std::min(bottom - 1, area.height - 1);
    for (int x = fromX; x <= toX; ++x) {
        add(x, top);
        if (bottom != top)
            add(x, bottom);
    }
    for (int y = fromY; y <= toY; ++y) {
        add(left, y);
        if (right != left)
            add(right, y);
    }
    return pixels;
}

std::vector<Point> connectedArea(std::span<const std::uint8_t> values, Size area, Point start) {
    std::vector<Point> pixels;
    if (!inside(area, start))
        return pixels;
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width) +
               static_cast<std::size_t>(x);
    };
    const std::uint8_t value = values[at(start.x, start.y)];
    std::vector<std::uint8_t> taken(values.size(), 0);
    const auto open = [&](int x, int y) {
        return values[at(x, y)] == value && taken[at(x, y)] == 0;
    };
    // Scan lines: each seed grows into the run of its row, and the rows above and below get a
    // seed for every run of open pixels the run touches.
    std::vector<Point> seeds{start};
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y))
            continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && open(left - 1, seed.y))
            --left;
        while (right + 1 < area.width && open(right + 1, seed.y))
            ++right;
        for (int x = left; x <= right; ++x) {
            taken[at(x, seed.y)] = 1;
            pixels.push_back({x, seed.y});
        }
        for (const int y : {seed.y - 1, seed.y + 1}) {
            if (y < 0 || y >= area.height)
                continue;
            for (int x = left; x <= right; ++x)
                if (open(x, y) && (x == left || !open(x - 1, y)))
                    seeds.push_back({x, y});
        }
    }
    return pixels;
}

Rect differingArea(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, Size size) {
    Rect changed;
    const auto width = static_cast<std::size_t>(size.width);
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* rowA = a.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* rowB = b.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(rowA, rowB, width) == 0)
            continue;
        std::size_t first = 0, last = width - 1;
        while (rowA[first] == rowB[first])
            ++first;
        while (rowA[last] == rowB[last])
            --last;
        changed =
            united(changed, {static_cast<int>(first), y, static_cast<int>(last - first + 1), 1});
    }
    return changed;
}

} // namespace logowerk
