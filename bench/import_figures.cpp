// How close the import comes, as seen, to real pictures: for each picture named on the command
// line, the distance (perceivedDistance) of what the board shows from the picture fitted into
// its frame, for the EPA logo (against the best per-cell pair of colours without dithering) and
// for 640 x 480 AWBM pictures of 16 and 256 colours (against libimagequant at the same count,
// as its own 8-bit palette and as 6-bit levels with white kept, as an AWBM palette holds them).

#include "import/import_picture.h"
#include "import/perceived_distance.h"
#include "import/picture_reading.h"
#include "import_reference.h"
#include "workflow/picture_import_texts.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace logowerk;

std::string name(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char** argv) {
    std::printf("%-22s %6s %6s %6s %6s %6s |", "picture", "pairs", "epa", "dither", "ratio",
                "ratio");
    for (const char* depth : {"16", "256"})
        for (const char* kind : {"awbm", "liq", "liq6", "dith", "liqd", "liqd6"})
            std::printf(" %7s", (std::string(kind) + depth).c_str());
    std::printf("\n");
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const LoadedPicture picture = loadPicture(bytes);
        if (!picture.ok()) {
            std::fprintf(stderr, "%s: %s\n", argv[i],
                         pictureRefusalClause(*refusalOf(picture)).c_str());
            continue;
        }
        ImportChoices logo;
        const PixelBuffer frame = fittedFrame(picture.working, logo);
        const double pairs = perceivedDistance(frame, bench::bestPairsShown(frame));
        const double plain =
            importDistance(picture.working, logo, convertPicture(picture.working, logo));
        ImportChoices dithered = logo;
        dithered.dither = true;
        const double dither =
            importDistance(picture.working, dithered, convertPicture(picture.working, dithered));
        std::printf("%-22s %6.2f %6.2f %6.2f %6.3f %6.3f |", name(argv[i]).c_str(), pairs, plain,
                    dither, plain / pairs, dither / pairs);
        for (const int colors : {16, 256})
            for (const bool dither : {false, true}) {
                const ImportChoices awbm = bench::awbmChoices(colors, dither);
                std::printf(" %7.2f", importDistance(picture.working, awbm,
                                                     convertPicture(picture.working, awbm)));
                const PixelBuffer awbmFrame = fittedFrame(picture.working, awbm);
                for (const bool sixBit : {false, true}) {
#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
                    const auto reference =
                        bench::libimagequantShown(awbmFrame, colors, dither, sixBit);
                    std::printf(" %7.2f",
                                reference ? perceivedDistance(awbmFrame, *reference) : -1.0);
#else
                    (void)sixBit;
                    std::printf(" %7s", "-");
#endif
                }
            }
        std::printf("\n");
    }
    return 0;
}
