// The -lh5- packer beside liblhasa unpacking (and checking) the streams it makes: on a made
// logo and made BIOS-like code, and on the sample images' modules where they are present.

#include "bios/lh5_packer.h"
#include "bios/module_decode.h"
#include "bios/module_scan.h"
#include "logo/epa_image.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace logowerk::bios {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A short logo with a ring drawn into its glyphs and a few coloured cells.
Bytes madeLogo() {
    EpaImage image = newEpaImage(LogoVariant::Short);
    // Squared distances keep the ring in whole numbers: dx = 30, dy = 0 gives 900, between 625 and
    // 1089, and is set; dx = 25, dy = 0 gives exactly 625 and is not. The leftmost pixel of a byte
    // is its highest bit, so x = 10 sets 0x80 >> 2 = 0x20, and the OR keeps the bits already
    // there.
    for (int y = 0; y < ShortGrid.pictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const int dx = x - PictureWidth / 2;
            const int dy = y - ShortGrid.pictureHeight / 2;
            if (dx * dx + dy * dy > 25 * 25 && dx * dx + dy * dy < 33 * 33)
                image[static_cast<std::size_t>(pixelByteOffset(LogoVariant::Short, x, y))] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    // Steps of 3 through values modulo 16 vary the attribute from one coloured cell to the next:
    // cell 15 gets 15, cell 18 gets 2. The upper four bits stay 0.
    for (int cell = 0; cell < ShortGrid.cellCount; cell += 3)
        image[static_cast<std::size_t>(cellAttributeOffset(cell))] =
            static_cast<std::uint8_t>(cell % 16);
    return epaFileBytes(image, LogoVariant::Short);
}

// 128 KiB that pack about as a system BIOS does: instructions from a small set with varying
// operands, message texts, tables of words, and stretches of FF filler.
Bytes madeBiosCode() {
    static const std::vector<Bytes> instructions{{0x66, 0x50},
                                                 {0x8B, 0x46},
                                                 {0xE8},
                                                 {0x74},
                                                 {0x3C},
                                                 {0xB8},
                                                 {0x89, 0x1E},
                                                 {0xC3},
                                                 {0x0F, 0x84},
                                                 {0x2E, 0x8A, 0x07},
                                                 {0xEB},
                                                 {0x80, 0x3E},
                                                 {0x75},
                                                 {0xCD, 0x15},
                                                 {0x50, 0x53, 0x51, 0x52},
                                                 {0x5A, 0x59, 0x5B},
                                                 {0xE6, 0x80},
                                                 {0xB0},
                                                 {0xFA},
                                                 {0xFB}};
    static const char* const texts[] = {"Press DEL to enter SETUP", "Award Software, Inc.",
                                        "Memory Test :", "Floppy disk(s) fail",
                                        "Keyboard error or no keyboard present"};
    // The fixed seed, with plain remainders instead of the standard distributions, whose results
    // differ between libraries, gives the same bytes on every platform, so packed sizes can be
    // compared between runs.
    std::mt19937 random(2024);
    Bytes bytes;
    while (bytes.size() < 128 * 1024) {
        // The shares are of draws, not of bytes: 85 % instructions, 7 % texts, 7 % word tables and
        // 1 % filler. An instruction adds 1 to 6 bytes but a filler run 64 to 319, so the rare
        // kinds weigh more than their share.
        const unsigned kind = random() % 100;
        if (kind < 85) {
            const Bytes& op = instructions[random() % instructions.size()];
            bytes.insert(bytes.end(), op.begin(), op.end());
            // The count, 0 to 2, is drawn once, when the loop starts. Operands stay below 64,
            // which keeps the spread of byte values narrow and leaves the packer something to
            // gain.
            for (unsigned k = random() % 3; k > 0; --k)
                bytes.push_back(static_cast<std::uint8_t>(random() % 64));
        } else if (kind < 92) {
            const std::string text = texts[random() % std::size(texts)];
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        } else if (kind < 99) {
            for (unsigned k = 0; k < 8; ++k) {
                // Even words from 0xE000 to 0xE3FE, stored low byte first: 0xE1F4 becomes F4 E1.
                // The high byte thus takes just four values, E0 to E3.
                const unsigned word = 0xE000 + (random() % 512) * 2;
                bytes.push_back(static_cast<std::uint8_t>(word));
                bytes.push_back(static_cast<std::uint8_t>(word >> 8));
            }
        } else {
            bytes.insert(bytes.end(), 64 + random() % 256, 0xFF);
        }
    }
    // The last piece may run past the end, so this only ever cuts, to exactly 131072 bytes.
    bytes.resize(128 * 1024);
    return bytes;
}

void pack(benchmark::State& state, const Bytes& data) {
    std::size_t packed = 0;
    for (auto _ : state) {
        const Bytes stream = packLh5(data);
        packed = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    // Counts the unpacked bytes, as unpack does, so that the two rates can be set side by side.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.counters["packed"] = static_cast<double>(packed);
}

void unpack(benchmark::State& state, const Bytes& data) {
    // Packed once ahead of the loop, which keeps the packer's time out of the measurement.
    const Bytes stream = packLh5(data);
    for (auto _ : state) {
        const bool same = lh5StreamUnpacksTo(stream, data);
        benchmark::DoNotOptimize(same);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_PackMadeLogo(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the number
    // of iterations; the logo is made on the first call only.
    static const Bytes logo = madeLogo();
    pack(state, logo);
}
BENCHMARK(BM_PackMadeLogo);

void BM_UnpackMadeLogo(benchmark::State& state) {
    static const Bytes logo = madeLogo();
    unpack(state, logo);
}
BENCHMARK(BM_UnpackMadeLogo);

void BM_PackMadeBiosCode(benchmark::State& state) {
    static const Bytes code = madeBiosCode();
    pack(state, code);
}
BENCHMARK(BM_PackMadeBiosCode)->Unit(benchmark::kMillisecond);

void BM_UnpackMadeBiosCode(benchmark::State& state) {
    static const Bytes code = madeBiosCode();
    unpack(state, code);
}
BENCHMARK(BM_UnpackMadeBiosCode)->Unit(benchmark::kMillisecond);

void packModule(benchmark::State& state, const Bytes& data, std::size_t originalPacked) {
    pack(state, data);
    // Set beside the "packed" counter from pack, so the report shows this packer's size next to
    // the one the image's own module had.
    state.counters["original"] = static_cast<double>(originalPacked);
}

// Where the sample images are present: the logo slot (time stamp 00 00 02 40) of each, and
// the system BIOS module (the first one) of the 128 KiB ones.
const bool sampleBenchmarks = [] {
    // The lambda runs while the namespace's constants are initialised, as the BENCHMARK
    // registrations do, since which benchmarks exist depends on the files found.
    const char* const samples[] = {"p55t2p4-0207_j2.bin", "tx97-0112.001", "430vx-55XWUQ0E.BIN",
                                   "p3bf-1008f.004",      "686bx-6bx.211", "ms6199va-W6199VC8.BIN",
                                   "fmb-P5I437FM.BIN"};
    bool any = false;
    for (const char* sample : samples) {
        std::ifstream in(std::filesystem::path(LOGOWERK_BIOS_SAMPLES) / sample, std::ios::binary);
        if (!in)
            continue;
        any = true;
        const Bytes image((std::istreambuf_iterator<char>(in)), {});
        std::size_t at = 0;
        while (const auto header = findHeader(image, at)) {
            // Moved on before any of the continues below; otherwise a module that is passed over
            // would be found again without end.
            at = header->endOffset;
            // An LHA header holds its time stamp at offsets 15 to 18; the last two bytes are
            // enough here to tell the logo slot.
            const bool logo =
                image[header->offset + 17] == 0x02 && image[header->offset + 18] == 0x40;
            // Larger images contribute their logo slot alone, even if a module starts at offset 0.
            const bool system = header->offset == 0 && image.size() == 128 * 1024;
            if (!logo && !system)
                continue;
            DecodedModule module = decodeModule(image, *header, true);
            // Only modules decoded as Intact are measured.
            if (module.condition != ModuleCondition::Intact)
                continue;
            // The registered lambdas run long after this loop has ended, so they share ownership
            // of one copy of the bytes instead of referring to module.
            auto bytes = std::make_shared<Bytes>(std::move(module.bytes));
            const std::size_t original = header->packedSize;
            const std::string name = std::string(logo ? "LogoSlot/" : "SystemBios/") + sample;
            auto* packs = benchmark::RegisterBenchmark(
                ("BM_Pack" + name).c_str(),
                [bytes, original](benchmark::State& s) { packModule(s, *bytes, original); });
            auto* unpacks = benchmark::RegisterBenchmark(
                ("BM_Unpack" + name).c_str(), [bytes](benchmark::State& s) { unpack(s, *bytes); });
            if (system) {
                packs->Unit(benchmark::kMillisecond);
                unpacks->Unit(benchmark::kMillisecond);
            }
        }
    }
    // The lambda is called for its registrations; the value just gives the constant something to
    // hold.
    return any;
}();

} // namespace
} // namespace logowerk::bios
