// Putting a logo into crafted BIOS images: a sound image of either layout, built from the
// input's first bytes, then damaged at the offsets the rest of the input names. An image whose
// layout is not understood gives nothing; what is given walks again, keeps its size, every sum
// and every byte outside the chain's room, and gives the logo back.

#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "bios/module_decode.h"
#include "fuzz_check.h"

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

std::size_t putChain(std::vector<std::uint8_t>& image, std::size_t at,
                     const std::vector<std::vector<std::uint8_t>>& modules, bool systemFirst) {
    for (std::size_t i = 0; i < modules.size(); ++i) {
        std::copy(modules[i].begin(), modules[i].end(), image.begin() + static_cast<long>(at));
        image[at + modules[i].size()] = 0;
        const std::size_t end = at + modules[i].size() + 1;
        if (i == 0 && systemFirst) {
            image[end] = sum(std::span(image).subspan(at, end - at));
            at = end + 1;
        } else {
            at = end;
        }
    }
    return at;
}

// A sound image as the flags say: 128 or 256 KiB, with or without a logo, with the extra sum.
std::vector<std::uint8_t> soundImage(Input& input) {
    const std::uint8_t flags = input.byte();
    const bool large = flags & 1;
    const std::size_t size = large ? LargeImageSize : SmallImageSize;
    const std::size_t block = large ? ((flags & 2) ? 0x3A000 : 0x37000) : 0x1B000;
    std::vector<std::uint8_t> image(size, 0xFF);
    const auto bios = storedModule("original.tmp", SystemBiosType,
                                   pattern(1000 + input.byte() * 40U, input.byte()));
    std::vector<std::vector<std::uint8_t>> chain;
    const int others = input.byte() % 4;
    for (int i = 0; i < others; ++i)
        chain.push_back(storedModule("other.rom", 0x08000000U + static_cast<std::uint32_t>(i),
                                     pattern(1 + input.byte() * 8U, input.byte())));
    if (flags & 4)
        chain.insert(chain.begin() + (chain.empty() ? 0 : input.byte() % chain.size()),
                     storedModule("awardepa.epa", LogoSlotType, epa(flags & 8, input.byte())));
    if (large) {
        if (chain.empty())
            chain.push_back(storedModule("cpucode.bin", 0x40010000, pattern(300, 1)));
        putChain(image, 0, chain, false);
        putChain(image, SecondChainStart, {bios}, true);
    } else {
        chain.insert(chain.begin(), bios);
        putChain(image, 0, chain, true);
    }
    // Code before the decompression block, the block and the boot block after it.
    const std::size_t codeFrom = block - 0x1000 + input.byte() * 8U;
    for (std::size_t i = codeFrom; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(0x90 + (i * 7) % 61);
    std::copy_n("= Award Decompression Bios =", 28, image.begin() + static_cast<long>(block));
    if (large && (flags & 16))
        image[0x37FFE] = sum(std::span(image).first(0x37FFE));
    image[block + 0xFFF] = sum(std::span(image).subspan(block, 0xFFF));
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
    const auto before = readLayout(image);
    const auto result = insertPackedModule(image, {logo}, stream->second);
    if (!before) {
        FUZZ_CHECK(result.failure == InsertFailure::NotChangeable && result.image.empty());
        return 0;
    }
    if (!result.ok()) {
        FUZZ_CHECK(result.image.empty());
        FUZZ_CHECK(result.failure != InsertFailure::DoesNotFit || result.bytesMissing > 0);
        return 0;
    }
    const auto& out = result.image;
    FUZZ_CHECK(out.size() == image.size());
    const auto after = readLayout(out);
    FUZZ_CHECK(after.has_value());
    for (const auto& s : before->sums)
        FUZZ_CHECK(sumHolds(out, s));
    const auto& chain = after->logoChain;
    FUZZ_CHECK(chain.limit == before->logoChain.limit &&
               chain.limit - chain.end == result.bytesFree);
    for (std::size_t i = chain.end; i < chain.limit; ++i)
        FUZZ_CHECK(out[i] == 0xFF);
    for (std::size_t i = chain.limit; i < out.size(); ++i) {
        const bool sumByte = std::any_of(before->sums.begin(), before->sums.end(),
                                         [i](const ByteSum& s) { return s.at == i; });
        FUZZ_CHECK(sumByte || out[i] == image[i]);
    }
    // The modules but the logo stay as they were, in their order.
    std::vector<std::vector<std::uint8_t>> kept[2];
    for (int side = 0; side < 2; ++side) {
        const auto& bytes = side == 0 ? image : out;
        const auto& modules = (side == 0 ? *before : *after).logoChain.modules;
        for (const auto& m : modules) {
            if (m.type != LogoSlotType)
                kept[side].emplace_back(bytes.begin() + static_cast<long>(m.header.offset),
                                        bytes.begin() + static_cast<long>(m.end));
        }
    }
    FUZZ_CHECK(kept[0] == kept[1]);
    // The slot unpacks to the logo, and extract's search, where it meets the slot, finds it.
    const auto slot = std::find_if(chain.modules.begin(), chain.modules.end(),
                                   [](const ChainModule& m) { return m.type == LogoSlotType; });
    FUZZ_CHECK(slot != chain.modules.end());
    const auto decoded = decodeModule(out, slot->header, true);
    FUZZ_CHECK(decoded.condition == ModuleCondition::Intact && decoded.bytes == logo);
    const auto modules = readModules(out);
    const auto found = std::find_if(modules.begin(), modules.end(), [&](const BiosModule& m) {
        return m.header.offset == slot->header.offset;
    });
    FUZZ_CHECK(found == modules.end() || unpackLogo(out, *found) == logo);
    return 0;
}
