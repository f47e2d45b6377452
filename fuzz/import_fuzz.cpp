// The picture import on any picture bytes: the first input byte chooses the options, the rest
// is the picture. Whatever it holds, the result is an error, or a file of the exact format:
// a bitmap, or a logo that never blinks (over black with the pattern by luminance).

#include "bitmap/bmp_format.h"
#include "editor/palette.h"
#include "fuzz_check.h"
#include "import/import_picture.h"
#include "logo/epa_image.h"

#include <algorithm>
#include <span>

using namespace logowerk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    ImportChoices options;
    options.shortLogo = choice & 0x01;
    options.target = (choice & 0x02) ? ImportTarget::Bitmap : ImportTarget::Logo;
    options.fit = static_cast<Fit>((choice >> 2) % 3);
    options.dither = choice & 0x10;
    options.invert = choice & 0x20;
    options.mono = (choice & 0x40) && options.target == ImportTarget::Logo;
    // With the top bit the pattern comes from the luminance over black (the threshold 0),
    // without it from the colour model.
    options.blackBackground = choice & 0x80;
    options.threshold = options.blackBackground ? 0 : 128;
    const std::span<const std::uint8_t> picture(data + 1, size - 1);

    const ImportResult result = importPicture(picture, options);
    if (!result.ok()) {
        FUZZ_CHECK(result.fileBytes.empty());
        return 0;
    }
    const LogoVariant variant = options.shortLogo ? LogoVariant::Short : LogoVariant::Tall;
    const CellGrid& grid = cellGrid(variant);
    const std::vector<std::uint8_t>& file = result.fileBytes;
    if (options.target == ImportTarget::Bitmap) {
        FUZZ_CHECK(file.size() == static_cast<std::size_t>(grid.bmpFileSize));
        const BmpHeader header = bmpHeader(variant);
        FUZZ_CHECK(std::equal(header.begin(), header.end(), file.begin()));
        for (int m = 0; m < grid.pictureHeight; ++m)
            for (int c = BmpRowBytes; c < BmpRowStride; ++c)
                FUZZ_CHECK(file[static_cast<std::size_t>(BmpHeaderSize + m * BmpRowStride + c)] ==
                           0);
        return 0;
    }
    FUZZ_CHECK(file.size() == static_cast<std::size_t>(grid.fileSize));
    FUZZ_CHECK(file[0] == CellsAcross && file[1] == grid.cellsDown);
    for (int cell = 0; cell < CellsAcross * grid.cellsDown; ++cell) {
        const std::uint8_t attribute = file[static_cast<std::size_t>(cellAttributeOffset(cell))];
        FUZZ_CHECK(attribute < 0x80); // never blinking
        if (patternByLuminance(options))
            FUZZ_CHECK(attribute < PaletteSize);
        if (options.mono)
            FUZZ_CHECK(attribute == 15);
    }
    FUZZ_CHECK(std::equal(EpaTrailer.begin(), EpaTrailer.end(), file.end() - TrailerSize));
    return 0;
}
