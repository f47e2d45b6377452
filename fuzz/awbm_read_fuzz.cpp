// Reading an AWBM file of any bytes: a picture comes back only with a sound size, depth and
// palette, and its file bytes read back as the same picture; a refusal says why in numbers
// that fit the input.

#include "awbm/awbm_format.h"
#include "fuzz_check.h"

#include <algorithm>

using namespace logowerk::awbm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const ReadResult result = readAwbm(bytes);
    if (!result.picture) {
        FUZZ_CHECK(result.fault.actual == size);
        FUZZ_CHECK(result.fault.kind == FaultKind::NoSignature || hasAwbmSignature(bytes));
        if (result.fault.kind == FaultKind::PixelsCut ||
            result.fault.kind == FaultKind::PaletteCut || result.fault.kind == FaultKind::HeaderCut)
            FUZZ_CHECK(result.fault.needed > size);
        return 0;
    }
    const Picture& picture = *result.picture;
    FUZZ_CHECK(hasAwbmSignature(bytes));
    FUZZ_CHECK(pictureProblem(picture).empty());
    FUZZ_CHECK(result.ignoredBytes < size);

    // Written again: the bytes the board reads, no more, and the same picture from them.
    const std::vector<std::uint8_t> written = awbmFileBytes(picture);
    FUZZ_CHECK(written.size() == size - result.ignoredBytes);
    const ReadResult again = readAwbm(written);
    FUZZ_CHECK(again.picture && *again.picture == picture);
    FUZZ_CHECK(again.ignoredBytes == 0);
    FUZZ_CHECK(std::equal(written.begin(), written.begin() + HeaderSize, bytes.begin()));
    // The tag and the palette are copied as they are stored.
    const std::size_t paletteStart =
        written.size() -
        (picture.palette.empty() ? 0 : PaletteTagSize + 3 * picture.palette.size());
    FUZZ_CHECK(std::equal(written.begin() + static_cast<std::ptrdiff_t>(paletteStart),
                          written.end(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(paletteStart)));
    FUZZ_CHECK(shownColors(picture, Shown::AsStored).size() ==
               static_cast<std::size_t>(colorCount(picture.depth)));
    return 0;
}
