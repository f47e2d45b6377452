/*
 * Turns a fitted frame into the bytes of an AWBM file: the choices are checked, the packed pixels
 * are split into channels, and the quantizer's result is serialised. The frame must already have
 * the size awbmFrameSize gives for the same choices, as nothing is scaled here. The notice works
 * from the other end, reading finished bytes back to find a colour the board will not show.
 */
#include "import/awbm_import.h"

#include "awbm/awbm_format.h"
#include "awbm/quantize.h"

#include <cstdio>
#include <stdexcept>

namespace logowerk {

Size awbmFrameSize(const ImportChoices& choices) {
    return choices.fullScreen ? Size{FullScreenSize.width, choices.fullScreenHeight}
                              : Size{choices.awbmWidth, choices.awbmHeight};
}

std::string awbmChoicesProblem(const ImportChoices& choices) {
    // Full screen returns before the width, height and colour checks, so leftover values in those
    // fields cannot cause a refusal.
    if (choices.fullScreen)
        return choices.fullScreenHeight == FullScreenSize.height ||
                       choices.fullScreenHeight == FullScreenShownHeight
                   ? std::string()
                   : "a full-screen picture is 640 x 480 or 640 x 464, not 640 x " +
                         std::to_string(choices.fullScreenHeight);
    const int width = choices.awbmWidth;
    const int height = choices.awbmHeight;
    if (width < 1 || width > awbm::MaxSide || height < 1 || height > awbm::MaxSide)
        return "an AWBM picture is 1 to " + std::to_string(awbm::MaxSide) +
               " pixels wide and high, not " + std::to_string(width) + " x " +
               std::to_string(height);
    if (choices.awbmColors != 16 && choices.awbmColors != 256)
        return "an AWBM picture has 16 or 256 colours, not " + std::to_string(choices.awbmColors);
    return {};
}

std::vector<std::uint8_t> awbmFromFrame(const PixelBuffer& frame, const ImportChoices& choices,
                                        const ConversionBudget& budget,
                                        const std::vector<bool>& keptBlack) {
    // Checked before any size is computed: past this point both sides are positive and bounded, so
    // the casts and products below cannot wrap.
    if (const std::string problem = awbmChoicesProblem(choices); !problem.empty())
        throw std::invalid_argument(problem);
    const Size size = awbmFrameSize(choices);
    // The exact match keeps the row reads below inside the frame; an empty keptBlack passes and
    // marks no pixel.
    if (frame.size() != size ||
        (!keptBlack.empty() && keptBlack.size() != static_cast<std::size_t>(size.width) *
                                                       static_cast<std::size_t>(size.height)))
        throw std::invalid_argument("awbmFromFrame: the frame is not the picture's size");
    std::vector<awbm::Color> pixels(static_cast<std::size_t>(size.width) *
                                    static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        const std::uint32_t* row = frame.row(y);
        // Each cast keeps the low eight bits: 0xFF336699 gives red 0x33, green 0x66 and blue 0x99,
        // and the top byte is dropped.
        for (int x = 0; x < size.width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                   static_cast<std::size_t>(x)] = awbm::Color{
                static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                static_cast<std::uint8_t>(row[x])};
    }
    awbm::QuantizeOptions options;
    options.dither = budget.dither;
    options.maxColors = budget.maxColours;
    options.flatten = budget.flatten * FlattenScale;
    options.fullScreen = choices.fullScreen;
    // Points at the caller's vector, even when it is empty, so options must not be used after this
    // call returns.
    options.keptBlack = &keptBlack;
    // Full screen forces 16 colours even when awbmColors says 256.
    const awbm::Depth depth = choices.fullScreen || choices.awbmColors == 16
                                  ? awbm::Depth::Colors16
                                  : awbm::Depth::Colors256;
    return awbm::awbmFileBytes(awbm::quantize(pixels, size.width, size.height, depth, options));
}

std::string awbmNotice(const std::vector<std::uint8_t>& file) {
    const awbm::ReadResult read = awbm::readAwbm(file);
    // Bytes that do not read as a picture give no notice, just like a picture that loses no
    // colour.
    if (!read.picture)
        return {};
    const auto lost = awbm::colorShownWhite(*read.picture);
    if (!lost)
        return {};
    // Room for the hash sign, six hex digits and the closing zero.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", lost->red, lost->green, lost->blue);
    return std::string("the picture's 16 colours fill the whole palette; the board shows entry 15 "
                       "white, so its ") +
           colour + " pixels will show white there";
}

} // namespace logowerk
