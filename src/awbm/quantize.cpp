#include "awbm/quantize.h"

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

// A colour in OKLab: lightness and two opponent axes.
struct Lab {
    float l = 0;
    float a = 0;
    float b = 0;
};

float distance2(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

float linearFromSrgb(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float srgbFromLinear(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = linearFromSrgb(static_cast<float>(i) / 255.0f);
        return t;
    }();
    return table;
}

Lab labFromLinear(float r, float g, float b) {
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Lab labOf(Color c) {
    const auto& t = linearTable();
    return labFromLinear(t[c.red], t[c.green], t[c.blue]);
}

// The 6-bit levels nearest to a colour in OKLab.
DacLevels levelsOf(const Lab& c) {
    const float l = c.l + 0.3963377774f * c.a + 0.2158037573f * c.b;
    const float m = c.l - 0.1055613458f * c.a - 0.0638541728f * c.b;
    const float s = c.l - 0.0894841775f * c.a - 1.2914855480f * c.b;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    const float rgb[3] = {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
                          -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
                          -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
    std::uint8_t level[3];
    for (int i = 0; i < 3; ++i)
        level[i] = static_cast<std::uint8_t>(std::lround(srgbFromLinear(rgb[i]) * 63.0f));
    return {level[0], level[1], level[2]};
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

// Lloyd's iterations on the weighted samples, from the median cut's means.
void refine(const std::vector<Sample>& samples, std::vector<Lab>& centres, int rounds) {
    std::vector<std::size_t> owner(samples.size(), centres.size());
    for (int round = 0; round < rounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const std::size_t n = nearest(samples[i].lab, centres);
            moved = moved || n != owner[i];
            owner[i] = n;
        }
        if (!moved)
            break;
        std::vector<double> weight(centres.size()), l(centres.size()), a(centres.size()),
            b(centres.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            weight[owner[i]] += s.weight;
            l[owner[i]] += s.weight * s.lab.l;
            a[owner[i]] += s.weight * s.lab.a;
            b[owner[i]] += s.weight * s.lab.b;
        }
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (weight[k] > 0)
                centres[k] = {static_cast<float>(l[k] / weight[k]),
                              static_cast<float>(a[k] / weight[k]),
                              static_cast<float>(b[k] / weight[k])};
    }
}

// Luminance for ordering entries darkest first (ties by the levels, so the order is fixed).
int lightness(DacLevels c) {
    return 299 * c.red + 587 * c.green + 114 * c.blue;
}

} // namespace

Picture quantize(std::span<const Color> pixels, int width, int height, Depth depth, bool dither) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("quantize: pixels do not match the size");
    const std::size_t entries = static_cast<std::size_t>(colorCount(depth));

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
    // Entry 15 stays white in a 16-colour palette unless every entry holds a colour of its own.
    const bool keepWhite =
        depth == Depth::Colors16 &&
        (keys.size() < entries || (keys.size() == entries && hasWhite) || keys.size() > entries);
    const std::size_t free = keepWhite ? entries - 1 : entries;
    const bool exact = keys.size() <= free || (keepWhite && hasWhite && keys.size() <= entries);

    // The chosen colours, then their entries.
    std::vector<DacLevels> chosen;
    if (exact) {
        for (int key : keys)
            if (!(keepWhite && key == whiteKey))
                chosen.push_back(levelsOfKey(key));
    } else {
        std::vector<Sample> samples;
        samples.reserve(keys.size());
        for (int key : keys) {
            const DacLevels levels = levelsOfKey(key);
            samples.push_back({labOf(toColor(levels)),
                               static_cast<double>(histogram[static_cast<std::size_t>(key)]), key});
        }
        std::vector<Lab> centres = medianCut(samples, free);
        refine(samples, centres, depth == Depth::Colors16 ? 12 : 6);
        for (const Lab& c : centres)
            chosen.push_back(levelsOf(c));
    }
    std::sort(chosen.begin(), chosen.end(), [](DacLevels x, DacLevels y) {
        return lightness(x) != lightness(y) ? lightness(x) < lightness(y) : keyOf(x) < keyOf(y);
    });

    picture.width = width;
    picture.height = height;
    picture.depth = depth;
    picture.palette.resize(entries);
    for (std::size_t i = 0; i < entries; ++i)
        picture.palette[i] = i < VgaLevels.size() ? VgaLevels[i] : DacLevels{};
    // Used entries in order, stepping over the white one.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; slots.size() < chosen.size(); ++i)
        if (!(keepWhite && i == static_cast<std::size_t>(WhiteEntry)))
            slots.push_back(i);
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
    if (!dither || exact) {
        // Every pixel of one 6-bit colour takes the same entry: look each colour up once.
        std::vector<std::int16_t> entryOf(KeyCount, -1);
        for (int key : keys)
            entryOf[static_cast<std::size_t>(key)] =
                static_cast<std::int16_t>(usable[nearest(labOf(toColor(levelsOfKey(key))), shown)]);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            picture.pixels[i] =
                static_cast<std::uint8_t>(entryOf[static_cast<std::size_t>(keyOf(pixels[i]))]);
        return picture;
    }

    // Floyd-Steinberg in OKLab, the rows in turn left to right and right to left.
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<Lab> current(w + 2), next(w + 2);
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), Lab{});
        const bool leftward = y % 2 == 1;
        for (std::size_t step = 0; step < w; ++step) {
            const std::size_t x = leftward ? w - 1 - step : step;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const Lab wanted = labOf(pixels[i]);
            const Lab& carried = current[x + 1];
            const Lab target{std::clamp(wanted.l + carried.l, 0.0f, 1.0f),
                             std::clamp(wanted.a + carried.a, -0.5f, 0.5f),
                             std::clamp(wanted.b + carried.b, -0.5f, 0.5f)};
            const std::size_t k = nearest(target, shown);
            picture.pixels[i] = static_cast<std::uint8_t>(usable[k]);
            const Lab error{target.l - shown[k].l, target.a - shown[k].a, target.b - shown[k].b};
            const auto spread = [&](Lab& into, float share) {
                into.l += error.l * share;
                into.a += error.a * share;
                into.b += error.b * share;
            };
            const std::size_t ahead = leftward ? x : x + 2; // x - 1 or x + 1, shifted by one
            const std::size_t behind = leftward ? x + 2 : x;
            spread(current[ahead], 7.0f / 16);
            spread(next[behind], 3.0f / 16);
            spread(next[x + 1], 5.0f / 16);
            spread(next[ahead], 1.0f / 16);
        }
        std::swap(current, next);
    }
    return picture;
}

} // namespace logowerk::awbm
