// Packing any bytes: the stream must unpack with liblhasa to exactly those bytes. The input
// is also read as a stream, to check that the checker survives any bytes.

#include "bios/lh5_packer.h"
#include "fuzz_check.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::span<const std::uint8_t> data(bytes, size);
    const std::vector<std::uint8_t> stream = logowerk::bios::packLh5(data);
    FUZZ_CHECK(size == 0 || !stream.empty());
    FUZZ_CHECK(logowerk::bios::lh5StreamUnpacksTo(stream, data));
    (void)logowerk::bios::lh5StreamUnpacksTo(data, data.first(size / 2));
    return 0;
}
