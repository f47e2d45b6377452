#include "import/awbm_import.h"

#include "awbm/awbm_format.h"
#include "awbm/quantize.h"

#include <cstdio>
#include <stdexcept>

namespace logowerk {

std::string awbmChoicesProblem(const ImportChoices& choices) {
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

std::vector<std::uint8_t> awbmFromFrame(const QImage& part, int x, int y,
                                        const ImportChoices& choices) {
    if (const std::string problem = awbmChoicesProblem(choices); !problem.empty())
        throw std::invalid_argument(problem);
    const auto width = static_cast<std::size_t>(choices.awbmWidth);
    std::vector<awbm::Color> frame(width * static_cast<std::size_t>(choices.awbmHeight));
    for (int row = 0; row < part.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(row));
        for (int column = 0; column < part.width(); ++column)
            frame[static_cast<std::size_t>(y + row) * width +
                  static_cast<std::size_t>(x + column)] =
                awbm::Color{static_cast<std::uint8_t>(qRed(line[column])),
                            static_cast<std::uint8_t>(qGreen(line[column])),
                            static_cast<std::uint8_t>(qBlue(line[column]))};
    }
    const awbm::Depth depth =
        choices.awbmColors == 16 ? awbm::Depth::Colors16 : awbm::Depth::Colors256;
    return awbm::awbmFileBytes(
        awbm::quantize(frame, choices.awbmWidth, choices.awbmHeight, depth, choices.dither));
}

std::string awbmNotice(const std::vector<std::uint8_t>& file) {
    const awbm::ReadResult read = awbm::readAwbm(file);
    if (!read.picture)
        return {};
    const auto lost = awbm::colorShownWhite(*read.picture);
    if (!lost)
        return {};
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", lost->red, lost->green, lost->blue);
    return std::string("the picture's 16 colours fill the whole palette; the board shows entry 15 "
                       "white, so its ") +
           colour + " pixels will show white there";
}

} // namespace logowerk
