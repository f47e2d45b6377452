// render's PNG files: the POST screen and the largest AWBM picture written by the PNG writer at
// one to one and at --scale 16, beside zlib's own pass over as many bytes as the largest file's
// rows, the least such a file costs.

#include "cli/png_file.h"
#include "editor/awbm_drawing.h"
#include "editor/post_screen.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace logowerk {
namespace {

PixelBuffer postScreen() {
    std::vector<std::uint8_t> logo(TallGrid.fileSize);
    logo[0] = 17;
    logo[1] = 9;
    for (std::size_t i = 2; i < logo.size(); ++i)
        logo[i] = static_cast<std::uint8_t>(i * 37 + 11);
    PixelBuffer screen;
    drawPostScreen({logo, nullptr, nullptr}, BoardGeneration::Award451PG, BlinkPhase::Shown,
                   screen);
    return screen;
}

// 1024 x 1024 pixels of 256 colours that change from pixel to pixel: little to compress.
PixelBuffer largePicture() {
    awbm::Picture picture;
    picture.width = picture.height = awbm::MaxSide;
    picture.depth = awbm::Depth::Colors256;
    picture.pixels.resize(1U << 20);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);
    picture.palette.resize(256);
    for (int i = 0; i < 256; ++i)
        picture.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 64),
                                                        static_cast<std::uint8_t>(i / 4),
                                                        static_cast<std::uint8_t>(63 - i % 64)};
    PixelBuffer pixels;
    drawAwbm(picture, awbm::Shown::AsStored, pixels);
    return pixels;
}

void pngOf(benchmark::State& state, const PixelBuffer& pixels) {
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::pngFile(pixels, scale));
    state.SetItemsProcessed(state.iterations() * pixels.width() * pixels.height() * scale *
                            scale); // pixels written
}

void BM_PngOfPostScreen(benchmark::State& state) {
    pngOf(state, postScreen());
}
BENCHMARK(BM_PngOfPostScreen)->ArgName("scale")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PngOfLargePicture(benchmark::State& state) {
    pngOf(state, largePicture());
}
BENCHMARK(BM_PngOfLargePicture)->ArgName("scale")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The floor of a render at --scale 16: zlib's run matching over as many bytes as the rows of
// the large picture's file hold (16384 rows of 16385), here all zeros, a row at a time.
void BM_DeflateScaledRowsFloor(benchmark::State& state) {
    const std::vector<std::uint8_t> row(16385, 0);
    std::vector<std::uint8_t> out(1 << 16);
    for (auto _ : state) {
        z_stream stream{};
        deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_RLE);
        for (int y = 0; y < 16384; ++y) {
            stream.next_in = const_cast<Bytef*>(row.data());
            stream.avail_in = static_cast<uInt>(row.size());
            while (stream.avail_in > 0) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                deflate(&stream, Z_NO_FLUSH);
            }
        }
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
        } while (deflate(&stream, Z_FINISH) != Z_STREAM_END);
        deflateEnd(&stream);
    }
}
BENCHMARK(BM_DeflateScaledRowsFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace logowerk
