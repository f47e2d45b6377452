#include "fit/made_to_fit.h"

#include "awbm/awbm_format.h"
#include "bios/lh5_packer.h"
#include "logo/epa_image.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <thread>

namespace logowerk::fit {
namespace {

// The knobs a search turns. Detail is the glyphs of a logo of coloured cells or the colours of
// an AWBM picture.
enum class Knob { Dither, Detail, Flatten };
constexpr std::array<Knob, 3> Knobs{Knob::Dither, Knob::Detail, Knob::Flatten};

// The amounts of flattening a step goes through, each a little more than the one before.
constexpr std::array<double, 6> FlattenSteps{0.1, 0.2, 0.35, 0.5, 0.7, 1.0};
// A step of the detail keeps this share of the glyphs or colours the result has.
constexpr double DetailKept = 0.7;
// The halvings of a step that narrowing tries, by knob: each dithering amount costs a new
// search as seen.
constexpr int DitherNarrowings = 2;
constexpr int OtherNarrowings = 3;

// One conversion tried: its budget, its file, the file packed, and what it costs as seen.
struct Try {
    ConversionBudget budget;
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> stream;
    std::optional<double> distance;
    int distinct = 0;
};

// Runs work(0) to work(count - 1) side by side, the first on this thread; the first exception
// any of them threw is thrown again once all have ended.
template <typename Work> void sideBySide(std::size_t count, Work work) {
    std::vector<std::exception_ptr> errors(count);
    const auto guarded = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < count; ++i)
        threads.emplace_back(guarded, i);
    if (count > 0)
        guarded(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

class Search {
  public:
    Search(const PictureConversion& conversion, std::size_t room)
        : conversion_(conversion), room_(room) {
        const ImportChoices& choices = conversion.choices();
        awbm_ = choices.target == ImportTarget::Awbm;
        cells_ = choices.target == ImportTarget::Logo && !patternByLuminance(choices);
    }

    int tries() const { return tries_; }

    Try attempt(const ConversionBudget& budget, bool measure) {
        Try result;
        result.budget = budget;
        result.file = conversion_.convert(budget);
        result.stream = bios::packLh5(result.file);
        result.distinct = distinctPatterns(result.file);
        if (measure)
            result.distance = conversion_.distance(result.file);
        return result;
    }

    bool fits(const Try& t) const { return t.stream.size() <= room_; }

    // The budget one step simpler than from's on knob, or nullopt where that knob is at its end
    // or the target has no such knob.
    std::optional<ConversionBudget> step(const Try& from, Knob knob) const {
        ConversionBudget next = from.budget;
        switch (knob) {
        case Knob::Dither:
            if (from.budget.dither <= 0)
                return std::nullopt;
            // A pattern by luminance is dithered or not, with nothing between.
            next.dither = from.budget.dither > 0.5 && (awbm_ || cells_) ? 0.5 : 0.0;
            return next;
        case Knob::Detail: {
            if (!awbm_ && !cells_)
                return std::nullopt;
            const int lowest = awbm_ ? 2 : 0;
            if (from.distinct <= lowest)
                return std::nullopt;
            const int kept = std::max(
                lowest, std::min(from.distinct - 1, static_cast<int>(from.distinct * DetailKept)));
            (awbm_ ? next.maxColours : next.maxGlyphs) = kept;
            return next;
        }
        case Knob::Flatten: {
            // A dithered cell's pixels each lie far from the picture's colour, so that making
            // it flat looks cheaper pixel by pixel than it is as seen: cells are flattened only
            // once the dithering is given up.
            if ((!awbm_ && !cells_) || (cells_ && from.budget.dither > 0))
                return std::nullopt;
            const auto after = std::find_if(FlattenSteps.begin(), FlattenSteps.end(),
                                            [&](double f) { return f > from.budget.flatten; });
            if (after == FlattenSteps.end())
                return std::nullopt;
            next.flatten = *after;
            return next;
        }
        }
        return std::nullopt;
    }

    // The budget halfway between a (that does not fit) and b (that does) on knob; nullopt when
    // they are as near as the knob goes.
    std::optional<ConversionBudget> between(const ConversionBudget& a, int aDistinct,
                                            const ConversionBudget& b, Knob knob) const {
        ConversionBudget mid = b;
        switch (knob) {
        case Knob::Dither:
            mid.dither = (a.dither + b.dither) / 2;
            return mid;
        case Knob::Detail: {
            int& limit = awbm_ ? mid.maxColours : mid.maxGlyphs;
            const int upper = std::min(aDistinct, awbm_ ? a.maxColours : a.maxGlyphs);
            if (upper - limit <= 1)
                return std::nullopt;
            limit = (upper + limit) / 2;
            return mid;
        }
        case Knob::Flatten:
            mid.flatten = (a.flatten + b.flatten) / 2;
            return mid;
        }
        return std::nullopt;
    }

    // Tries every budget side by side, measuring each when measure.
    std::vector<Try> attemptAll(const std::vector<ConversionBudget>& budgets, bool measure) {
        std::vector<Try> results(budgets.size());
        sideBySide(budgets.size(),
                   [&](std::size_t i) { results[i] = attempt(budgets[i], measure); });
        tries_ += static_cast<int>(budgets.size());
        return results;
    }

  private:
    const PictureConversion& conversion_;
    std::size_t room_;
    bool awbm_ = false;
    bool cells_ = false;
    int tries_ = 0;
};

FitResult resultOf(Try&& chosen, FitOutcome outcome, std::size_t room) {
    FitResult result;
    result.outcome = outcome;
    result.room = room;
    result.file = std::move(chosen.file);
    result.stream = std::move(chosen.stream);
    result.distance = chosen.distance;
    return result;
}

} // namespace

int distinctPatterns(std::span<const std::uint8_t> file) {
    if (const auto variant = variantForEpaSize(file.size())) {
        std::set<std::vector<std::uint8_t>> glyphs;
        for (int cell = 0; cell < cellGrid(*variant).cellCount; ++cell) {
            std::vector<std::uint8_t> lines(CellHeight);
            for (int line = 0; line < CellHeight; ++line)
                lines[static_cast<std::size_t>(line)] =
                    file[static_cast<std::size_t>(glyphByteOffset(*variant, cell, line))];
            const bool flat = std::all_of(lines.begin(), lines.end(), [&](std::uint8_t l) {
                return l == lines[0] && (l == 0 || l == 0xFF);
            });
            if (!flat)
                glyphs.insert(std::move(lines));
        }
        return static_cast<int>(glyphs.size());
    }
    const awbm::ReadResult read = awbm::readAwbm(file);
    if (!read.picture)
        return 0;
    const std::set<std::uint8_t> values(read.picture->pixels.begin(), read.picture->pixels.end());
    return static_cast<int>(values.size());
}

FitResult madeToFit(const PictureConversion& conversion, const ConversionBudget& asked,
                    std::size_t room, FitRule rule) {
    Search search(conversion, room);
    Try current = search.attemptAll({asked}, false).front();
    const std::size_t packedAsAsked = current.stream.size();
    const int distinctAsked = current.distinct;
    const auto finish = [&](FitResult result) {
        result.packedAsAsked = packedAsAsked;
        result.tries = search.tries();
        return result;
    };
    if (search.fits(current))
        return finish(resultOf(std::move(current), FitOutcome::AsAsked, room));
    FitResult tooLarge;
    tooLarge.room = room;
    tooLarge.smallest = packedAsAsked;
    if (rule == FitRule::Exact || room == 0)
        return finish(tooLarge);

    current.distance = conversion.distance(current.file);
    std::optional<Try> best; // the closest result that fits
    // Narrows a step that fits down to the least of it that still fits, from lower, which does
    // not; keeps the closest result that fits in best.
    const auto narrow = [&](Try lower, Try fitting, Knob knob) {
        const int narrowings = knob == Knob::Dither ? DitherNarrowings : OtherNarrowings;
        ConversionBudget upper = fitting.budget;
        if (!best || *fitting.distance < *best->distance)
            best = std::move(fitting);
        for (int n = 0; n < narrowings && search.tries() < MaxTries; ++n) {
            const auto mid = search.between(lower.budget, lower.distinct, upper, knob);
            if (!mid)
                return;
            Try tried = search.attemptAll({*mid}, false).front();
            if (!search.fits(tried)) {
                lower = std::move(tried);
                continue;
            }
            tried.distance = conversion.distance(tried.file);
            upper = tried.budget;
            if (*tried.distance < *best->distance)
                best = std::move(tried);
        }
    };
    while (search.tries() < MaxTries) {
        std::vector<ConversionBudget> budgets;
        std::vector<Knob> knobs;
        for (const Knob knob : Knobs)
            if (const auto next = search.step(current, knob)) {
                budgets.push_back(*next);
                knobs.push_back(knob);
            }
        if (budgets.empty())
            break;
        std::vector<Try> round = search.attemptAll(budgets, true);

        // The closest step that fits is narrowed down, where it may come closer than the best
        // result so far.
        std::optional<std::size_t> fitting;
        for (std::size_t i = 0; i < round.size(); ++i)
            if (search.fits(round[i]) &&
                (!fitting || *round[i].distance < *round[*fitting].distance))
                fitting = i;
        if (fitting && (!best || *round[*fitting].distance < *best->distance))
            narrow(current, round[*fitting], knobs[*fitting]);

        // The steps go on from the one that does not fit and gives up least per byte it
        // saves, while it is still closer than the best result that fits: every step after it
        // gives up more.
        std::optional<std::size_t> chosen;
        double chosenCost = 0;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const std::size_t packed = round[i].stream.size();
            tooLarge.smallest = std::min(tooLarge.smallest, packed);
            if (search.fits(round[i]) || packed >= current.stream.size())
                continue;
            const double cost = (*round[i].distance - *current.distance) /
                                static_cast<double>(current.stream.size() - packed);
            if (!chosen || cost < chosenCost) {
                chosen = i;
                chosenCost = cost;
            }
        }
        if (!chosen || (best && *round[*chosen].distance >= *best->distance))
            break;
        current = std::move(round[*chosen]);
    }
    if (!best)
        return finish(tooLarge);

    const ConversionBudget used = best->budget;
    const int distinctUsed = best->distinct;
    FitResult result = resultOf(std::move(*best), FitOutcome::Simplified, room);
    result.simplification = {asked, used, conversion.choices().target == ImportTarget::Awbm,
                             distinctAsked, distinctUsed};
    return finish(std::move(result));
}

} // namespace logowerk::fit
