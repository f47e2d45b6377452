/*
 * Reduces a frame to a limited palette with libimagequant and returns the picture that results.
 * The pixels are copied into an opaque RGBA buffer, the library picks the colours and writes an
 * index per pixel, and each index is looked up in the palette to build the returned picture. If
 * quantising or remapping fails, the result stays empty.
 */
#include "liq_reference.h"

#include <cstdint>
#include <libimagequant.h>
#include <vector>

namespace logowerk::bench {

std::optional<PixelBuffer> libimagequantShown(const PixelBuffer& frame, int colors, bool dither,
                                              bool fixedWhite, bool sixBit) {
    const int w = frame.width();
    const int h = frame.height();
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
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, colors);
    // The image refers to the pixels in rgba without copying them, so that buffer must outlive it.
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    if (fixedWhite && image)
        liq_image_add_fixed_color(image, liq_color{255, 255, 255, 255});
    liq_result* result = nullptr;
    std::optional<PixelBuffer> shown;
    if (image != nullptr && liq_image_quantize(image, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
        if (liq_write_remapped_image(result, image, indices.data(), indices.size()) == LIQ_OK) {
            // Fetched after the remapping, which may still adjust the palette's colours.
            const liq_palette* palette = liq_get_palette(result);
            shown = PixelBuffer(frame.size(), Rgb{0, 0, 0});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    liq_color c = palette->entries[indices[static_cast<std::size_t>(y) * w + x]];
                    if (sixBit) {
                        auto six = [](unsigned char v) {
                            // Both divisions round to the nearest: 128 becomes level 32 of 63,
                            // which goes back to 130, while 0 and 255 return unchanged, so black
                            // and white survive.
                            int l = (v * 63 + 127) / 255;
                            return static_cast<unsigned char>((l * 255 + 31) / 63);
                        };
                        c.r = six(c.r);
                        c.g = six(c.g);
                        c.b = six(c.b);
                    }
                    shown->setPixel(x, y, packRgb(Rgb{c.r, c.g, c.b}));
                }
        }
        liq_result_destroy(result);
    }
    if (image != nullptr)
        liq_image_destroy(image);
    liq_attr_destroy(attr);
    return shown;
}

} // namespace logowerk::bench
