#pragma once
// Drawing the logo's cells into a pixel buffer that the caller owns.

#include "editor/palette.h"
#include "editor/vga_colours.h"
#include "editor/view_geometry.h"
#include "logo/epa_image.h"

#include <cstdint>
#include <vector>

namespace logowerk {

// A 32-bit RGB raster (packRgb values), row-major, top-left origin.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    PixelBuffer(Size size, Rgb background) { reset(size, background); }

    // New size, every pixel set to background (the view's "set background colour").
    void reset(Size size, Rgb background);
    void fill(Rgb colour);

    Size size() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    std::uint32_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
    Rgb rgb(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t packed) { pixels_[index(x, y)] = packed; }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * size_.width; }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * size_.width;
    }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
               static_cast<std::size_t>(x);
    }
    Size size_;
    std::vector<std::uint32_t> pixels_;
};

// The colours the view gives a cell with this attribute, in LogoPalette: set glyph bits the
// foreground of bits 0-3, clear bits the background of bits 4-6. Bit 7 (blink) is drawn as the
// board's visible phase, which looks like a steady cell. 0 to 15 are their colour on black.
CellColours logoCellColours(std::uint8_t attribute);

// Draws one cell's 8 x 14 pixels at its origin for the grid state: set glyph bits in
// colours.on, clear bits in colours.off. Pixels beyond the buffer's right or bottom edge are
// left out; a cell outside the variant's grid draws nothing.
void drawCell(const EpaImage& image, ViewOptions view, CellPos cell, CellColours colours,
              PixelBuffer& buffer);

// Draws every cell of the variant in its attribute's colours (logoCellColours); gap pixels are
// not touched. Pixels beyond the buffer's right or bottom edge are left out.
void drawLogo(const EpaImage& image, ViewOptions view, PixelBuffer& buffer);

} // namespace logowerk
