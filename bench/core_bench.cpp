// The core's hot paths, each beside a memcpy of the bytes it produces as the floor.

#include "bitmap/conversion.h"
#include "editor/board_screen.h"
#include "editor/hit_test.h"
#include "editor/render.h"
#include "editor/zoom.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace logowerk {
namespace {

EpaImage patternedImage() {
    EpaImage image{};
    // The cast keeps the low byte, and as 37 is odd, 256 bytes in a row take 256 different values
    // (11, 48, 85, ...).
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // Runs after the fill, which also wrote over the attributes: the low four bits now cycle
    // through 0 to 15 from cell to cell and the high four are clear.
    for (int k = 0; k < TallGrid.cellCount; ++k)
        image[cellAttributeOffset(k)] = static_cast<std::uint8_t>(k % 16);
    return image;
}

void memcpyFloor(benchmark::State& state, std::size_t bytes) {
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler take the copied bytes as read; without it and the line above, it
        // could drop a copy whose result nobody uses.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The pixels of the whole tall logo: 136 x 126 of 4 bytes.
constexpr std::size_t LogoPixelBytes = 136 * 126 * 4;
// One cell of 8 x 14 pixels, 448 bytes.
constexpr std::size_t CellPixelBytes = 8 * 14 * 4;

void BM_DrawLogo(benchmark::State& state) {
    // The argument is turned round: 1 switches the grid off, 0 shows it.
    const ViewOptions view{LogoVariant::Tall, state.range(0) != 0 ? Grid::Off : Grid::Shown};
    const EpaImage image = patternedImage();
    // Made outside the loop, so that its allocation and first fill are not timed.
    PixelBuffer buffer(drawingAreaSize(view), Rgb{240, 240, 240});
    for (auto _ : state) {
        drawLogo(image, view, buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    // Counts the logo's own pixels, whatever the size of the drawing area, so that the rate
    // compares with BM_MemcpyLogoPixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LogoPixelBytes));
}
BENCHMARK(BM_DrawLogo)->ArgName("rasterOff")->Arg(0)->Arg(1);

void BM_MemcpyLogoPixels(benchmark::State& state) {
    memcpyFloor(state, LogoPixelBytes);
}
BENCHMARK(BM_MemcpyLogoPixels);

void BM_PaintCell(benchmark::State& state) {
    EpaImage image = patternedImage();
    const ViewOptions view{LogoVariant::Tall, Grid::Shown};
    PixelBuffer buffer(drawingAreaSize(view), Rgb{240, 240, 240});
    int colour = 0;
    for (auto _ : state) {
        // What painting one cell costs: its attribute set, then the cell drawn.
        const auto attribute = static_cast<std::uint8_t>(colour);
        setCellAttribute(image, LogoVariant::Tall, CellPos{4, 8}, attribute);
        drawCell(image, view, CellPos{4, 8}, logoCellColours(attribute), buffer);
        // Steps through 0 to 15 and back to 0, so that each pass sets and draws another attribute
        // than the one before.
        colour = (colour + 1) & 15;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CellPixelBytes));
}
BENCHMARK(BM_PaintCell);

void BM_MemcpyCellPixels(benchmark::State& state) {
    memcpyFloor(state, CellPixelBytes);
}
BENCHMARK(BM_MemcpyCellPixels);

void BM_BitmapToLogo(benchmark::State& state) {
    std::vector<std::uint8_t> file(static_cast<std::size_t>(TallGrid.bmpFileSize));
    // The pattern covers the whole file from its first byte (5, 18, 31, ...); no bitmap header is
    // written into it.
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 13 + 5);
    for (auto _ : state) {
        EpaImage image = bitmapToLogo(file, LogoVariant::Tall, state.range(0) != 0);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    // Counts the bytes of the logo produced, not those of the file read, to match
    // BM_MemcpyEpaImage.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EpaImageSize));
}
BENCHMARK(BM_BitmapToLogo)->ArgName("negative")->Arg(0)->Arg(1);

void BM_MemcpyEpaImage(benchmark::State& state) {
    memcpyFloor(state, EpaImageSize);
}
BENCHMARK(BM_MemcpyEpaImage);

void BM_LogoToBitmapFile(benchmark::State& state) {
    const EpaImage image = patternedImage();
    for (auto _ : state) {
        // The vector is made anew in each pass, so its allocation is part of the time, whereas
        // memcpyFloor reuses one target.
        std::vector<std::uint8_t> file = logoToBitmapFile(image, LogoVariant::Tall);
        benchmark::DoNotOptimize(file.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TallGrid.bmpFileSize));
}
BENCHMARK(BM_LogoToBitmapFile);

void BM_MemcpyBitmapFile(benchmark::State& state) {
    memcpyFloor(state, static_cast<std::size_t>(TallGrid.bmpFileSize));
}
BENCHMARK(BM_MemcpyBitmapFile);

// The POST screen of a logo whose every cell blinks, so that both phases differ everywhere.
TextScreen patternedScreen() {
    // The pattern leaves 11 and 48 in the first two bytes; they are replaced by the tall logo's
    // columns and rows, 136 / 8 = 17 and 126 / 14 = 9.
    EpaImage image = patternedImage();
    image[0] = 17;
    image[1] = 9;
    // Bit 7 is set in every attribute and the other bits vary: cell 0 gets 0x81, cell 1 0x88, cell
    // 2 0x8F. The cast drops what exceeds a byte.
    for (int k = 0; k < TallGrid.cellCount; ++k)
        image[cellAttributeOffset(k)] = static_cast<std::uint8_t>(0x80 | (k * 7 + 1));
    return postTextScreen(image, BoardGeneration::Award451PG);
}

// The scale counts twice, once for each direction: 640 x 350 pixels take 896000 bytes at scale 1
// and 16 times as many at scale 4. The cast comes first so that the whole product is computed as
// size_t.
std::size_t screenPixelBytes(int scale) {
    return static_cast<std::size_t>(ScreenSize.width) * ScreenSize.height * scale * scale * 4;
}

// A whole redraw of the 640 x 350 screen, each pixel a scale x scale block.
void BM_DrawPostScreen(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const TextScreen screen = patternedScreen();
    PixelBuffer buffer;
    // Drawn once before timing, so that the empty buffer's first use is not measured; the loop
    // then starts with the other phase.
    drawTextScreen(screen, BlinkPhase::Shown, scale, buffer);
    BlinkPhase phase = BlinkPhase::Hidden;
    for (auto _ : state) {
        drawTextScreen(screen, phase, scale, buffer);
        // Alternating the phases keeps a pass from merely drawing again what the buffer already
        // holds.
        phase = otherBlinkPhase(phase);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * screenPixelBytes(scale)));
}
BENCHMARK(BM_DrawPostScreen)->ArgName("scale")->Arg(1)->Arg(4);

// The large view's way: the screen drawn once at scale 1, its pixels scaled for the window.
void BM_ScalePostScreen(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    PixelBuffer screen;
    drawTextScreen(patternedScreen(), BlinkPhase::Shown, 1, screen);
    // One element holds a whole pixel, hence the division by 4: 2560 x 1400 elements at scale 4.
    std::vector<std::uint32_t> raster(screenPixelBytes(scale) / 4);
    // The stride is in pixels, as the raster's elements are, not in bytes: 2560 at scale 4.
    const auto stride = static_cast<std::size_t>(ScreenSize.width * scale);
    for (auto _ : state) {
        scalePixels(screen, {0, 0, ScreenSize.width, ScreenSize.height}, scale, raster.data(),
                    stride);
        benchmark::DoNotOptimize(raster.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * screenPixelBytes(scale)));
}
BENCHMARK(BM_ScalePostScreen)->ArgName("scale")->Arg(4);

// The run at scale 4 is the floor for both BM_DrawPostScreen and BM_ScalePostScreen at that scale.
void BM_MemcpyPostScreenPixels(benchmark::State& state) {
    memcpyFloor(state, screenPixelBytes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MemcpyPostScreenPixels)->ArgName("scale")->Arg(1)->Arg(4);

} // namespace
} // namespace logowerk

// Defines main, so a program can hold this line only once. The benchmarks register themselves
// through static objects before main runs.
BENCHMARK_MAIN();
