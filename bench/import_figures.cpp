// How close the import comes, as seen, to real pictures: for each picture named on the command
// line, the distance (perceivedDistance) of what the board shows from the picture fitted into
// its frame, for the EPA logo (against the best per-cell pair of colours without dithering) and
// for 640 x 480 AWBM pictures of 16 and 256 colours (against libimagequant at the same count).

#include "editor/vga_colours.h"
#include "import/import_picture.h"
#include "import/perceived_distance.h"
#include "import/picture_reading.h"
#include "import/shown_on_board.h"
#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
#include "liq_reference.h"
#endif

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace logowerk;

// The plain reference: each cell the foreground (16) and background (8) pair whose nearer
// colour, pixel by pixel in CIELAB, comes closest; no dithering.
PixelBuffer perCellPairs(const PixelBuffer& frame) {
    PixelBuffer shown(frame.size(), Rgb{0, 0, 0});
    for (int top = 0; top < frame.height(); top += CellHeight)
        for (int left = 0; left < frame.width(); left += CellWidth) {
            double best = -1;
            int bestF = 0, bestB = 0;
            for (int f = 0; f < 16; ++f)
                for (int b = 0; b < 8; ++b) {
                    double sum = 0;
                    for (int y = top; y < top + CellHeight; ++y)
                        for (int x = left; x < left + CellWidth; ++x) {
                            const Lab p = labOf(frame.rgb(x, y));
                            sum += std::min(labDistance(p, labOf(VgaColours[f])),
                                            labDistance(p, labOf(VgaColours[b])));
                        }
                    if (best < 0 || sum < best) {
                        best = sum;
                        bestF = f;
                        bestB = b;
                    }
                }
            for (int y = top; y < top + CellHeight; ++y)
                for (int x = left; x < left + CellWidth; ++x) {
                    const Lab p = labOf(frame.rgb(x, y));
                    const bool fore = labDistance(p, labOf(VgaColours[bestF])) <=
                                      labDistance(p, labOf(VgaColours[bestB]));
                    shown.setPixel(x, y, packRgb(VgaColours[fore ? bestF : bestB]));
                }
        }
    return shown;
}

std::string name(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char** argv) {
    std::printf("%-22s %8s %8s %8s %6s %6s | %8s %8s %8s %8s | %8s %8s %8s %8s\n", "picture",
                "pairs", "epa", "dither", "ratio", "ratio", "awbm16", "liq16", "dith16", "liqd16",
                "awbm256", "liq256", "dith256", "liqd256");
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const LoadedPicture picture = loadPicture(bytes);
        if (!picture.ok()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], describeFault(picture).c_str());
            continue;
        }
        ImportChoices logo;
        const PixelBuffer frame = fittedFrame(picture.working, logo);
        const double pairs = perceivedDistance(frame, perCellPairs(frame));
        const double plain =
            importDistance(picture.working, logo, convertPicture(picture.working, logo));
        ImportChoices dithered = logo;
        dithered.dither = true;
        const double dither =
            importDistance(picture.working, dithered, convertPicture(picture.working, dithered));
        std::printf("%-22s %8.2f %8.2f %8.2f %6.3f %6.3f |", name(argv[i]).c_str(), pairs, plain,
                    dither, plain / pairs, dither / pairs);
        for (const int colors : {16, 256}) {
            for (const bool dither : {false, true}) {
                ImportChoices awbm;
                awbm.target = ImportTarget::Awbm;
                awbm.awbmWidth = 640;
                awbm.awbmHeight = 480;
                awbm.awbmColors = colors;
                awbm.dither = dither;
                std::printf(" %8.2f", importDistance(picture.working, awbm,
                                                     convertPicture(picture.working, awbm)));
#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
                const PixelBuffer awbmFrame = fittedFrame(picture.working, awbm);
                const auto reference = bench::libimagequantShown(awbmFrame, colors, dither);
                std::printf(" %8.2f", reference ? perceivedDistance(awbmFrame, *reference) : -1.0);
#else
                std::printf(" %8s", "-");
#endif
            }
            std::printf(colors == 16 ? " |" : "\n");
        }
    }
    return 0;
}
