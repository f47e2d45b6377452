// Opening an EPA file of any bytes and any length: the refill, drawing in both grid states
// and into views of the wrong size, the saved bytes, the hit test, read-out and painting.

#include "editor/hit_test.h"
#include "editor/readout.h"
#include "editor/render.h"
#include "fuzz_check.h"
#include "fuzz_tail.h"
#include "logo/epa_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

using namespace logowerk;

namespace {

constexpr Rgb Background{240, 240, 240};

// What view pixel (x, y) must show, worked out from the layout rather than the drawing code:
// the glyph bit's colour inside a cell (the foreground of the attribute's low four bits when
// set, the background of bits 4-6 when clear), nullopt on the grid's gap lines and beyond the
// logo.
std::optional<std::uint32_t> expectedPixel(const EpaImage& image, ViewOptions view, int x, int y) {
    const LogoVariant variant = view.variant;
    int column, row, dx, dy;
    if (view.grid == Grid::Off) {
        column = x / CellWidth, dx = x % CellWidth;
        row = y / CellHeight, dy = y % CellHeight;
    } else {
        if (x % (CellWidth + 1) == 0 || y % (CellHeight + 1) == 0)
            return std::nullopt;
        column = x / (CellWidth + 1), dx = x % (CellWidth + 1) - 1;
        row = y / (CellHeight + 1), dy = y % (CellHeight + 1) - 1;
    }
    if (column >= CellsAcross || row >= cellGrid(variant).cellsDown)
        return std::nullopt;
    const int cell = row * CellsAcross + column;
    const std::uint8_t glyph = image[static_cast<std::size_t>(glyphByteOffset(variant, cell, dy))];
    const std::uint8_t attribute = image[static_cast<std::size_t>(cellAttributeOffset(cell))];
    const int index = (glyph & (0x80 >> dx)) ? attribute & 0x0F : (attribute >> 4) & 0x07;
    return packRgb(LogoPalette[static_cast<std::size_t>(index)]);
}

// Whether all of the cell holding (x, y) lies in the buffer.
bool wholeCellInside(Grid grid, int x, int y, Size size) {
    const Size pitch = cellPitch(grid);
    const Point origin = cellOrigin({y / pitch.height, x / pitch.width}, grid);
    return origin.x + CellWidth <= size.width && origin.y + CellHeight <= size.height;
}

void checkDrawing(const EpaImage& image, ViewOptions view, Size size) {
    PixelBuffer buffer(size, Background);
    drawLogo(image, view, buffer);
    const bool fits =
        size.width >= drawnLogoSize(view).width && size.height >= drawnLogoSize(view).height;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const auto expected = expectedPixel(image, view, x, y);
            const std::uint32_t got = buffer.pixel(x, y);
            if (!expected)
                FUZZ_CHECK(got == packRgb(Background));
            else if (fits || wholeCellInside(view.grid, x, y, size))
                FUZZ_CHECK(got == *expected);
            else // a cell cut by the buffer's edge: drawn clipped or not at all
                FUZZ_CHECK(got == *expected || got == packRgb(Background));
        }
}

void checkSavedBytes(const EpaImage& image, LogoVariant variant,
                     std::span<const std::uint8_t> file) {
    const CellGrid& grid = cellGrid(variant);
    EpaImage saved = image;
    const std::vector<std::uint8_t> bytes = epaFileBytes(saved, variant);
    FUZZ_CHECK(bytes.size() == static_cast<std::size_t>(grid.fileSize));
    if (variant == LogoVariant::Tall) {
        FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), image.begin()));
        FUZZ_CHECK(saved == image);
    } else {
        FUZZ_CHECK(bytes[0] == image[0] && bytes[1] == ShortGrid.cellsDown);
        FUZZ_CHECK(
            std::equal(bytes.begin() + 2, bytes.begin() + grid.trailerOffset, image.begin() + 2));
        FUZZ_CHECK(
            std::equal(EpaTrailer.begin(), EpaTrailer.end(), bytes.begin() + grid.trailerOffset));
        // Only the row count changes in memory.
        FUZZ_CHECK(saved[1] == ShortGrid.cellsDown);
        saved[1] = image[1];
        FUZZ_CHECK(saved == image);
    }
    // A file of the variant's own size comes back as it was, up to what saving fixes.
    if (file.size() == bytes.size())
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (variant == LogoVariant::Tall || (i != 1 && i < std::size_t(grid.trailerOffset)))
                FUZZ_CHECK(bytes[i] == file[i]);
    // Opening what was saved and saving again gives the same bytes.
    EpaImage reopened{};
    refillEpaImage(reopened, bytes);
    FUZZ_CHECK(epaFileBytes(reopened, variant) == bytes);
}

void checkPointer(const EpaImage& image, ViewOptions view, Tail& tail) {
    const LogoVariant variant = view.variant;
    const double x = tail.real(), y = tail.real();
    const auto cell = hitTest(x, y, view);
    const double maxY = cellGrid(variant).cellsDown * (CellHeight + 1) - 1;
    const bool onView =
        std::isfinite(x) && std::isfinite(y) && std::floor(x) <= 152 && std::floor(y) <= maxY;
    FUZZ_CHECK(cell.has_value() == onView);
    if (!cell)
        return;
    FUZZ_CHECK(cell->column >= 0 && cell->column < CellsAcross);
    FUZZ_CHECK(cell->row >= 0 && cell->row < cellGrid(variant).cellsDown);

    const auto floored = [](double v) {
        return static_cast<long long>(std::clamp(std::floor(v), -1e15, 1e15));
    };
    const std::string text = readoutText(floored(x), floored(y), *cell, view.grid);
    FUZZ_CHECK(text.rfind("Pixel  x:", 0) == 0);
    const auto firstBreak = text.find("\r\n");
    FUZZ_CHECK(firstBreak != std::string::npos);
    const auto secondBreak = text.find("\r\n", firstBreak + 2);
    FUZZ_CHECK(secondBreak != std::string::npos &&
               text.find("\r\n", secondBreak + 2) == std::string::npos);
    FUZZ_CHECK(text.compare(firstBreak + 2, 9, "Koord. x:") == 0);
    FUZZ_CHECK(text.compare(secondBreak + 2, 9, "Offset  :") == 0);

    const std::uint8_t value = tail.byte();
    EpaImage painted = image;
    const bool changed = setCellAttribute(painted, variant, *cell, value);
    const auto attribute =
        static_cast<std::size_t>(cellAttributeOffset(cell->row * CellsAcross + cell->column));
    EpaImage expected = image;
    expected[attribute] = value;
    FUZZ_CHECK(painted == expected);
    FUZZ_CHECK(changed == (image[attribute] != value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Tail tail(file);
    // Only the two sizes open as logos; any other length still goes through the same steps
    // with a variant chosen by the input, since a file can change between checks.
    const LogoVariant variant = variantForEpaSize(size).value_or(
        (tail.byte() & 1) ? LogoVariant::Short : LogoVariant::Tall);

    EpaImage image;
    image.fill(0xA5); // what an earlier logo left
    refillEpaImage(image, file);
    for (std::size_t i = 0; i < image.size(); ++i)
        FUZZ_CHECK(image[i] == (i < size ? data[i] : 0xA5));

    for (Grid grid : {Grid::Shown, Grid::Off}) {
        const ViewOptions view{variant, grid};
        checkDrawing(image, view, drawingAreaSize(view));
        // The view keeps an older layout until its next full redraw: the other height, the
        // other grid state, or any small size.
        const LogoVariant other =
            variant == LogoVariant::Tall ? LogoVariant::Short : LogoVariant::Tall;
        checkDrawing(image, view,
                     drawingAreaSize({other, grid == Grid::Off ? Grid::Shown : Grid::Off}));
        checkDrawing(image, view, Size{tail.byte() % 170, tail.byte() % 150});
        checkPointer(image, view, tail);
    }
    checkSavedBytes(image, variant, file);
    return 0;
}
