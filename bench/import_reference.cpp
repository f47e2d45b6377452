/*
 * Makes the pictures that the import's results are measured against. Each reference ends as a
 * PixelBuffer of what would be seen, so that it can be compared with the frame it came from: the
 * EPA one by way of the logo's file bytes and shownOnBoard, the libimagequant one by looking up
 * its palette for each pixel.
 */
#include "import_reference.h"

#include "import/cell_conversion.h"
#include "import/shown_on_board.h"

#include <cstdint>
#include <vector>
#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
#include <libimagequant.h>
#endif

namespace logowerk::bench {

PixelBuffer bestPairsShown(const PixelBuffer& frame) {
    EpaImage image = bestPairPerCell(frame, LogoVariant::Tall);
    return shownOnBoard(epaFileBytes(image, LogoVariant::Tall));
}

ImportChoices awbmChoices(int colors, bool dither) {
    ImportChoices choices;
    choices.target = ImportTarget::Awbm;
    choices.awbmWidth = 640;
    choices.awbmHeight = 480;
    choices.awbmColors = colors;
    choices.dither = dither;
    return choices;
}

#ifdef LOGOWERK_HAVE_LIBIMAGEQUANT
std::optional<PixelBuffer> libimagequantShown(const PixelBuffer& frame, int colors, bool dither,
                                              bool sixBit) {
    const int w = frame.width();
    const int h = frame.height();
    // libimagequant reads these pixels in place, so the vector must outlive the liq_image made
    // from it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = frame.rgb(x, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
            p[3] = 255;
        }
    const auto sixBitLevel = [](unsigned char v) {
        // Rounds to the nearest of 64 levels and spreads it back over 0 to 255: 128 becomes level
        // 32 and then 130, while 0 and 255 stay as they are.
        const int level = (v * 63 + 127) / 255;
        return static_cast<std::uint8_t>((level * 255 + 31) / 63);
    };
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, colors);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    // A fixed colour has to be added before quantising; it is asked for only with 16 colours at
    // six bits.
    if (image != nullptr && sixBit && colors == 16)
        liq_image_add_fixed_color(image, liq_color{255, 255, 255, 255});
    liq_result* result = nullptr;
    std::optional<PixelBuffer> shown;
    if (image != nullptr && liq_image_quantize(image, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
        if (liq_write_remapped_image(result, image, indices.data(), indices.size()) == LIQ_OK) {
            // Fetched after the remapping, which may still adjust the palette. It belongs to the
            // result, so its colours are copied into shown before the result is destroyed.
            const liq_palette* palette = liq_get_palette(result);
            shown = PixelBuffer(frame.size(), Rgb{0, 0, 0});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const liq_color c =
                        palette->entries[indices[static_cast<std::size_t>(y) * w + x]];
                    const Rgb colour =
                        sixBit ? Rgb{sixBitLevel(c.r), sixBitLevel(c.g), sixBitLevel(c.b)}
                               : Rgb{c.r, c.g, c.b};
                    shown->setPixel(x, y, packRgb(colour));
                }
        }
        liq_result_destroy(result);
    }
    if (image != nullptr)
        liq_image_destroy(image);
    liq_attr_destroy(attr);
    // Still empty when the image could not be made, quantised or remapped.
    return shown;
}
#endif

} // namespace logowerk::bench
