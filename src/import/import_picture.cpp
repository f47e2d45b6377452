#include "import/import_picture.h"

#include "bitmap/conversion.h"
#include "editor/palette.h"
#include "editor/view_geometry.h"
#include "import/awbm_import.h"
#include "import/cell_conversion.h"
#include "import/perceived_distance.h"
#include "import/picture_reading.h"
#include "import/shown_on_board.h"
#include "logo/epa_image.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace logowerk {
namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

// The scaled picture and where its top-left pixel lies in the logo's frame. It covers the
// whole frame for cover and stretch; for contain the rest of the frame is background.
struct Placed {
    QImage part; // Format_RGB32, opaque
    int x = 0;
    int y = 0;
};

// An opaque copy in which transparent and half-transparent pixels are blended onto background,
// so that what shows through a picture becomes background, as the frame around it.
QImage flatten(const QImage& image, QRgb background) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    QImage flat(rgba.size(), QImage::Format_RGB32);
    const auto blend = [](int front, int back, int alpha) {
        return (front * alpha + back * (255 - alpha) + 127) / 255;
    };
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgba.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < rgba.width(); ++x) {
            const QRgb p = source[x];
            const int a = qAlpha(p);
            target[x] =
                qRgb(blend(qRed(p), qRed(background), a), blend(qGreen(p), qGreen(background), a),
                     blend(qBlue(p), qBlue(background), a));
        }
    }
    return flat;
}

// numerator / denominator rounded to the nearest whole number; both positive.
long long roundedQuotient(long long numerator, long long denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

QImage smoothlyScaled(const QImage& image, int width, int height) {
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Where in a frame of frameWidth x frameHeight a picture of that size is placed by fit: the
// whole frame but for a contained picture of another aspect ratio, which is centred in it.
Rect placedArea(QSize picture, Fit fit, int frameWidth, int frameHeight) {
    if (fit != Fit::Contain)
        return {0, 0, frameWidth, frameHeight};
    const long long w = picture.width();
    const long long h = picture.height();
    int width = frameWidth;
    int height = frameHeight;
    if (w * frameHeight > h * frameWidth) // wider than the frame's aspect ratio
        height = static_cast<int>(std::clamp(roundedQuotient(h * frameWidth, w), 1LL,
                                             static_cast<long long>(frameHeight)));
    else
        width = static_cast<int>(std::clamp(roundedQuotient(w * frameHeight, h), 1LL,
                                            static_cast<long long>(frameWidth)));
    return {(frameWidth - width) / 2, (frameHeight - height) / 2, width, height};
}

Placed fitIntoFrame(const QImage& picture, Fit fit, int frameWidth, int frameHeight,
                    QRgb background) {
    const long long w = picture.width();
    const long long h = picture.height();
    const bool wider = w * frameHeight > h * frameWidth; // than the frame's aspect ratio
    switch (fit) {
    case Fit::Stretch:
        return {smoothlyScaled(flatten(picture, background), frameWidth, frameHeight), 0, 0};
    case Fit::Cover: {
        // Crop to the frame's aspect ratio first, so that a very long picture is never
        // scaled up to a huge size only to be cut down again.
        QImage cropped;
        if (wider) {
            const int cw =
                static_cast<int>(std::clamp(roundedQuotient(h * frameWidth, frameHeight), 1LL, w));
            cropped = picture.copy(static_cast<int>((w - cw) / 2), 0, cw, static_cast<int>(h));
        } else {
            const int ch =
                static_cast<int>(std::clamp(roundedQuotient(w * frameHeight, frameWidth), 1LL, h));
            cropped = picture.copy(0, static_cast<int>((h - ch) / 2), static_cast<int>(w), ch);
        }
        return {smoothlyScaled(flatten(cropped, background), frameWidth, frameHeight), 0, 0};
    }
    case Fit::Contain:
        break;
    }
    const Rect area = placedArea(picture.size(), fit, frameWidth, frameHeight);
    return {smoothlyScaled(flatten(picture, background), area.width, area.height), area.x, area.y};
}

// One flag per pixel of part, row by row: whether it is a foreground pixel.
std::vector<bool> foregroundPixels(const QImage& part, const ImportChoices& choices) {
    std::vector<bool> foreground(static_cast<std::size_t>(part.width()) * part.height());
    if (choices.dither) {
        const QImage mono =
            part.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                foreground[static_cast<std::size_t>(y) * part.width() + x] =
                    (qGray(mono.color(mono.pixelIndex(x, y))) >= 128) != choices.invert;
    } else {
        for (int y = 0; y < part.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
            for (int x = 0; x < part.width(); ++x)
                foreground[static_cast<std::size_t>(y) * part.width() + x] =
                    (qGray(row[x]) >= choices.threshold) != choices.invert;
        }
    }
    return foreground;
}

// The palette index nearest to the mean of count colours whose channels add up to sum.
// Compared as (sum - count * colour) squared, which orders the colours as the distance to the
// mean does, without rounding the mean. Index 0 is left out: black foreground cannot be seen.
std::uint8_t nearestColour(const std::array<long long, 3>& sum, long long count) {
    std::uint8_t best = 15;
    long long bestDistance = -1;
    for (int index = 1; index < PaletteSize; ++index) {
        const Rgb colour = LogoPalette[static_cast<std::size_t>(index)];
        const long long channels[3] = {colour.red, colour.green, colour.blue};
        long long distance = 0;
        for (int c = 0; c < 3; ++c) {
            const long long difference = sum[static_cast<std::size_t>(c)] - count * channels[c];
            distance += difference * difference;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(index);
        }
    }
    return best;
}

// The frame of a target: the logo's picture for a logo or a bitmap, the AWBM picture's size.
Size frameSize(const ImportChoices& choices) {
    if (choices.target == ImportTarget::Awbm)
        return awbmFrameSize(choices);
    return {PictureWidth,
            cellGrid(choices.shortLogo ? LogoVariant::Short : LogoVariant::Tall).pictureHeight};
}

// The placed part in a frame of black.
PixelBuffer framed(const Placed& placed, Size size) {
    PixelBuffer frame(size, Rgb{0, 0, 0});
    for (int y = 0; y < placed.part.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(placed.part.constScanLine(y));
        std::uint32_t* target = frame.row(placed.y + y) + placed.x;
        for (int x = 0; x < placed.part.width(); ++x)
            target[x] = 0xFF000000u | row[x];
    }
    return frame;
}

// The index of pixel (x, y) in flags of a frame of size, row by row.
std::size_t pixelIndex(Size size, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
           static_cast<std::size_t>(x);
}

// Frees the pixels around the placed picture that share a logo cell with it. A cell shows
// only two colours: keeping such a pixel black would take one of them from the picture's part
// of the cell, which costs far more than the sliver next to the picture's edge showing one
// of its colours. Cells wholly around the picture stay black.
void freeAroundInSharedCells(std::vector<bool>& black, Size size, Rect placed) {
    for (int top = 0; top < size.height; top += CellHeight)
        for (int left = 0; left < size.width; left += CellWidth) {
            const int bottom = std::min(top + CellHeight, size.height);
            const int right = std::min(left + CellWidth, size.width);
            bool sharesPicture = false;
            for (int y = top; y < bottom && !sharesPicture; ++y)
                for (int x = left; x < right && !sharesPicture; ++x)
                    sharesPicture = placed.contains({x, y});
            if (!sharesPicture)
                continue;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (!placed.contains({x, y}))
                        black[pixelIndex(size, x, y)] = false;
        }
}

// Which pixels of the frame lie around the fitted picture or under its wholly transparent
// parts, row by row: they stay black. The picture's shape (white where anything shows) is
// fitted as the picture is, so that a frame pixel counts only where nothing of it shows. In
// a logo, the pixels around the picture in a cell that shows some of it are free.
std::vector<bool> keptBlackArea(const QImage& picture, const ImportChoices& choices) {
    const Size size = frameSize(choices);
    const Rect placed = placedArea(picture.size(), choices.fit, size.width, size.height);
    std::vector<bool> black(static_cast<std::size_t>(size.width) *
                            static_cast<std::size_t>(size.height));
    if (picture.hasAlphaChannel()) {
        QImage shape(picture.size(), QImage::Format_RGB32);
        const QImage rgba = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rgba.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(rgba.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(shape.scanLine(y));
            for (int x = 0; x < rgba.width(); ++x)
                to[x] = qAlpha(from[x]) == 0 ? Black : White;
        }
        const PixelBuffer fitted =
            framed(fitIntoFrame(shape, choices.fit, size.width, size.height, Black), size);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                black[pixelIndex(size, x, y)] = (fitted.pixel(x, y) & 0xFFFFFFu) == 0;
    } else {
        // Opaque: only the frame around it, told from where it is placed, so that no shape as
        // large as the picture is made.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                black[pixelIndex(size, x, y)] = !placed.contains({x, y});
    }
    if (choices.target == ImportTarget::Logo)
        freeAroundInSharedCells(black, size, placed);
    return black;
}

// A logo or bitmap whose pattern comes from the luminance: threshold or grey-level dithering,
// over black, each cell's foreground the palette colour nearest to its foreground's mean.
std::vector<std::uint8_t> luminanceLogo(const QImage& picture, const ImportChoices& choices) {
    const LogoVariant variant = choices.shortLogo ? LogoVariant::Short : LogoVariant::Tall;
    const CellGrid& grid = cellGrid(variant);
    const Placed placed = fitIntoFrame(picture, choices.fit, PictureWidth, grid.pictureHeight,
                                       choices.invert ? White : Black);
    const QImage& part = placed.part;
    const std::vector<bool> foreground = foregroundPixels(part, choices);

    // The foreground goes straight into a new logo's glyph bits; the bitmap is written from it.
    EpaImage image = newEpaImage(variant);
    std::vector<std::array<long long, 3>> sums(static_cast<std::size_t>(grid.cellCount));
    std::vector<long long> counts(static_cast<std::size_t>(grid.cellCount));
    for (int y = 0; y < part.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if (!foreground[static_cast<std::size_t>(y) * part.width() + x])
                continue;
            const int fx = placed.x + x;
            const int fy = placed.y + y;
            image[static_cast<std::size_t>(pixelByteOffset(variant, fx, fy))] |=
                static_cast<std::uint8_t>(0x80 >> (fx % CellWidth));
            const auto cell =
                static_cast<std::size_t>(CellsAcross * (fy / CellHeight) + fx / CellWidth);
            sums[cell][0] += qRed(row[x]);
            sums[cell][1] += qGreen(row[x]);
            sums[cell][2] += qBlue(row[x]);
            ++counts[cell];
        }
    }

    if (choices.target == ImportTarget::Bitmap)
        return logoToBitmapFile(image, variant);

    if (!choices.mono) {
        for (int cell = 0; cell < grid.cellCount; ++cell) {
            const auto k = static_cast<std::size_t>(cell);
            image[static_cast<std::size_t>(cellAttributeOffset(cell))] =
                counts[k] == 0 ? std::uint8_t{15} : nearestColour(sums[k], counts[k]);
        }
    }
    return epaFileBytes(image, variant);
}

} // namespace

PixelBuffer fittedFrame(const QImage& working, const ImportChoices& choices) {
    const Size size = frameSize(choices);
    return framed(fitIntoFrame(working, choices.fit, size.width, size.height, Black), size);
}

namespace {

bool madeOfCells(const ImportChoices& choices) {
    return choices.target == ImportTarget::Logo && !patternByLuminance(choices);
}

} // namespace

PictureConversion::PictureConversion(const QImage& working, const ImportChoices& choices)
    : working_(working), choices_(choices) {
    if (choices.target == ImportTarget::Awbm) {
        if (const std::string problem = awbmChoicesProblem(choices); !problem.empty())
            throw std::invalid_argument(problem);
    }
    if (choices.target == ImportTarget::Awbm || madeOfCells(choices)) {
        frame_ = fittedFrame(working, choices);
        keptBlack_ = keptBlackArea(working, choices);
    }
}

std::shared_ptr<const CellSearch> PictureConversion::cellSearch(double dither) const {
    {
        const std::lock_guard lock(searchesMutex_);
        if (const auto found = searches_.find(dither); found != searches_.end())
            return found->second;
    }
    // Made outside the lock, so that searches for other amounts run side by side; a search
    // made twice at once gives the same cells, and the first one kept stays.
    const LogoVariant variant = choices_.shortLogo ? LogoVariant::Short : LogoVariant::Tall;
    auto search = std::make_shared<const CellSearch>(frame_, variant, dither, keptBlack_);
    const std::lock_guard lock(searchesMutex_);
    return searches_.emplace(dither, std::move(search)).first->second;
}

std::vector<std::uint8_t> PictureConversion::convert(const ConversionBudget& budget) const {
    if (choices_.target == ImportTarget::Awbm)
        return awbmFromFrame(frame_, choices_, budget, keptBlack_);
    if (!madeOfCells(choices_)) {
        ImportChoices luminance = choices_;
        luminance.dither = budget.dither > 0;
        return luminanceLogo(working_, luminance);
    }
    const LogoVariant variant = choices_.shortLogo ? LogoVariant::Short : LogoVariant::Tall;
    EpaImage image = cellSearch(budget.dither)->simplified(budget.flatten, budget.maxGlyphs);
    return epaFileBytes(image, variant);
}

double PictureConversion::distance(std::span<const std::uint8_t> file) const {
    const PixelBuffer shown = shownOnBoard(
        file, choices_.target == ImportTarget::Awbm && choices_.fullScreen ? AwbmSlot::FullScreen
                                                                           : AwbmSlot::Logo);
    std::call_once(seenOnce_, [this] {
        seen_ = seenColours(frame_.width() > 0 ? frame_ : fittedFrame(working_, choices_));
    });
    return perceivedDistance(seen_, shown);
}

std::vector<std::uint8_t> convertPicture(const QImage& picture, const ImportChoices& choices,
                                         const ConversionBudget& budget) {
    return PictureConversion(picture, choices).convert(budget);
}

std::vector<std::uint8_t> convertPicture(const QImage& picture, const ImportChoices& choices) {
    return convertPicture(picture, choices, budgetOf(choices));
}

double importDistance(const QImage& working, const ImportChoices& choices,
                      std::span<const std::uint8_t> file) {
    const PixelBuffer shown = shownOnBoard(
        file, choices.target == ImportTarget::Awbm && choices.fullScreen ? AwbmSlot::FullScreen
                                                                         : AwbmSlot::Logo);
    return perceivedDistance(fittedFrame(working, choices), shown);
}

ImportResult importPicture(std::span<const std::uint8_t> pictureBytes,
                           const ImportChoices& choices) {
    LoadedPicture picture = loadPicture(pictureBytes);
    ImportResult result;
    result.incomplete = picture.incomplete;
    result.libraryMessages = std::move(picture.libraryMessages);
    if (!picture.ok()) {
        result.refusal = refusalOf(picture);
        return result;
    }
    if (choices.target == ImportTarget::Awbm) {
        result.error = awbmChoicesProblem(choices);
        if (!result.error.empty())
            return result;
    }
    result.fileBytes = convertPicture(picture.working, choices);
    if (choices.target == ImportTarget::Awbm)
        result.notice = awbmNotice(result.fileBytes);
    return result;
}

} // namespace logowerk
