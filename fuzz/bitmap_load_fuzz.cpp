// Loading a bitmap of any bytes: the size check, the conversion into a logo (of a padded or
// cut copy when the size does not fit), writing the logo as a bitmap and the round trip.

#include "bitmap/conversion.h"
#include "fuzz_check.h"

#include <algorithm>
#include <span>

using namespace logowerk;

namespace {

void checkVariant(std::span<const std::uint8_t> file, LogoVariant variant, bool negative) {
    const CellGrid& grid = cellGrid(variant);
    FUZZ_CHECK(file.size() >= static_cast<std::size_t>(grid.bmpFileSize));
    const EpaImage image = bitmapToLogo(file, variant, negative);

    // Header, attributes and trailer are a new logo's, whatever the bitmap holds.
    const EpaImage fresh = newEpaImage(variant);
    FUZZ_CHECK(std::equal(image.begin(), image.begin() + grid.glyphOffset, fresh.begin()));
    FUZZ_CHECK(std::equal(image.begin() + grid.trailerOffset, image.end(),
                          fresh.begin() + grid.trailerOffset));

    // Every picture pixel lands on its glyph bit; padding bytes reach nothing.
    const std::uint8_t flip = negative ? 0xFF : 0x00;
    for (int y = 0; y < grid.pictureHeight; ++y)
        for (int c = 0; c < BmpRowBytes; ++c) {
            const std::uint8_t stored = file[static_cast<std::size_t>(
                BmpHeaderSize + (grid.pictureHeight - 1 - y) * BmpRowStride + c)];
            FUZZ_CHECK(
                image[static_cast<std::size_t>(pixelByteOffset(variant, c * CellWidth, y))] ==
                (stored ^ flip));
        }

    // Written back: the fixed header, the same pixel rows (complemented once more when the
    // conversion inverted them), zero padding, the exact size.
    const std::vector<std::uint8_t> written = logoToBitmapFile(image, variant);
    FUZZ_CHECK(written.size() == static_cast<std::size_t>(grid.bmpFileSize));
    FUZZ_CHECK(variantForBmpSize(written.size()) == variant);
    const BmpHeader header = bmpHeader(variant);
    FUZZ_CHECK(std::equal(header.begin(), header.end(), written.begin()));
    for (int m = 0; m < grid.pictureHeight; ++m) {
        const std::size_t row = static_cast<std::size_t>(BmpHeaderSize + m * BmpRowStride);
        for (int c = 0; c < BmpRowBytes; ++c)
            FUZZ_CHECK(written[row + c] == (file[row + c] ^ flip));
        for (int c = BmpRowBytes; c < BmpRowStride; ++c)
            FUZZ_CHECK(written[row + c] == 0);
    }

    // Round trip: the written bitmap converts to the same logo, and writes the same file.
    const EpaImage again = bitmapToLogo(written, variant, negative);
    if (!negative) {
        FUZZ_CHECK(again == image);
        FUZZ_CHECK(logoToBitmapFile(again, variant) == written);
    }
    // Two negatives make a positive.
    const EpaImage twice = bitmapToLogo(logoToBitmapFile(again, variant), variant, negative);
    FUZZ_CHECK(negative ? twice == image : twice == again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const bool negative = size > 0 && (data[size - 1] & 0x80);
    if (const auto variant = variantForBmpSize(size)) {
        checkVariant(file, *variant, negative);
        return 0;
    }
    // A rejected size never reaches the conversion; a copy padded with zeros or cut to each
    // size does, as a file would that changed after it was measured.
    for (LogoVariant variant : {LogoVariant::Tall, LogoVariant::Short}) {
        std::vector<std::uint8_t> copy(file.begin(), file.end());
        copy.resize(static_cast<std::size_t>(cellGrid(variant).bmpFileSize), 0);
        checkVariant(copy, variant, negative);
    }
    return 0;
}
