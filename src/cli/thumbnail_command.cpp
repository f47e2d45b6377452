#include "cli/thumbnail_command.h"

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/printable.h"
#include "editor/awbm_drawing.h"
#include "editor/board_facts.h"
#include "editor/board_screen.h"

#include <algorithm>
#include <ostream>

namespace logowerk::cli {
namespace {

// The logo's own part of the board's text screen: its cells in the VGA colours with their
// whole attributes, backgrounds included, and blinking cells in their shown phase.
PixelBuffer boardLogoPicture(const SizedInput& logo) {
    PixelBuffer screen;
    drawTextScreen(postTextScreen(logo.bytes, LooseLogoGeneration), BlinkPhase::Shown, 1, screen);
    const Size size{PictureWidth, cellGrid(logo.variant).pictureHeight};
    const Point origin = logoScreenOrigin(LooseLogoGeneration);
    PixelBuffer picture(size, Rgb{});
    for (int y = 0; y < size.height; ++y)
        std::copy_n(screen.row(origin.y + y) + origin.x, size.width, picture.row(y));
    return picture;
}

// The size with its longer side `side` and its shape kept: the shorter side is rounded to
// the nearest pixel, and is at least one.
Size thumbnailSize(Size picture, int side) {
    const auto scaled = [side](int part, int whole) {
        return std::max(
            1, static_cast<int>((static_cast<long long>(part) * side + whole / 2) / whole));
    };
    if (picture.width >= picture.height)
        return {side, scaled(picture.height, picture.width)};
    return {scaled(picture.width, picture.height), side};
}

// Which source pixels one target pixel covers along one axis, and by how much of each.
struct Cover {
    int first = 0;
    std::vector<std::uint32_t> weights; // for first, first + 1, ...; they add up to `from`
};

// Source pixel i spans [i * to, (i + 1) * to) and target pixel j spans [j * from,
// (j + 1) * from) on a common axis of from x to units.
std::vector<Cover> covers(int from, int to) {
    std::vector<Cover> result(static_cast<std::size_t>(to));
    for (int j = 0; j < to; ++j) {
        const long long begin = static_cast<long long>(j) * from;
        const long long end = begin + from;
        Cover& cover = result[static_cast<std::size_t>(j)];
        cover.first = static_cast<int>(begin / to);
        for (long long i = cover.first; i * to < end; ++i)
            cover.weights.push_back(
                static_cast<std::uint32_t>(std::min(end, (i + 1) * to) - std::max(begin, i * to)));
    }
    return result;
}

// The picture at the new size, each target pixel the average of the source pixels under it,
// weighted by how much of each it covers: a smaller picture keeps a thin line as a shade
// rather than dropping it, a flat area keeps its exact colour, and an enlargement by a whole
// number gives exact blocks.
PixelBuffer scaledByArea(const PixelBuffer& source, Size size) {
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const std::vector<Cover> across = covers(sourceWidth, size.width);
    const std::vector<Cover> down = covers(sourceHeight, size.height);

    // Across first: each source row's sums of the weighted channels for every target column
    // (at most 255 times the source's width, so 32 bits hold them).
    const std::size_t rowSums = static_cast<std::size_t>(size.width) * 3;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(sourceHeight) * rowSums);
    for (int y = 0; y < sourceHeight; ++y) {
        const std::uint32_t* in = source.row(y);
        std::uint32_t* out = sums.data() + static_cast<std::size_t>(y) * rowSums;
        for (const Cover& cover : across) {
            for (std::size_t k = 0; k < cover.weights.size(); ++k) {
                const std::uint32_t pixel = in[cover.first + static_cast<int>(k)];
                out[0] += cover.weights[k] * ((pixel >> 16) & 0xFF);
                out[1] += cover.weights[k] * ((pixel >> 8) & 0xFF);
                out[2] += cover.weights[k] * (pixel & 0xFF);
            }
            out += 3;
        }
    }

    // Then down, dividing by the whole weight (the source's width times its height), rounded.
    const std::uint64_t total = std::uint64_t(sourceWidth) * std::uint64_t(sourceHeight);
    const auto channel = [total](std::uint64_t sum) {
        return static_cast<std::uint8_t>((sum + total / 2) / total);
    };
    PixelBuffer result(size, Rgb{});
    std::vector<std::uint64_t> column(rowSums);
    for (int y = 0; y < size.height; ++y) {
        const Cover& cover = down[static_cast<std::size_t>(y)];
        std::fill(column.begin(), column.end(), 0);
        for (std::size_t k = 0; k < cover.weights.size(); ++k) {
            const std::uint32_t* row =
                sums.data() + static_cast<std::size_t>(cover.first + static_cast<int>(k)) * rowSums;
            for (std::size_t i = 0; i < rowSums; ++i)
                column[i] += std::uint64_t{cover.weights[k]} * row[i];
        }
        std::uint32_t* out = result.row(y);
        for (int x = 0; x < size.width; ++x) {
            const std::uint64_t* sum = column.data() + static_cast<std::size_t>(x) * 3;
            out[x] = packRgb(Rgb{channel(sum[0]), channel(sum[1]), channel(sum[2])});
        }
    }
    return result;
}

} // namespace

int runThumbnail(const ThumbnailOptions& options, std::ostream&, std::ostream& err) {
    const auto input = readLogoInput(options.input, err);
    if (!input)
        return 1;
    PixelBuffer picture;
    if (input->awbm)
        drawAwbm(*input->awbm, awbm::Shown::AsTheBoardShows, picture);
    else
        picture = boardLogoPicture(*input->epa);
    const auto png = pngFile(scaledByArea(picture, thumbnailSize(picture.size(), options.side)), 1);
    return writeOutput(options.output, png, options.input, err) ? 0 : 1;
}

} // namespace logowerk::cli
