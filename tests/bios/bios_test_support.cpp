/*
 * Builds the byte data the BIOS tests run on: predictable file contents, LHA modules around them,
 * and images with filler between the modules. storedModule computes the CRC and hands over to
 * lhaModule, which writes the header, has fixChecksum sum it, and only then appends the data.
 * ImageBuilder joins finished modules and notes where each one starts.
 */
#include "bios_test_support.h"

#include "bios/crc16.h"

#include <algorithm>
#include <filesystem>

namespace logowerk::bios::test {

// size must be at least 2, since the first two bytes are overwritten after the fill. The i / 14
// term shifts the sequence every 14 bytes: i = 14 gives 518 + 1 = 519, stored as 7.
std::vector<std::uint8_t> epaPattern(std::size_t size, std::uint8_t rows) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>((i * 37 + i / 14) & 0xFF);
    data[0] = 17;
    data[1] = rows;
    return data;
}

std::vector<std::uint8_t> optionRomPattern() {
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>((i % 251) ^ (i / 4096));
    return data;
}

namespace {
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}
} // namespace

// module[0] counts the header bytes after the first two, so the sum leaves out the checksum itself
// and the packed data.
void fixChecksum(std::span<std::uint8_t> module) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < module[0] + 2U; ++i)
        sum += module[i];
    module[1] = static_cast<std::uint8_t>(sum);
}

std::vector<std::uint8_t> lhaModule(std::string_view method, std::string_view name,
                                    std::span<const std::uint8_t> packed,
                                    std::uint32_t unpackedSize, std::uint16_t crc, int level) {
    std::vector<std::uint8_t> out{0, 0};
    out.insert(out.end(), method.begin(), method.end());
    put32(out, static_cast<std::uint32_t>(packed.size()));
    put32(out, unpackedSize);
    put32(out, 0x2A4320A3); // a DOS time stamp
    out.push_back(0x20);    // archive attribute
    out.push_back(static_cast<std::uint8_t>(level));
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(static_cast<std::uint8_t>(crc));
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
    if (level == 1) {
        out.push_back(' '); // system
        out.push_back(0);   // no extended header
        out.push_back(0);
    }
    // Set before the packed data is appended, as the length covers the header alone. At level 1 a
    // 12-character name gives 25 + 12 = 37, and 230 characters reach the byte's limit of 255.
    out[0] = static_cast<std::uint8_t>(out.size() - 2);
    fixChecksum(out);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::vector<std::uint8_t> storedModule(std::string_view name, std::span<const std::uint8_t> content,
                                       int level) {
    return lhaModule("-lh0-", name, content, static_cast<std::uint32_t>(content.size()),
                     crc16(0, content), level);
}

// The value follows the position in the image, not i, and stays within 0x90 to 0xCC, clear of '-'
// (0x2D).
ImageBuilder& ImageBuilder::filler(std::size_t count) {
    // Code-like bytes; a run of them never forms "-lh?-".
    for (std::size_t i = 0; i < count; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(0x90 + (bytes_.size() * 7) % 61));
    return *this;
}

ImageBuilder& ImageBuilder::module(std::span<const std::uint8_t> bytes) {
    offsets_.push_back(bytes_.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace logowerk::bios::test
