// Putting a logo into crafted BIOS images: a sound image of one of the layouts seen, built
// from the input's first bytes, then damaged at the offsets the rest of the input names. An
// image whose layout is not understood gives nothing; what is given walks again, keeps its
// size, every sum and every byte outside the chain's room, and gives the logo back.

#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "fuzz_check.h"
#include "insert_check.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>
#include <vector>

using namespace logowerk;
using namespace logowerk::bios;

namespace {

class Input {
  public:
    explicit Input(std::span<const std::uint8_t> data) : data_(data) {}
    std::uint8_t byte() {
        if (data_.empty())
            return 0;
        const std::uint8_t b = data_.front();
        data_ = data_.subspan(1);
        return b;
    }
    bool empty() const { return data_.empty(); }

  private:
    std::span<const std::uint8_t> data_;
};

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A stored level-1 module of type holding content, as the images keep their modules.
std::vector<std::uint8_t> storedModule(std::string_view name, std::uint32_t type,
                                       std::span<const std::uint8_t> content) {
    std::vector<std::uint8_t> bytes(22 + name.size() + 5, 0);
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - 2);
    std::copy_n("-lh0-", 5, bytes.begin() + 2);
    put32(bytes, 7, static_cast<std::uint32_t>(content.size()));
    put32(bytes, 11, static_cast<std::uint32_t>(content.size()));
    put32(bytes, 15, type);
    bytes[19] = 0x20;
    bytes[20] = 1;
    bytes[21] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 22);
    const std::uint16_t crc = crc16(0, content);
    bytes[22 + name.size()] = static_cast<std::uint8_t>(crc);
    bytes[23 + name.size()] = static_cast<std::uint8_t>(crc >> 8);
    bytes[24 + name.size()] = ' ';
    unsigned sum = 0;
    for (std::size_t i = 2; i < bytes.size(); ++i)
        sum += bytes[i];
    bytes[1] = static_cast<std::uint8_t>(sum);
    bytes.insert(bytes.end(), content.begin(), content.end());
    return bytes;
}

std::vector<std::uint8_t> pattern(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + seed + (i >> 7));
    return bytes;
}

std::vector<std::uint8_t> epa(bool tall, std::uint8_t seed) {
    auto bytes = pattern(tall ? 2367 : 1602, seed);
    bytes[0] = 17;
    bytes[1] = tall ? 9 : 6;
    return bytes;
}

std::uint8_t sum(std::span<const std::uint8_t> bytes) {
    unsigned total = 0;
    for (const auto b : bytes)
        total += b;
    return static_cast<std::uint8_t>(total);
}

// Puts a chain at at: each module followed by 00 (the last one's left out without lastZero),
// the system BIOS first with its sum byte, or with a byte that is not its sum (otherByte).
std::size_t putChain(std::vector<std::uint8_t>& image, std::size_t at,
                     const std::vector<std::vector<std::uint8_t>>& modules, bool systemFirst,
                     bool otherByte = false, bool lastZero = true) {
    for (std::size_t i = 0; i < modules.size(); ++i) {
        std::copy(modules[i].begin(), modules[i].end(), image.begin() + static_cast<long>(at));
        if (i + 1 == modules.size() && !lastZero)
            return at + modules[i].size();
        image[at + modules[i].size()] = 0;
        const std::size_t end = at + modules[i].size() + 1;
        if (i == 0 && systemFirst) {
            image[end] = static_cast<std::uint8_t>(sum(std::span(image).subspan(at, end - at)) +
                                                   (otherByte ? 1 : 0));
            at = end + 1;
        } else {
            at = end;
        }
    }
    return at;
}

// A sound image as the flags say: 128 or 256 KiB; with or without a logo; bit 5 one chain
// across 0x20000 (256 KiB); bit 6 the decompression block 0x400 into its 4 KiB block; bit 7 the
// 6.00PG chain of 128 KiB (no system BIOS sum, the last module without its 00).
std::vector<std::uint8_t> soundImage(Input& input) {
    const std::uint8_t flags = input.byte();
    const bool large = flags & 1;
    const bool oneChain = large && (flags & 32);
    const bool tails600 = !large && (flags & 128);
    const std::size_t size = large ? LargeImageSize : SmallImageSize;
    const std::size_t block =
        (large ? ((flags & 2) ? 0x3A000 : 0x37000) : 0x1B000) + ((flags & 64) ? 0x400 : 0);
    std::vector<std::uint8_t> image(size, 0xFF);
    // Chain B's system BIOS may reach past 0x37FFE, whose sum must then not be written.
    const auto bios = storedModule(
        "original.tmp", SystemBiosType,
        pattern((oneChain ? 131100 : 1000) + input.byte() * (large ? 400U : 40U), input.byte()));
    std::vector<std::vector<std::uint8_t>> chain;
    const int others = input.byte() % 4;
    for (int i = 0; i < others; ++i)
        chain.push_back(storedModule("other.rom", 0x08000000U + static_cast<std::uint32_t>(i),
                                     pattern(1 + input.byte() * 8U, input.byte())));
    if (flags & 4)
        chain.insert(chain.begin() + (chain.empty() ? 0 : input.byte() % chain.size()),
                     storedModule("awardepa.epa", LogoSlotType, epa(flags & 8, input.byte())));
    std::size_t chainsEnd = 0;
    if (large && !oneChain) {
        if (chain.empty())
            chain.push_back(storedModule("cpucode.bin", 0x40010000, pattern(300, 1)));
        putChain(image, 0, chain, false);
        chainsEnd = putChain(image, SecondChainStart, {bios}, true);
    } else {
        chain.insert(chain.begin(), bios);
        chainsEnd = putChain(image, 0, chain, true, tails600, !tails600);
    }
    // Code before the decompression block, the block and the boot block after it.
    const std::size_t codeFrom =
        std::max((block & ~std::size_t{0xFFF}) - 0x1000 + input.byte() * 8U, chainsEnd + 1);
    for (std::size_t i = codeFrom; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(0x90 + (i * 7) % 61);
    std::copy_n("= Award Decompression Bios =", 28, image.begin() + static_cast<long>(block));
    if (large && (flags & 16))
        image[0x37FFE] = sum(std::span(image).first(0x37FFE));
    image[block | 0xFFF] = sum(std::span(image).subspan(block, (block | 0xFFF) - block));
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(std::span(data, size));
    auto image = soundImage(input);
    const std::uint8_t logoFlags = input.byte();
    const auto logo = epa(logoFlags & 1, input.byte());
    // The damage: pairs of an offset (mostly near the chain) and a byte to put there.
    while (!input.empty()) {
        const std::size_t high = input.byte();
        const std::size_t at = (high & 0x80)
                                   ? ((high & 0x7F) << 16 | input.byte() << 8 | input.byte())
                                   : (high << 8 | input.byte());
        image[at % image.size()] = input.byte();
    }

    // Packing is the packer target's work: each logo is packed once and its stream kept.
    static std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> streams;
    auto stream = streams.find(logo);
    if (stream == streams.end()) {
        auto packed = packLh5Verified(logo);
        FUZZ_CHECK(packed.has_value());
        stream = streams.emplace(logo, std::move(*packed)).first;
    }
    checkInsert(image, insertPackedModule(image, {logo}, stream->second), logo, LogoSlotType);
    return 0;
}
