// Reading the modules of crafted images (many logo modules; the shapes that cost a scan the
// most: long lists of extended headers, damaged headers over one stream, copies of a module
// that unpacks to a large AWBM picture), and putting a logo into a 128 KiB image.

#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios/crc16.h"
#include "bios/lh5_packer.h"

#include <benchmark/benchmark.h>

using namespace logowerk;
using namespace logowerk::bios;

namespace {

void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A level-1 module of type holding content packed as -lh5-, followed by its 00.
std::vector<std::uint8_t> module(std::uint32_t type, const std::vector<std::uint8_t>& content,
                                 bool packed) {
    const auto data = packed ? packLh5(content) : content;
    std::vector<std::uint8_t> bytes{
        0, 0, '-', 'l', 'h', static_cast<std::uint8_t>(packed ? '5' : '0'), '-'};
    put32(bytes, static_cast<std::uint32_t>(data.size()));
    put32(bytes, static_cast<std::uint32_t>(content.size()));
    put32(bytes, type);
    bytes.insert(bytes.end(), {0x20, 1, 1, 'M'});
    const std::uint16_t crc = crc16(0, content);
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8), ' ', 0, 0});
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - 2);
    unsigned sum = 0;
    for (std::size_t i = 2; i < bytes.size(); ++i)
        sum += bytes[i];
    bytes[1] = static_cast<std::uint8_t>(sum);
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> emptyLogo() {
    std::vector<std::uint8_t> logo(2367, 0);
    logo[0] = 17;
    logo[1] = 9;
    return logo;
}

// 16 MiB of copies of one tiny logo module (about 45 bytes each).
void BM_ReadModulesOfManyCopies(benchmark::State& state) {
    const auto copy = module(LogoSlotType, emptyLogo(), true);
    std::vector<std::uint8_t> image;
    while (image.size() + copy.size() <= MaxImageSize)
        image.insert(image.end(), copy.begin(), copy.end());
    image.resize(MaxImageSize, 0xFF);
    for (auto _ : state) {
        const auto modules = readModules(image);
        benchmark::DoNotOptimize(modules.data());
    }
    state.counters["modules"] = static_cast<double>(image.size() / copy.size());
}
BENCHMARK(BM_ReadModulesOfManyCopies)->Unit(benchmark::kMillisecond);

// A 128 KiB image as the boards have it: the system BIOS, an option ROM, a logo; the new
// logo is packed, checked, put in, and the image walked and checked again.
void BM_InsertLogoInto128KiB(benchmark::State& state) {
    std::vector<std::uint8_t> image(SmallImageSize, 0xFF);
    std::vector<std::uint8_t> code(90000);
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
    auto bios = module(SystemBiosType, code, false);
    const auto rom = module(0x08000000, std::vector<std::uint8_t>(20000, 0x3C), true);
    const auto logo = module(LogoSlotType, emptyLogo(), true);
    std::size_t at = 0;
    std::copy(bios.begin(), bios.end(), image.begin());
    at = bios.size();
    unsigned sum = 0;
    for (std::size_t i = 0; i < at; ++i)
        sum += image[i];
    image[at++] = static_cast<std::uint8_t>(sum);
    for (const auto* next : {&rom, &logo}) {
        std::copy(next->begin(), next->end(), image.begin() + static_cast<long>(at));
        at += next->size();
    }
    const std::string_view text = "= Award Decompression Bios =";
    std::copy(text.begin(), text.end(), image.begin() + 0x1B000);
    std::vector<std::uint8_t> newLogo = emptyLogo();
    for (std::size_t i = 155; i < 2297; ++i)
        newLogo[i] = static_cast<std::uint8_t>((i % 14 < 7) ? 0x3C : 0x81);
    for (auto _ : state) {
        const auto result = insertModule(image, {newLogo});
        if (!result.ok())
            state.SkipWithError("the image did not take the logo");
        benchmark::DoNotOptimize(result.image.data());
    }
}
BENCHMARK(BM_InsertLogoInto128KiB)->Unit(benchmark::kMicrosecond);

// A level-1 -lh5- header with a one-letter name and the given fields; next: the size of the
// first extended header.
std::vector<std::uint8_t> bareHeader(std::uint32_t packed, std::uint32_t unpacked,
                                     std::uint32_t type, std::uint16_t crc, std::uint16_t next) {
    std::vector<std::uint8_t> bytes{0, 0, '-', 'l', 'h', '5', '-'};
    put32(bytes, packed);
    put32(bytes, unpacked);
    put32(bytes, type);
    bytes.insert(bytes.end(),
                 {0x20, 1, 1, 'X', static_cast<std::uint8_t>(crc),
                  static_cast<std::uint8_t>(crc >> 8), ' ', static_cast<std::uint8_t>(next),
                  static_cast<std::uint8_t>(next >> 8)});
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - 2);
    unsigned sum = 0;
    for (std::size_t i = 2; i < bytes.size(); ++i)
        sum += bytes[i];
    bytes[1] = static_cast<std::uint8_t>(sum);
    return bytes;
}

constexpr std::size_t HostileSize = 1000000;

// One chain of 40-byte extended headers over the whole input, each holding a header whose own
// list joins the chain: a scan that followed every list would walk the rest from every header.
void BM_ReadModulesOfOneLongExtendedHeaderChain(benchmark::State& state) {
    std::vector<std::uint8_t> image;
    while (image.size() + 40 <= HostileSize) {
        std::vector<std::uint8_t> block(40, 0x55);
        block[0] = 0x01;
        const auto header = bareHeader(HostileSize - 1, 1602, LogoSlotType, 0, 11);
        std::copy(header.begin(), header.end(), block.begin() + 1);
        block[38] = 40;
        block[39] = 0;
        image.insert(image.end(), block.begin(), block.end());
    }
    image.resize(HostileSize, 0xFF);
    for (auto _ : state) {
        const auto modules = readModules(image);
        benchmark::DoNotOptimize(modules.data());
    }
}
BENCHMARK(BM_ReadModulesOfOneLongExtendedHeaderChain)->Unit(benchmark::kMillisecond);

// Damaged headers in a row, each claiming the data up to one stream at the end that unpacks to
// nearly 2 MiB: each would unpack nearly all the input again.
void BM_ReadModulesOfDamagedHeadersOverOneStream(benchmark::State& state) {
    const std::vector<std::uint8_t> content(2 * 1024 * 1024 - 4096, 0);
    const auto stream = packLh5(content);
    const std::size_t headerSize = bareHeader(0, 0, 0, 0, 0).size();
    const std::size_t headers = (HostileSize - stream.size()) / headerSize;
    std::vector<std::uint8_t> image;
    for (std::size_t k = 0; k < headers; ++k) {
        const auto header =
            bareHeader(static_cast<std::uint32_t>((headers - k - 1) * headerSize + stream.size()),
                       static_cast<std::uint32_t>(content.size()), FullScreenType, 0x1234, 0);
        image.insert(image.end(), header.begin(), header.end());
    }
    image.insert(image.end(), stream.begin(), stream.end());
    image.resize(HostileSize, 0xFF);
    for (auto _ : state) {
        const auto modules = readModules(image);
        benchmark::DoNotOptimize(modules.data());
    }
}
BENCHMARK(BM_ReadModulesOfDamagedHeadersOverOneStream)->Unit(benchmark::kMillisecond);

// Copies of a full-screen module that unpacks to a 1024 x 1024 AWBM picture of 256 colours;
// with the argument 1 each copy's CRC field differs, so that no two are alike.
void BM_ReadModulesOfLargePictureCopies(benchmark::State& state) {
    std::vector<std::uint8_t> picture{'A', 'W', 'B', 'M', 0, 4, 0, 4};
    picture.resize(8 + 1024 * 1024, 7);
    picture.insert(picture.end(), {'R', 'G', 'B', ' '});
    picture.resize(picture.size() + 768, 21);
    auto copy = module(FullScreenType, picture, true);
    std::vector<std::uint8_t> image;
    const std::size_t crcAt = 23; // after the 22 bytes before the one-letter name
    for (std::uint16_t k = 0; image.size() + copy.size() <= HostileSize; ++k) {
        if (state.range(0) == 1) {
            copy[crcAt] = static_cast<std::uint8_t>(k);
            unsigned sum = 0;
            for (std::size_t i = 2; i < copy[0] + 2U; ++i)
                sum += copy[i];
            copy[1] = static_cast<std::uint8_t>(sum);
        }
        image.insert(image.end(), copy.begin(), copy.end());
    }
    image.resize(HostileSize, 0xFF);
    for (auto _ : state) {
        const auto modules = readModules(image);
        benchmark::DoNotOptimize(modules.data());
    }
}
BENCHMARK(BM_ReadModulesOfLargePictureCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
