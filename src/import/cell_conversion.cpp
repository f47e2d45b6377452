#include "import/cell_conversion.h"

#include "editor/vga_colours.h"
#include "import/perceived_distance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace logowerk {
namespace {

constexpr int CellPixels = CellWidth * CellHeight;

// The search as seen: its rounds, and the gain (CIELAB units summed over the pixels) a pixel's
// change must bring without dithering and with full dithering. Chosen on real photos and
// drawings: smaller gains let the slope's error make changes that do not pay.
constexpr int SearchRounds = 2;
constexpr float PlainFlipGain = 16.0f;
constexpr float DitheredFlipGain = 4.0f;
// How many of the pairs whose line passes nearest to a cell's mean colour dithering prices.
constexpr std::size_t PricedPairs = 24;
using Pattern = std::array<std::uint8_t, CellHeight>; // glyph lines, bit 7 the leftmost pixel

// One cell's choice: its two colours and which pixels show the foreground.
struct CellChoice {
    int foreground = 0;
    int background = 0;
    Pattern pattern{};
};

const std::array<Lab, PaletteSize>& vgaLab() {
    static const std::array<Lab, PaletteSize> colours = [] {
        std::array<Lab, PaletteSize> lab{};
        for (std::size_t i = 0; i < lab.size(); ++i)
            lab[i] = labOf(VgaColours[i]);
        return lab;
    }();
    return colours;
}

// The picture's cells: each pixel's distance to every VGA colour, cell by cell.
struct CellDistances {
    int cells = 0;
    std::vector<std::array<float, PaletteSize>> distance; // cell-major, then pixel row-major

    const std::array<float, PaletteSize>& at(int cell, int pixel) const {
        return distance[static_cast<std::size_t>(cell) * CellPixels +
                        static_cast<std::size_t>(pixel)];
    }
};

Rgb rgbOf(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

// The frame pixel of a cell's pixel (row-major within the cell).
Point framePoint(int cell, int pixel) {
    return {CellWidth * (cell % CellsAcross) + pixel % CellWidth,
            CellHeight * (cell / CellsAcross) + pixel / CellWidth};
}

// What a pixel that must stay black costs in any other colour: more than any cell can lose.
constexpr float NotBlack = 1e6f;

// Which frame pixels must stay black, and the cells that hold any of them.
struct KeptBlack {
    const std::vector<bool>& pixels; // row by row; empty: none
    int width;

    bool at(int x, int y) const {
        return !pixels.empty() &&
               pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool inCell(int cell) const {
        for (int pixel = 0; pixel < CellPixels; ++pixel) {
            const Point p = framePoint(cell, pixel);
            if (at(p.x, p.y))
                return true;
        }
        return false;
    }
};

CellDistances cellDistances(const PixelBuffer& frame, int cells, const KeptBlack& black) {
    const auto& vga = vgaLab();
    CellDistances result;
    result.cells = cells;
    result.distance.resize(static_cast<std::size_t>(cells) * CellPixels);
    for (int cell = 0; cell < cells; ++cell)
        for (int pixel = 0; pixel < CellPixels; ++pixel) {
            const Point p = framePoint(cell, pixel);
            const Lab lab = labOf(rgbOf(frame.pixel(p.x, p.y)));
            auto& d = result.distance[static_cast<std::size_t>(cell) * CellPixels +
                                      static_cast<std::size_t>(pixel)];
            for (std::size_t c = 0; c < PaletteSize; ++c)
                d[c] = black.at(p.x, p.y) ? (c == 0 ? 0.0f : NotBlack) : labDistance(lab, vga[c]);
        }
    return result;
}

bool patternBit(const Pattern& pattern, int pixel) {
    return (pattern[static_cast<std::size_t>(pixel / CellWidth)] >> (7 - pixel % CellWidth)) & 1;
}

void setPatternBit(Pattern& pattern, int pixel) {
    pattern[static_cast<std::size_t>(pixel / CellWidth)] |=
        static_cast<std::uint8_t>(0x80 >> (pixel % CellWidth));
}

// What a choice costs in a cell: the distance of every pixel to the colour it shows.
double choiceCost(const CellDistances& distances, int cell, const CellChoice& choice) {
    double cost = 0;
    for (int pixel = 0; pixel < CellPixels; ++pixel)
        cost += distances.at(cell, pixel)[static_cast<std::size_t>(
            patternBit(choice.pattern, pixel) ? choice.foreground : choice.background)];
    return cost;
}

// The best pair for a cell, each pixel the nearer of the two colours, and its cost.
CellChoice nearestPair(const CellDistances& distances, int cell, double& cost) {
    double best = -1;
    int bestForeground = 0, bestBackground = 0;
    for (int foreground = 0; foreground < PaletteSize; ++foreground)
        for (int background = 0; background < VgaBackgroundCount; ++background) {
            double sum = 0;
            for (int pixel = 0; pixel < CellPixels; ++pixel) {
                const auto& d = distances.at(cell, pixel);
                sum += std::min(d[static_cast<std::size_t>(foreground)],
                                d[static_cast<std::size_t>(background)]);
            }
            if (best < 0 || sum < best) {
                best = sum;
                bestForeground = foreground;
                bestBackground = background;
            }
        }
    CellChoice choice{bestForeground, bestBackground, {}};
    for (int pixel = 0; pixel < CellPixels; ++pixel) {
        const auto& d = distances.at(cell, pixel);
        if (d[static_cast<std::size_t>(bestForeground)] <=
            d[static_cast<std::size_t>(bestBackground)])
            setPatternBit(choice.pattern, pixel);
    }
    cost = best;
    return choice;
}

// The pair that dithering can mix a cell's pixels from best: each pixel's distance to the
// straight line between the two colours (what no mix of them reaches), plus the grain that
// mixing two far-apart colours leaves after the eye's blur; withBlack: one of them black.
std::pair<int, int> ditheringPair(const std::vector<Lab>& lab, int cell, bool withBlack) {
    const auto& vga = vgaLab();
    constexpr float Grain = 0.15f;
    const Lab* pixels = &lab[static_cast<std::size_t>(cell) * CellPixels];
    // What a pair costs the cell's pixels, each at its distance to the pair's line.
    const auto cost = [&](int foreground, int background) {
        const Lab& f = vga[static_cast<std::size_t>(foreground)];
        const Lab& b = vga[static_cast<std::size_t>(background)];
        const float dl = f.l - b.l, da = f.a - b.a, db = f.b - b.b;
        const float length2 = dl * dl + da * da + db * db;
        const float length = std::sqrt(length2);
        float sum = 0;
        for (int pixel = 0; pixel < CellPixels; ++pixel) {
            const Lab& p = pixels[pixel];
            float t = 0;
            if (length2 > 0)
                t = std::clamp(((p.l - b.l) * dl + (p.a - b.a) * da + (p.b - b.b) * db) / length2,
                               0.0f, 1.0f);
            const Lab onLine{b.l + t * dl, b.a + t * da, b.b + t * db};
            sum += labDistance(p, onLine) + Grain * length * std::sqrt(t * (1 - t));
        }
        return sum;
    };
    // The cell's mean first: only the pairs whose line passes near it can mix the cell well,
    // and they alone are priced pixel by pixel.
    Lab mean;
    for (int pixel = 0; pixel < CellPixels; ++pixel) {
        mean.l += pixels[pixel].l / CellPixels;
        mean.a += pixels[pixel].a / CellPixels;
        mean.b += pixels[pixel].b / CellPixels;
    }
    struct Pair {
        float nearness;
        int foreground, background;
    };
    std::vector<Pair> pairs;
    pairs.reserve(PaletteSize * VgaBackgroundCount);
    for (int foreground = 0; foreground < PaletteSize; ++foreground)
        for (int background = 0; background < VgaBackgroundCount; ++background) {
            if (withBlack && foreground != 0 && background != 0)
                continue;
            const Lab& f = vga[static_cast<std::size_t>(foreground)];
            const Lab& b = vga[static_cast<std::size_t>(background)];
            const float dl = f.l - b.l, da = f.a - b.a, db = f.b - b.b;
            const float length2 = dl * dl + da * da + db * db;
            float t = 0;
            if (length2 > 0)
                t = std::clamp(((mean.l - b.l) * dl + (mean.a - b.a) * da + (mean.b - b.b) * db) /
                                   length2,
                               0.0f, 1.0f);
            pairs.push_back({labDistance(mean, Lab{b.l + t * dl, b.a + t * da, b.b + t * db}),
                             foreground, background});
        }
    const std::size_t priced = std::min<std::size_t>(pairs.size(), PricedPairs);
    std::partial_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(priced),
                      pairs.end(), [](const Pair& x, const Pair& y) {
                          return x.nearness != y.nearness       ? x.nearness < y.nearness
                                 : x.foreground != y.foreground ? x.foreground < y.foreground
                                                                : x.background < y.background;
                      });
    float best = -1;
    std::pair<int, int> chosen{0, 0};
    for (std::size_t i = 0; i < priced; ++i) {
        const float sum = cost(pairs[i].foreground, pairs[i].background);
        if (best < 0 || sum < best) {
            best = sum;
            chosen = {pairs[i].foreground, pairs[i].background};
        }
    }
    return chosen;
}

// Error diffusion over the whole frame, rows in turn left to right and right to left, each
// pixel the one of its cell's two colours nearer to the picture with the carried difference;
// pixels that must stay black take their cell's black.
void diffuse(const PixelBuffer& frame, double amount, const KeptBlack& black,
             std::vector<CellChoice>& choices) {
    const int w = frame.width();
    const int h = frame.height();
    const auto share = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    using Carried = std::array<float, 3>;
    std::vector<Carried> current(static_cast<std::size_t>(w) + 2),
        next(static_cast<std::size_t>(w) + 2);
    for (auto& choice : choices)
        choice.pattern = {};
    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), Carried{});
        const bool leftward = y % 2 == 1;
        for (int step = 0; step < w; ++step) {
            const int x = leftward ? w - 1 - step : step;
            const int cell = CellsAcross * (y / CellHeight) + x / CellWidth;
            CellChoice& choice = choices[static_cast<std::size_t>(cell)];
            const Rgb f = VgaColours[static_cast<std::size_t>(choice.foreground)];
            const Rgb b = VgaColours[static_cast<std::size_t>(choice.background)];
            const Rgb picture = rgbOf(frame.pixel(x, y));
            Carried& carried = current[static_cast<std::size_t>(x) + 1];
            if (black.at(x, y)) {
                // Black it stays (its cell has black), and it neither takes nor passes on error.
                if (choice.foreground == 0)
                    setPatternBit(choice.pattern, CellWidth * (y % CellHeight) + x % CellWidth);
                carried = {};
                continue;
            }
            const float wanted[3] = {std::clamp(picture.red + carried[0], 0.0f, 255.0f),
                                     std::clamp(picture.green + carried[1], 0.0f, 255.0f),
                                     std::clamp(picture.blue + carried[2], 0.0f, 255.0f)};
            const float fb[3] = {float(f.red) - b.red, float(f.green) - b.green,
                                 float(f.blue) - b.blue};
            const float length2 = fb[0] * fb[0] + fb[1] * fb[1] + fb[2] * fb[2];
            float along = 0;
            for (int c = 0; c < 3; ++c)
                along += (wanted[c] - (c == 0 ? b.red : c == 1 ? b.green : b.blue)) * fb[c];
            const bool onForeground = length2 == 0 || along * 2 >= length2;
            const Rgb shown = onForeground ? f : b;
            if (onForeground)
                setPatternBit(choice.pattern, CellWidth * (y % CellHeight) + x % CellWidth);
            const Carried error{share * (wanted[0] - shown.red), share * (wanted[1] - shown.green),
                                share * (wanted[2] - shown.blue)};
            const std::size_t here = static_cast<std::size_t>(x) + 1;
            const std::size_t ahead = leftward ? here - 1 : here + 1;
            const std::size_t behind = leftward ? here + 1 : here - 1;
            for (std::size_t c = 0; c < 3; ++c) {
                current[ahead][c] += error[c] * (7.0f / 16);
                next[behind][c] += error[c] * (3.0f / 16);
                next[here][c] += error[c] * (5.0f / 16);
                next[ahead][c] += error[c] * (1.0f / 16);
            }
        }
        std::swap(current, next);
    }
}

// The flat colour that costs a cell least, and that cost.
int bestFlatColour(const CellDistances& distances, int cell, double& cost) {
    int best = 0;
    cost = -1;
    for (int colour = 0; colour < PaletteSize; ++colour) {
        double sum = 0;
        for (int pixel = 0; pixel < CellPixels; ++pixel)
            sum += distances.at(cell, pixel)[static_cast<std::size_t>(colour)];
        if (cost < 0 || sum < cost) {
            cost = sum;
            best = colour;
        }
    }
    return best;
}

CellChoice flatChoice(int colour) {
    CellChoice choice{colour, 0, {}};
    if (colour < VgaBackgroundCount)
        choice.background = colour;
    else
        choice.pattern.fill(0xFF);
    return choice;
}

bool isFlat(const Pattern& pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t l) { return l == 0; }) ||
           std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t l) { return l == 0xFF; });
}

// A flat cell in the one form every flat cell of that colour takes.
CellChoice settled(const CellChoice& choice) {
    if (std::all_of(choice.pattern.begin(), choice.pattern.end(),
                    [](std::uint8_t l) { return l == 0xFF; }))
        return flatChoice(choice.foreground);
    if (std::all_of(choice.pattern.begin(), choice.pattern.end(),
                    [](std::uint8_t l) { return l == 0; }))
        return flatChoice(choice.background);
    return choice;
}

// The best colours for a given pattern in a cell (set pixels the foreground, clear ones the
// background), and the cost.
CellChoice coloursFor(const CellDistances& distances, int cell, const Pattern& pattern,
                      double& cost) {
    std::array<double, PaletteSize> set{}, clear{};
    for (int pixel = 0; pixel < CellPixels; ++pixel) {
        const auto& d = distances.at(cell, pixel);
        auto& sums = patternBit(pattern, pixel) ? set : clear;
        for (std::size_t c = 0; c < PaletteSize; ++c)
            sums[c] += d[c];
    }
    const auto foreground = std::min_element(set.begin(), set.end()) - set.begin();
    const auto background =
        std::min_element(clear.begin(), clear.begin() + VgaBackgroundCount) - clear.begin();
    cost = set[static_cast<std::size_t>(foreground)] + clear[static_cast<std::size_t>(background)];
    return {static_cast<int>(foreground), static_cast<int>(background), pattern};
}

// Keeps at most maxGlyphs patterns besides the flat ones: those whose cells would lose most
// by being flat; every other cell takes a kept pattern, with the colours that suit it best,
// or flat, whichever comes closest.
void limitGlyphs(const CellDistances& distances, int maxGlyphs, std::vector<CellChoice>& choices) {
    struct Candidate {
        Pattern pattern;
        double gain; // what its cells would lose by being made flat
    };
    std::vector<Candidate> candidates;
    for (int cell = 0; cell < distances.cells; ++cell) {
        const CellChoice& choice = choices[static_cast<std::size_t>(cell)];
        if (isFlat(choice.pattern))
            continue;
        double flat = 0;
        (void)bestFlatColour(distances, cell, flat);
        const double gain = flat - choiceCost(distances, cell, choice);
        const auto same = std::find_if(candidates.begin(), candidates.end(),
                                       [&](const auto& c) { return c.pattern == choice.pattern; });
        if (same != candidates.end())
            same->gain += gain;
        else
            candidates.push_back({choice.pattern, gain});
    }
    const auto kept = static_cast<std::size_t>(std::max(maxGlyphs, 0));
    if (candidates.size() <= kept)
        return;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.gain > y.gain; });
    candidates.resize(kept);
    for (int cell = 0; cell < distances.cells; ++cell) {
        CellChoice& choice = choices[static_cast<std::size_t>(cell)];
        if (isFlat(choice.pattern) ||
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const Candidate& c) { return c.pattern == choice.pattern; }))
            continue;
        double best = 0;
        CellChoice chosen = flatChoice(bestFlatColour(distances, cell, best));
        for (const Candidate& candidate : candidates) {
            double cost = 0;
            const CellChoice option = coloursFor(distances, cell, candidate.pattern, cost);
            if (cost < best) {
                best = cost;
                chosen = option;
            }
        }
        choice = chosen;
    }
}

// The search as seen: pixels and cell colours changed one at a time wherever that brings what
// the eye takes in (the frame and the shown logo blurred by the eye's Gaussian, compared in
// CIELAB) closer. Each pixel's CIELAB difference is taken as linear in its blurred sRGB
// difference around the picture's own blurred colour, so that a change is priced over the
// pixels its blur reaches without a colour conversion. A change is made only when it gains
// more than minimumGain CIELAB units summed over the pixels.
class SeenSearch {
  public:
    SeenSearch(const PixelBuffer& frame, const KeptBlack& black, std::vector<CellChoice>& choices)
        : w_(frame.width()), h_(frame.height()), black_(black), choices_(choices) {
        const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
        const double sigma2 = SeenBlurSigma * SeenBlurSigma;
        double sum = 0;
        for (int i = -Radius; i <= Radius; ++i)
            sum += std::exp(-0.5 * i * i / sigma2);
        for (int i = -Radius; i <= Radius; ++i)
            g_[static_cast<std::size_t>(i + Radius)] =
                static_cast<float>(std::exp(-0.5 * i * i / sigma2) / sum);

        std::vector<Vec> picture(n), shown(n);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgb p = rgbOf(frame.pixel(x, y));
                picture[at(x, y)] = {float(p.red), float(p.green), float(p.blue)};
                shown[at(x, y)] = colourOf(x, y);
            }
        const std::vector<Vec> seenPicture = blurred(picture);
        seenShown_ = blurred(shown);
        wanted_.resize(n);
        jacobian_.resize(n);
        difference_.resize(n);
        distance_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vec& c = seenPicture[i];
            wanted_[i] = labFromSrgb(c[0] / 255, c[1] / 255, c[2] / 255);
            settle(i);
        }
    }

    // One pass over every pixel: a pixel takes its cell's other colour where that gains; with
    // keepFlat, cells of one colour keep it (a flat area stays flat).
    void flipPixels(float minimumGain, bool keepFlat) {
        byCellRows([&](int cellRow) { flipPixels(cellRow, minimumGain, keepFlat); });
    }

    // One pass over every cell: its foreground or background becomes another colour where
    // that gains, its pattern kept.
    void recolourCells(float minimumGain) {
        byCellRows([&](int cellRow) {
            for (int column = 0; column < CellsAcross; ++column)
                recolourCell(CellsAcross * cellRow + column, minimumGain);
        });
    }

  private:
    // Runs work on every cell row: first on the even rows side by side, then on the odd ones.
    // A change reaches Radius pixels into the rows beside its own and no further, so rows of
    // one parity never touch the same pixels, and the result is the same on any number of
    // threads.
    template <typename Work> void byCellRows(Work work) {
        const int rows = h_ / CellHeight;
        for (int parity = 0; parity < 2; ++parity) {
            std::vector<std::thread> threads;
            for (int row = parity; row < rows; row += 2) {
                if (row + 2 < rows && std::thread::hardware_concurrency() > 1)
                    threads.emplace_back([&work, row] { work(row); });
                else
                    work(row);
            }
            for (std::thread& thread : threads)
                thread.join();
        }
    }

    void flipPixels(int cellRow, float minimumGain, bool keepFlat) {
        for (int y = CellHeight * cellRow; y < CellHeight * (cellRow + 1); ++y)
            for (int x = 0; x < w_; ++x) {
                CellChoice& choice = cellAt(x, y);
                if ((keepFlat && isFlat(choice.pattern)) || black_.at(x, y))
                    continue;
                const int pixel = CellWidth * (y % CellHeight) + x % CellWidth;
                const bool set = patternBit(choice.pattern, pixel);
                const Vec from = colourVec(set ? choice.foreground : choice.background);
                const Vec to = colourVec(set ? choice.background : choice.foreground);
                const Vec change{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
                if (change == Vec{})
                    continue;
                const float reachable = reachableGain(x, y);
                if (reachable <= minimumGain ||
                    pointGain(x, y, change, minimumGain, reachable) <= minimumGain ||
                    exactPointGain(x, y, change, minimumGain, reachable) <= minimumGain)
                    continue;
                applyPoint(x, y, change);
                choice.pattern[static_cast<std::size_t>(pixel / CellWidth)] ^=
                    static_cast<std::uint8_t>(0x80 >> (pixel % CellWidth));
            }
    }

    void recolourCell(int cell, float minimumGain) {
        CellChoice& choice = choices_[static_cast<std::size_t>(cell)];
        for (const bool foreground : {true, false}) {
            const int count = foreground ? PaletteSize : VgaBackgroundCount;
            const int current = foreground ? choice.foreground : choice.background;
            const Spread spread = spreadOf(cell, choice.pattern, foreground);
            if (spread.empty || showsKeptBlack(cell, choice.pattern, foreground))
                continue;
            float best = minimumGain;
            int chosen = current;
            for (int colour = 0; colour < count; ++colour) {
                if (colour == current)
                    continue;
                const Vec a = colourVec(colour), b = colourVec(current);
                const Vec change{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
                if (spreadGain(spread, change) <= minimumGain)
                    continue;
                const float gain = exactSpreadGain(spread, change);
                if (gain > best) {
                    best = gain;
                    chosen = colour;
                }
            }
            if (chosen == current)
                continue;
            const Vec a = colourVec(chosen), b = colourVec(current);
            applySpread(spread, {a[0] - b[0], a[1] - b[1], a[2] - b[2]});
            (foreground ? choice.foreground : choice.background) = chosen;
        }
    }

    // The reach of a change through the blur: three times SeenBlurSigma, past which its weight
    // is below a thousandth.
    static constexpr int Radius = 3;
    using Vec = std::array<float, 3>;
    using Matrix = std::array<Vec, 3>;

    // How a change of colour at a set of pixels reaches the blurred pixels around them.
    struct Spread {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<float> weight; // row by row over the rectangle
        bool empty = true;
    };

    static Vec times(const Matrix& m, const Vec& v) {
        return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
                m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
    }
    static float length(const Vec& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
               static_cast<std::size_t>(x);
    }
    CellChoice& cellAt(int x, int y) {
        return choices_[static_cast<std::size_t>(CellsAcross * (y / CellHeight) + x / CellWidth)];
    }
    static Vec colourVec(int index) {
        const Rgb c = VgaColours[static_cast<std::size_t>(index)];
        return {float(c.red), float(c.green), float(c.blue)};
    }
    Vec colourOf(int x, int y) {
        const CellChoice& choice = cellAt(x, y);
        const int pixel = CellWidth * (y % CellHeight) + x % CellWidth;
        return colourVec(patternBit(choice.pattern, pixel) ? choice.foreground : choice.background);
    }

    std::vector<Vec> blurred(const std::vector<Vec>& image) const {
        std::vector<Vec> across(image.size()), result(image.size());
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Vec sum{};
                for (int i = -Radius; i <= Radius; ++i) {
                    const Vec& p = image[at(std::clamp(x + i, 0, w_ - 1), y)];
                    for (std::size_t k = 0; k < 3; ++k)
                        sum[k] += g_[static_cast<std::size_t>(i + Radius)] * p[k];
                }
                across[at(x, y)] = sum;
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Vec sum{};
                for (int i = -Radius; i <= Radius; ++i) {
                    const Vec& p = across[at(x, std::clamp(y + i, 0, h_ - 1))];
                    for (std::size_t k = 0; k < 3; ++k)
                        sum[k] += g_[static_cast<std::size_t>(i + Radius)] * p[k];
                }
                result[at(x, y)] = sum;
            }
        return result;
    }

    // The most any change of pixel (x, y) can gain: the difference left around it.
    float reachableGain(int x, int y) const {
        float left = 0;
        for (int py = std::max(y - Radius, 0); py <= std::min(y + Radius, h_ - 1); ++py)
            for (int px = std::max(x - Radius, 0); px <= std::min(x + Radius, w_ - 1); ++px)
                left += distance_[at(px, py)];
        return left;
    }

    // What changing the colour of pixel (x, y) by change gains, summed over the blurred pixels
    // around it, each priced by gainAt(pixel, weight). No pixel gains more than its difference,
    // so the sum stops early, at no more than minimumGain, once what is left of reachable
    // cannot lift it above minimumGain.
    template <typename GainAt>
    float boundedGain(int x, int y, float minimumGain, float reachable, GainAt gainAt) const {
        float gain = 0;
        for (int py = std::max(y - Radius, 0); py <= std::min(y + Radius, h_ - 1); ++py)
            for (int px = std::max(x - Radius, 0); px <= std::min(x + Radius, w_ - 1); ++px) {
                const std::size_t i = at(px, py);
                const float weight = g_[static_cast<std::size_t>(px - x + Radius)] *
                                     g_[static_cast<std::size_t>(py - y + Radius)];
                gain += gainAt(i, weight);
                reachable -= distance_[i];
                if (gain + reachable <= minimumGain)
                    return minimumGain;
            }
        return gain;
    }

    // What a pixel gains when its blurred colour moves by weight x change, by the slope: its
    // difference moved along the jacobian.
    float slopeGain(std::size_t i, float weight, const Vec& change) const {
        const Vec step = times(jacobian_[i], change);
        const Vec& d = difference_[i];
        return distance_[i] -
               length({d[0] + weight * step[0], d[1] + weight * step[1], d[2] + weight * step[2]});
    }

    float pointGain(int x, int y, const Vec& change, float minimumGain, float reachable) const {
        return boundedGain(x, y, minimumGain, reachable, [&](std::size_t i, float weight) {
            return slopeGain(i, weight, change);
        });
    }

    // The same, the CIELAB colours taken from the table instead of the slope.
    float exactPointGain(int x, int y, const Vec& change, float minimumGain,
                         float reachable) const {
        return boundedGain(x, y, minimumGain, reachable, [&](std::size_t i, float weight) {
            return exactStepGain(i, weight, change);
        });
    }

    float exactStepGain(std::size_t i, float weight, const Vec& change) const {
        const Vec& c = seenShown_[i];
        const Lab after = seenLab(
            {c[0] + weight * change[0], c[1] + weight * change[1], c[2] + weight * change[2]});
        return distance_[i] - labDistance(after, wanted_[i]);
    }

    void applyPoint(int x, int y, const Vec& change) {
        for (int dy = -Radius; dy <= Radius; ++dy) {
            const int py = y + dy;
            if (py < 0 || py >= h_)
                continue;
            for (int dx = -Radius; dx <= Radius; ++dx) {
                const int px = x + dx;
                if (px < 0 || px >= w_)
                    continue;
                const float weight = g_[static_cast<std::size_t>(dx + Radius)] *
                                     g_[static_cast<std::size_t>(dy + Radius)];
                add(at(px, py), weight, change);
            }
        }
    }

    void add(std::size_t i, float weight, const Vec& change) {
        for (std::size_t k = 0; k < 3; ++k)
            seenShown_[i][k] += weight * change[k];
        settle(i);
    }

    // The CIELAB difference of a pixel as seen now, and how it changes with the blurred sRGB
    // colour there (from the table of CIELAB colours, four levels either side).
    void settle(std::size_t i) {
        const Vec& c = seenShown_[i];
        const Lab now = seenLab(c);
        difference_[i] = {now.l - wanted_[i].l, now.a - wanted_[i].a, now.b - wanted_[i].b};
        distance_[i] = length(difference_[i]);
        for (std::size_t k = 0; k < 3; ++k) {
            Vec up = c, down = c;
            up[k] = std::min(c[k] + 4.0f, 255.0f);
            down[k] = std::max(c[k] - 4.0f, 0.0f);
            const float step = up[k] - down[k];
            const Lab u = seenLab(up), d = seenLab(down);
            jacobian_[i][0][k] = (u.l - d.l) / step;
            jacobian_[i][1][k] = (u.a - d.a) / step;
            jacobian_[i][2][k] = (u.b - d.b) / step;
        }
    }

    // CIELAB of blurred sRGB channels 0 to 255, interpolated in a table of 33 levels a side.
    static Lab seenLab(const Vec& c) {
        static constexpr int Levels = 33;
        static const std::vector<Lab> table = [] {
            std::vector<Lab> t(Levels * Levels * Levels);
            for (int r = 0; r < Levels; ++r)
                for (int g = 0; g < Levels; ++g)
                    for (int b = 0; b < Levels; ++b)
                        t[static_cast<std::size_t>((r * Levels + g) * Levels + b)] =
                            labFromSrgb(r / 32.0f, g / 32.0f, b / 32.0f);
            return t;
        }();
        int base[3];
        float frac[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const float v = std::clamp(c[k], 0.0f, 255.0f) * (32.0f / 255.0f);
            base[k] = std::min(static_cast<int>(v), Levels - 2);
            frac[k] = v - static_cast<float>(base[k]);
        }
        Lab result;
        for (int corner = 0; corner < 8; ++corner) {
            const int r = base[0] + (corner >> 2), g = base[1] + ((corner >> 1) & 1),
                      b = base[2] + (corner & 1);
            const float weight = ((corner >> 2) ? frac[0] : 1 - frac[0]) *
                                 (((corner >> 1) & 1) ? frac[1] : 1 - frac[1]) *
                                 ((corner & 1) ? frac[2] : 1 - frac[2]);
            const Lab& t = table[static_cast<std::size_t>((r * Levels + g) * Levels + b)];
            result.l += weight * t.l;
            result.a += weight * t.a;
            result.b += weight * t.b;
        }
        return result;
    }

    // Whether a pixel that must stay black shows the cell's foreground (or background).
    bool showsKeptBlack(int cell, const Pattern& pattern, bool foreground) const {
        for (int pixel = 0; pixel < CellPixels; ++pixel) {
            const Point p = framePoint(cell, pixel);
            if (black_.at(p.x, p.y) && patternBit(pattern, pixel) == foreground)
                return true;
        }
        return false;
    }

    // The blurred reach of the cell's pixels that show its foreground (or background).
    Spread spreadOf(int cell, const Pattern& pattern, bool foreground) const {
        Spread spread;
        const int cellLeft = CellWidth * (cell % CellsAcross);
        const int cellTop = CellHeight * (cell / CellsAcross);
        spread.left = std::max(cellLeft - Radius, 0);
        spread.top = std::max(cellTop - Radius, 0);
        const int right = std::min(cellLeft + CellWidth + Radius, w_);
        const int bottom = std::min(cellTop + CellHeight + Radius, h_);
        spread.width = right - spread.left;
        spread.height = bottom - spread.top;
        // The mask blurred across, then down, within the rectangle.
        std::vector<float> across(static_cast<std::size_t>(spread.width) * spread.height);
        for (int pixel = 0; pixel < CellPixels; ++pixel) {
            if (patternBit(pattern, pixel) != foreground)
                continue;
            spread.empty = false;
            const int x = cellLeft + pixel % CellWidth;
            const int y = cellTop + pixel / CellWidth;
            for (int dx = -Radius; dx <= Radius; ++dx) {
                const int px = x + dx;
                if (px < spread.left || px >= right)
                    continue;
                across[static_cast<std::size_t>(y - spread.top) * spread.width +
                       static_cast<std::size_t>(px - spread.left)] +=
                    g_[static_cast<std::size_t>(dx + Radius)];
            }
        }
        spread.weight.assign(across.size(), 0.0f);
        for (int y = 0; y < spread.height; ++y)
            for (int x = 0; x < spread.width; ++x) {
                float sum = 0;
                for (int dy = -Radius; dy <= Radius; ++dy) {
                    const int py = y + dy;
                    if (py < 0 || py >= spread.height)
                        continue;
                    sum += g_[static_cast<std::size_t>(dy + Radius)] *
                           across[static_cast<std::size_t>(py) * spread.width +
                                  static_cast<std::size_t>(x)];
                }
                spread.weight[static_cast<std::size_t>(y) * spread.width +
                              static_cast<std::size_t>(x)] = sum;
            }
        return spread;
    }

    // What changing the colour of a spread's pixels by change gains, summed over the blurred
    // pixels it reaches, each priced by gainAt(pixel, weight).
    template <typename GainAt> float spreadSum(const Spread& spread, GainAt gainAt) const {
        float gain = 0;
        for (int y = 0; y < spread.height; ++y)
            for (int x = 0; x < spread.width; ++x) {
                const float weight = spread.weight[static_cast<std::size_t>(y) * spread.width +
                                                   static_cast<std::size_t>(x)];
                if (weight != 0)
                    gain += gainAt(at(spread.left + x, spread.top + y), weight);
            }
        return gain;
    }

    float spreadGain(const Spread& spread, const Vec& change) const {
        return spreadSum(spread,
                         [&](std::size_t i, float weight) { return slopeGain(i, weight, change); });
    }

    float exactSpreadGain(const Spread& spread, const Vec& change) const {
        return spreadSum(
            spread, [&](std::size_t i, float weight) { return exactStepGain(i, weight, change); });
    }

    void applySpread(const Spread& spread, const Vec& change) {
        for (int y = 0; y < spread.height; ++y)
            for (int x = 0; x < spread.width; ++x) {
                const float weight = spread.weight[static_cast<std::size_t>(y) * spread.width +
                                                   static_cast<std::size_t>(x)];
                if (weight != 0)
                    add(at(spread.left + x, spread.top + y), weight, change);
            }
    }

    int w_;
    int h_;
    const KeptBlack& black_;
    std::vector<CellChoice>& choices_;
    std::array<float, 2 * Radius + 1> g_{};
    std::vector<Lab> wanted_;      // the blurred picture in CIELAB
    std::vector<Vec> seenShown_;   // the blurred shown logo, sRGB 0 to 255
    std::vector<Vec> difference_;  // the blurred shown logo minus the picture, CIELAB
    std::vector<float> distance_;  // its length
    std::vector<Matrix> jacobian_; // how difference_ changes with seenShown_
};

// A new logo of the variant with the choices' cells, each flat one in its settled form.
EpaImage imageOf(const std::vector<CellChoice>& choices, LogoVariant variant) {
    EpaImage image = newEpaImage(variant);
    for (int cell = 0; cell < cellGrid(variant).cellCount; ++cell) {
        const CellChoice& choice = settled(choices[static_cast<std::size_t>(cell)]);
        image[static_cast<std::size_t>(cellAttributeOffset(cell))] =
            textAttributeByte(TextAttribute{choice.foreground, choice.background, false});
        for (int line = 0; line < CellHeight; ++line)
            image[static_cast<std::size_t>(glyphByteOffset(variant, cell, line))] =
                choice.pattern[static_cast<std::size_t>(line)];
    }
    return image;
}

} // namespace

// What the search as seen chose for each cell, and what each choice costs pixel by pixel.
struct CellSearch::State {
    LogoVariant variant = LogoVariant::Tall;
    CellDistances distances;
    std::vector<CellChoice> choices;
    std::vector<double> costs;
};

CellSearch::CellSearch(const PixelBuffer& frame, LogoVariant variant, double dither,
                       const std::vector<bool>& keptBlack) {
    const CellGrid& grid = cellGrid(variant);
    if (frame.width() != PictureWidth || frame.height() != grid.pictureHeight)
        throw std::invalid_argument("convertCells: the frame is not the logo's size");
    const int cells = grid.cellCount;
    if (!keptBlack.empty() && keptBlack.size() != static_cast<std::size_t>(PictureWidth) *
                                                      static_cast<std::size_t>(grid.pictureHeight))
        throw std::invalid_argument("convertCells: keptBlack is not one flag per pixel");
    const KeptBlack black{keptBlack, PictureWidth};
    auto state = std::make_shared<State>();
    state->variant = variant;
    state->distances = cellDistances(frame, cells, black);
    const CellDistances& distances = state->distances;

    std::vector<CellChoice>& choices = state->choices;
    std::vector<double>& costs = state->costs;
    choices.resize(static_cast<std::size_t>(cells));
    costs.resize(static_cast<std::size_t>(cells));
    if (dither > 0) {
        std::vector<Lab> lab(static_cast<std::size_t>(cells) * CellPixels);
        for (int cell = 0; cell < cells; ++cell)
            for (int pixel = 0; pixel < CellPixels; ++pixel) {
                const Point p = framePoint(cell, pixel);
                lab[static_cast<std::size_t>(cell) * CellPixels + static_cast<std::size_t>(pixel)] =
                    labOf(rgbOf(frame.pixel(p.x, p.y)));
            }
        for (int cell = 0; cell < cells; ++cell) {
            const auto [foreground, background] = ditheringPair(lab, cell, black.inCell(cell));
            choices[static_cast<std::size_t>(cell)] = {foreground, background, {}};
        }
        diffuse(frame, dither, black, choices);
    } else {
        for (int cell = 0; cell < cells; ++cell)
            choices[static_cast<std::size_t>(cell)] =
                nearestPair(distances, cell, costs[static_cast<std::size_t>(cell)]);
    }

    {
        SeenSearch search(frame, black, choices);
        // A pixel changes only for a clear gain: without dithering the cells stay mostly flat
        // where flat serves as well; with it, the diffused grain is kept but for its faults.
        const auto gain = static_cast<float>(PlainFlipGain - (PlainFlipGain - DitheredFlipGain) *
                                                                 std::clamp(dither, 0.0, 1.0));
        for (int round = 0; round < SearchRounds; ++round) {
            if (round == 0)
                search.recolourCells(0.0f);
            search.flipPixels(gain, dither <= 0);
        }
        for (int cell = 0; cell < cells; ++cell)
            costs[static_cast<std::size_t>(cell)] =
                choiceCost(distances, cell, choices[static_cast<std::size_t>(cell)]);
    }
    state_ = std::move(state);
}

EpaImage CellSearch::simplified(double flatten, int maxGlyphs) const {
    const State& state = *state_;
    std::vector<CellChoice> choices = state.choices;
    const double allowance = std::clamp(flatten, 0.0, 1.0) * FlattenScale * CellPixels;
    for (int cell = 0; cell < state.distances.cells; ++cell) {
        double flat = 0;
        const int colour = bestFlatColour(state.distances, cell, flat);
        CellChoice& choice = choices[static_cast<std::size_t>(cell)];
        if (flat <= state.costs[static_cast<std::size_t>(cell)] + allowance && allowance > 0)
            choice = flatChoice(colour);
        choice = settled(choice);
    }
    if (maxGlyphs != Unlimited)
        limitGlyphs(state.distances, maxGlyphs, choices);
    return imageOf(choices, state.variant);
}

EpaImage convertCells(const PixelBuffer& frame, LogoVariant variant, const ConversionBudget& budget,
                      const std::vector<bool>& keptBlack) {
    return CellSearch(frame, variant, budget.dither, keptBlack)
        .simplified(budget.flatten, budget.maxGlyphs);
}

EpaImage bestPairPerCell(const PixelBuffer& frame, LogoVariant variant) {
    const CellGrid& grid = cellGrid(variant);
    if (frame.width() != PictureWidth || frame.height() != grid.pictureHeight)
        throw std::invalid_argument("bestPairPerCell: the frame is not the logo's size");
    const std::vector<bool> none;
    const CellDistances distances =
        cellDistances(frame, grid.cellCount, KeptBlack{none, PictureWidth});
    std::vector<CellChoice> choices(static_cast<std::size_t>(grid.cellCount));
    for (int cell = 0; cell < grid.cellCount; ++cell) {
        double cost = 0;
        choices[static_cast<std::size_t>(cell)] = nearestPair(distances, cell, cost);
    }
    return imageOf(choices, variant);
}

} // namespace logowerk
