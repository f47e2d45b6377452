#include "awbm/quantize.h"

#include "awbm/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace logowerk::awbm {
namespace {

float distance2(const Lab& x, const Lab& y) {
    return labDistance2(x, y);
}

Lab labOf(Color c) {
    return logowerk::labOf(c.red, c.green, c.blue);
}

// The 6-bit levels nearest to a colour.
DacLevels levelsOf(const Lab& c) {
    const Srgb srgb = srgbFromLab(c);
    return {static_cast<std::uint8_t>(std::lround(srgb.red * 63.0f)),
            static_cast<std::uint8_t>(std::lround(srgb.green * 63.0f)),
            static_cast<std::uint8_t>(std::lround(srgb.blue * 63.0f))};
}

// The 6-bit level nearest to an 8-bit value.
std::uint8_t levelOf(std::uint8_t value) {
    return static_cast<std::uint8_t>((value * 63 + 127) / 255);
}

// Colours taken to 6-bit levels, as one number each: red, green, blue 6 bits apiece.
constexpr int KeyCount = 1 << 18;
int keyOf(DacLevels c) {
    return (c.red << 12) | (c.green << 6) | c.blue;
}
DacLevels levelsOfKey(int key) {
    return {static_cast<std::uint8_t>(key >> 12), static_cast<std::uint8_t>((key >> 6) & 63),
            static_cast<std::uint8_t>(key & 63)};
}
int keyOf(Color c) {
    return keyOf(DacLevels{levelOf(c.red), levelOf(c.green), levelOf(c.blue)});
}

struct Sample {
    Lab lab;
    double weight;
    int key;
};

// The colours to choose the palette from, weighted by their pixels: each 6-bit colour, or
// where there are more than MaxSamples of them (a photo's noise), the mean of the colours
// that share their top five bits, which costs the choice next to nothing and bounds its time.
constexpr std::size_t MaxSamples = 65536;
std::vector<Sample> samplesOf(const std::vector<int>& keys,
                              const std::vector<std::uint32_t>& histogram) {
    std::vector<Sample> samples;
    if (keys.size() <= MaxSamples) {
        samples.reserve(keys.size());
        for (int key : keys)
            samples.push_back({labOf(toColor(levelsOfKey(key))),
                               static_cast<double>(histogram[static_cast<std::size_t>(key)]), key});
        return samples;
    }
    struct Bin {
        double weight = 0, l = 0, a = 0, b = 0;
    };
    std::vector<Bin> bins(1 << 15);
    for (int key : keys) {
        const int bin = ((key >> 13) << 10) | (((key >> 7) & 31) << 5) | ((key >> 1) & 31);
        const double weight = histogram[static_cast<std::size_t>(key)];
        const Lab lab = labOf(toColor(levelsOfKey(key)));
        Bin& into = bins[static_cast<std::size_t>(bin)];
        into.weight += weight;
        into.l += weight * lab.l;
        into.a += weight * lab.a;
        into.b += weight * lab.b;
    }
    for (std::size_t bin = 0; bin < bins.size(); ++bin)
        if (bins[bin].weight > 0) {
            const Bin& b = bins[bin];
            samples.push_back(
                {{static_cast<float>(b.l / b.weight), static_cast<float>(b.a / b.weight),
                  static_cast<float>(b.b / b.weight)},
                 b.weight,
                 static_cast<int>(bin)});
        }
    return samples;
}

// Splits samples into at most count boxes, each time the box of the largest weighted spread
// along its widest axis at its weighted median, and returns the boxes' weighted means.
std::vector<Lab> medianCut(std::vector<Sample> samples, std::size_t count) {
    struct Box {
        std::size_t begin, end;
        int axis = 0;
        double spread = 0; // weighted variance along axis, times the weight
    };
    const auto component = [](const Lab& c, int axis) {
        return axis == 0 ? c.l : axis == 1 ? c.a : c.b;
    };
    const auto measure = [&](Box& box) {
        double weight = 0, sum[3] = {}, square[3] = {};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const Sample& s = samples[i];
            weight += s.weight;
            for (int axis = 0; axis < 3; ++axis) {
                const double v = component(s.lab, axis);
                sum[axis] += s.weight * v;
                square[axis] += s.weight * v * v;
            }
        }
        box.spread = -1;
        if (box.end - box.begin < 2)
            return;
        for (int axis = 0; axis < 3; ++axis) {
            const double spread = square[axis] - sum[axis] * sum[axis] / weight;
            if (spread > box.spread) {
                box.spread = spread;
                box.axis = axis;
            }
        }
    };
    std::vector<Box> boxes{{0, samples.size()}};
    measure(boxes[0]);
    while (boxes.size() < count) {
        const auto widest =
            std::max_element(boxes.begin(), boxes.end(),
                             [](const Box& x, const Box& y) { return x.spread < y.spread; });
        if (widest->spread <= 0)
            break;
        Box box = *widest;
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = samples.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [&](const Sample& x, const Sample& y) {
            return component(x.lab, box.axis) < component(y.lab, box.axis);
        });
        double total = 0;
        for (auto it = first; it != last; ++it)
            total += it->weight;
        double running = 0;
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += samples[i].weight;
            split = i + 1;
            if (running >= total / 2)
                break;
        }
        Box low{box.begin, split}, high{split, box.end};
        measure(low);
        measure(high);
        *widest = low;
        boxes.push_back(high);
    }
    std::vector<Lab> means;
    for (const Box& box : boxes) {
        double weight = 0, l = 0, a = 0, b = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const Sample& s = samples[i];
            weight += s.weight;
            l += s.weight * s.lab.l;
            a += s.weight * s.lab.a;
            b += s.weight * s.lab.b;
        }
        means.push_back({static_cast<float>(l / weight), static_cast<float>(a / weight),
                         static_cast<float>(b / weight)});
    }
    return means;
}

std::size_t nearest(const Lab& c, const std::vector<Lab>& palette) {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const float d = distance2(c, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Rounds of Lloyd's iterations on the weighted samples, from the median cut's means, each
// centre moved to its samples' mean weighted also by the inverse of their distance (at least 1)
// to it, which leans towards the mean distance that is measured rather than its square.
// Hamerly's bounds spare most searches: a sample keeps its centre while the distance to it
// (bounded from above) is no more than the distance to any other centre (bounded from below)
// or than half the way from its centre to that centre's nearest neighbour.
void refine(const std::vector<Sample>& samples, std::vector<Lab>& centres, int rounds) {
    const std::size_t k = centres.size();
    const std::size_t n = samples.size();
    std::vector<std::size_t> owner(n, 0);
    std::vector<float> upper(n), lower(n);
    const auto search = [&](std::size_t i) {
        float first = std::numeric_limits<float>::max(), second = first;
        std::size_t best = 0;
        for (std::size_t c = 0; c < k; ++c) {
            const float d = distance2(samples[i].lab, centres[c]);
            if (d < first) {
                second = first;
                first = d;
                best = c;
            } else if (d < second) {
                second = d;
            }
        }
        owner[i] = best;
        upper[i] = std::sqrt(first);
        lower[i] = second == std::numeric_limits<float>::max() ? second : std::sqrt(second);
    };
    for (std::size_t i = 0; i < n; ++i)
        search(i);
    std::vector<float> half(k), shift(k);
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> weight(k), l(k), a(k), b(k);
        for (std::size_t i = 0; i < n; ++i) {
            const Sample& s = samples[i];
            const double v = s.weight / std::max(1.0f, upper[i]);
            weight[owner[i]] += v;
            l[owner[i]] += v * s.lab.l;
            a[owner[i]] += v * s.lab.a;
            b[owner[i]] += v * s.lab.b;
        }
        float largest = 0;
        for (std::size_t c = 0; c < k; ++c) {
            const Lab before = centres[c];
            if (weight[c] > 0)
                centres[c] = {static_cast<float>(l[c] / weight[c]),
                              static_cast<float>(a[c] / weight[c]),
                              static_cast<float>(b[c] / weight[c])};
            shift[c] = std::sqrt(distance2(before, centres[c]));
            largest = std::max(largest, shift[c]);
        }
        if (largest == 0)
            break;
        for (std::size_t c = 0; c < k; ++c) {
            float closest = std::numeric_limits<float>::max();
            for (std::size_t d = 0; d < k; ++d)
                if (d != c)
                    closest = std::min(closest, distance2(centres[c], centres[d]));
            half[c] = std::sqrt(closest) / 2;
        }
        for (std::size_t i = 0; i < n; ++i) {
            upper[i] += shift[owner[i]];
            lower[i] -= largest;
            if (upper[i] <= std::max(lower[i], half[owner[i]]))
                continue;
            upper[i] = std::sqrt(distance2(samples[i].lab, centres[owner[i]])); // tighten
            if (upper[i] <= std::max(lower[i], half[owner[i]]))
                continue;
            search(i);
        }
    }
}

// Luminance for ordering entries darkest first (ties by the levels, so the order is fixed).
int lightness(DacLevels c) {
    return 299 * c.red + 587 * c.green + 114 * c.blue;
}

} // namespace

Picture quantize(std::span<const Color> pixels, int width, int height, Depth depth,
                 const QuantizeOptions& options) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("quantize: pixels do not match the size");
    const std::size_t entries = static_cast<std::size_t>(colorCount(depth));
    const bool fullScreen = options.fullScreen && depth == Depth::Colors16;
    const std::vector<bool>* kept = options.keptBlack;
    if (kept != nullptr && !kept->empty() && kept->size() != pixels.size())
        throw std::invalid_argument("quantize: keptBlack does not match the pixels");
    const bool keepsBlack =
        kept != nullptr && std::find(kept->begin(), kept->end(), true) != kept->end();

    std::vector<std::uint32_t> histogram(KeyCount);
    for (Color c : pixels)
        ++histogram[static_cast<std::size_t>(keyOf(c))];
    std::vector<int> keys;
    for (int key = 0; key < KeyCount; ++key)
        if (histogram[static_cast<std::size_t>(key)] != 0)
            keys.push_back(key);
    const int whiteKey = keyOf(DacLevels{63, 63, 63});
    const bool hasWhite = histogram[static_cast<std::size_t>(whiteKey)] != 0;

    Picture picture;
    // Entry 15 stays white in a 16-colour palette unless every entry holds a colour of its own;
    // in a full-screen picture always.
    const bool keepWhite = depth == Depth::Colors16 && (fullScreen || keys.size() != entries ||
                                                        (keys.size() == entries && hasWhite));
    // The entries a chosen colour may take, in order.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < entries; ++i)
        if (!(keepWhite && i == static_cast<std::size_t>(WhiteEntry)) &&
            !(fullScreen && i == static_cast<std::size_t>(FullScreenHiddenValue)))
            slots.push_back(i);
    const std::size_t limit =
        static_cast<std::size_t>(std::max(options.maxColors - (keepWhite ? 1 : 0), 1));
    const std::size_t free = std::min(slots.size(), limit);
    const std::size_t otherKeys = keys.size() - (keepWhite && hasWhite ? 1 : 0);
    const bool exact = otherKeys <= free;

    // The chosen colours, then their entries.
    std::vector<DacLevels> chosen;
    if (exact) {
        for (int key : keys)
            if (!(keepWhite && key == whiteKey))
                chosen.push_back(levelsOfKey(key));
    } else {
        std::vector<Sample> samples = samplesOf(keys, histogram);
        std::vector<Lab> centres = medianCut(samples, free);
        refine(samples, centres, depth == Depth::Colors16 ? 40 : 8);
        for (const Lab& c : centres)
            chosen.push_back(levelsOf(c));
        // Pixels kept black need black itself: the darkest choice becomes it.
        if (keepsBlack) {
            auto darkest =
                std::min_element(chosen.begin(), chosen.end(), [](DacLevels x, DacLevels y) {
                    return lightness(x) < lightness(y);
                });
            *darkest = DacLevels{0, 0, 0};
        }
    }
    std::sort(chosen.begin(), chosen.end(), [](DacLevels x, DacLevels y) {
        return lightness(x) != lightness(y) ? lightness(x) < lightness(y) : keyOf(x) < keyOf(y);
    });
    slots.resize(chosen.size());

    picture.width = width;
    picture.height = height;
    picture.depth = depth;
    picture.palette.resize(entries);
    for (std::size_t i = 0; i < entries; ++i)
        picture.palette[i] = i < VgaLevels.size() ? VgaLevels[i] : DacLevels{};
    for (std::size_t i = 0; i < chosen.size(); ++i)
        picture.palette[slots[i]] = chosen[i];
    if (keepWhite)
        picture.palette[WhiteEntry] = DacLevels{63, 63, 63};

    // The entries a pixel may take, as they show.
    std::vector<std::size_t> usable = slots;
    if (keepWhite)
        usable.push_back(WhiteEntry);
    std::vector<Lab> shown;
    for (std::size_t entry : usable)
        shown.push_back(labOf(toColor(picture.palette[entry])));

    picture.pixels.resize(pixels.size());
    // The nearest usable entry to each 6-bit colour, looked up once (-1: not yet).
    std::vector<std::int16_t> entryOf(KeyCount, -1);
    const auto nearestOf = [&](int key) {
        auto& entry = entryOf[static_cast<std::size_t>(key)];
        if (entry < 0)
            entry = static_cast<std::int16_t>(nearest(labOf(toColor(levelsOfKey(key))), shown));
        return static_cast<std::size_t>(entry);
    };
    const auto flatten = static_cast<float>(std::max(options.flatten, 0.0));
    const float share = exact ? 0.0f : static_cast<float>(std::clamp(options.dither, 0.0, 1.0));
    if (share <= 0 && flatten <= 0) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            picture.pixels[i] = static_cast<std::uint8_t>(usable[nearestOf(keyOf(pixels[i]))]);
        return picture;
    }

    // Error diffusion (Floyd-Steinberg) in sRGB, where the eye's blur mixes neighbouring
    // pixels, the rows in turn left to right and right to left; each pixel takes the entry
    // nearest in CIELAB to its colour with the carried error, or with flatten the entry before
    // it where that is nearly as near.
    std::vector<Color> entryColor;
    for (std::size_t entry : usable)
        entryColor.push_back(toColor(picture.palette[entry]));
    using Carried = std::array<float, 3>;
    // What one pixel passes on, per channel, is held within a bound: where the palette has no
    // entry near a run of pixels (a dark surround whose darkest entries are of one hue), the
    // error they cannot take would otherwise build up and be paid back as a smear of another
    // colour. A palette of few entries needs the larger bound to mix its colours at all.
    const float errorBound = usable.size() > 16 ? 40.0f : 80.0f;
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<Carried> current(w + 2), next(w + 2);
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), Carried{});
        const bool leftward = y % 2 == 1;
        std::size_t previous = shown.size();
        for (std::size_t step = 0; step < w; ++step) {
            const std::size_t x = leftward ? w - 1 - step : step;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            Carried& carried = current[x + 1];
            if (keepsBlack && (*kept)[i]) {
                // Black it stays, and it neither takes nor passes on error.
                picture.pixels[i] = static_cast<std::uint8_t>(usable[nearestOf(0)]);
                previous = shown.size();
                carried = {};
                continue;
            }
            const float wanted[3] = {std::clamp(pixels[i].red + carried[0], 0.0f, 255.0f),
                                     std::clamp(pixels[i].green + carried[1], 0.0f, 255.0f),
                                     std::clamp(pixels[i].blue + carried[2], 0.0f, 255.0f)};
            const Color target{static_cast<std::uint8_t>(std::lround(wanted[0])),
                               static_cast<std::uint8_t>(std::lround(wanted[1])),
                               static_cast<std::uint8_t>(std::lround(wanted[2]))};
            std::size_t k = nearestOf(keyOf(target));
            if (flatten > 0 && previous < shown.size() && previous != k) {
                const Lab seen = labOf(target);
                if (std::sqrt(distance2(seen, shown[previous])) -
                        std::sqrt(distance2(seen, shown[k])) <
                    flatten)
                    k = previous;
            }
            previous = k;
            picture.pixels[i] = static_cast<std::uint8_t>(usable[k]);
            const Color& got = entryColor[k];
            const Carried error{
                std::clamp(share * (wanted[0] - got.red), -errorBound, errorBound),
                std::clamp(share * (wanted[1] - got.green), -errorBound, errorBound),
                std::clamp(share * (wanted[2] - got.blue), -errorBound, errorBound)};
            const std::size_t ahead = leftward ? x : x + 2; // x - 1 or x + 1, shifted by one
            const std::size_t behind = leftward ? x + 2 : x;
            for (std::size_t c = 0; c < 3; ++c) {
                current[ahead][c] += error[c] * (7.0f / 16);
                next[behind][c] += error[c] * (3.0f / 16);
                next[x + 1][c] += error[c] * (5.0f / 16);
                next[ahead][c] += error[c] * (1.0f / 16);
            }
        }
        std::swap(current, next);
    }
    return picture;
}

} // namespace logowerk::awbm
