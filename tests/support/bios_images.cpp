/*
 * Builds artificial Award BIOS images for the tests and reads slots back out of such images. A
 * module gets its LHA header from lhaModule and usually its type from typedModule, then goes into
 * a chain of an AwardImage. The preset functions only fill in that description, so a test can
 * still alter it before build turns it into bytes. Checksums depend on everything they cover, so
 * they are computed after those bytes are in place, both in a module header and in the whole
 * image.
 */
#include "bios_images.h"

#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/crc16.h"
#include "bios/image_slots.h"
#include "bios/lh5_packer.h"
#include "bios/lha_header.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace logowerk::bios::test {

// The i / 14 term keeps the pattern from simply repeating every 256 bytes: byte 14 is 518 + 1 =
// 519, stored as 7. The first two bytes are then overwritten, so size must be at least 2.
std::vector<std::uint8_t> epaPattern(std::size_t size, std::uint8_t rows) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>((i * 37 + i / 14) & 0xFF);
    data[0] = 17;
    data[1] = rows;
    return data;
}

// 70000 bytes are more than a 16-bit size can express, and the i / 4096 term changes the pattern
// from one 4 KiB stretch to the next.
std::vector<std::uint8_t> optionRomPattern() {
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>((i % 251) ^ (i / 4096));
    return data;
}

namespace {
// Low byte first: 0x2A4320A3 becomes A3 20 43 2A.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}
} // namespace

// Byte 0 holds the header length without the first two bytes, and byte 1 the low eight bits of the
// sum over that length. Packed data is not covered, but any change to the header needs another
// call.
void fixChecksum(std::span<std::uint8_t> module) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < module[0] + 2U; ++i)
        sum += module[i];
    module[1] = static_cast<std::uint8_t>(sum);
}

// The method must have five characters, because typedModule relies on the time stamp standing at
// bytes 15 to 18. The name must be short enough for the header length to fit one byte.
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
    // Must come before the packed data is appended, while out is still only the header. A
    // 12-character name gives 34 at level 0 and 37 at level 1.
    out[0] = static_cast<std::uint8_t>(out.size() - 2);
    fixChecksum(out);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Stored content is its own packed form, so both sizes are equal.
std::vector<std::uint8_t> storedModule(std::string_view name, std::span<const std::uint8_t> content,
                                       int level) {
    return lhaModule("-lh0-", name, content, static_cast<std::uint32_t>(content.size()),
                     crc16(0, content), level);
}

// Values run from 0x90 to 0xCC and so never include '-' (0x2D). They depend on the position in the
// whole buffer, so two fillers in a row continue one pattern.
ImageBuilder& ImageBuilder::filler(std::size_t count) {
    // Code-like bytes; a run of them never forms "-lh?-".
    for (std::size_t i = 0; i < count; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(0x90 + (bytes_.size() * 7) % 61));
    return *this;
}

ImageBuilder& ImageBuilder::module(std::span<const std::uint8_t> bytes) {
    // Taken before the bytes are added, so it is the offset at which the module begins.
    offsets_.push_back(bytes_.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// The type takes the place of the time stamp, low byte first; 0x50000000 puts 0x50 in byte 18 and
// zeros before it, which is what isSystemBios looks for. The stamp is part of the header, so the
// checksum is made anew.
std::vector<std::uint8_t> typedModule(std::vector<std::uint8_t> module, std::uint32_t type) {
    for (std::size_t i = 0; i < 4; ++i)
        module[15 + i] = static_cast<std::uint8_t>(type >> (8 * i));
    fixChecksum(module);
    return module;
}

std::vector<std::uint8_t> fixtureStream(const std::vector<std::uint8_t>& archive) {
    const auto header = parseLhaHeader(archive, 0);
    if (!header)
        throw std::logic_error("fixture archive without a header");
    return {archive.begin() + static_cast<std::ptrdiff_t>(header->dataOffset),
            archive.begin() + static_cast<std::ptrdiff_t>(header->endOffset)};
}

// Puts the archive's packed stream under a new header of the logo type. Name, unpacked size and
// CRC are carried over because they still describe that same stream.
std::vector<std::uint8_t> logoModule(const std::vector<std::uint8_t>& archive) {
    const auto header = parseLhaHeader(archive, 0);
    return typedModule(lhaModule("-lh5-", header->storedName, fixtureStream(archive),
                                 header->unpackedSize, header->crc),
                       LogoSlotType);
}

std::vector<std::uint8_t> systemBiosModule(std::size_t length, std::string_view named) {
    std::vector<std::uint8_t> content(length);
    for (std::size_t i = 0; i < length; ++i)
        content[i] = static_cast<std::uint8_t>((i * 13) ^ (i >> 9));
    // The text starts at offset 256 and is cut where the content ends: with a length of 300, 44
    // characters fit. As the module is stored unpacked, the text stands readable in the image.
    for (std::size_t i = 0; i < named.size() && 256 + i < length; ++i)
        content[256 + i] = static_cast<std::uint8_t>(named[i]);
    return typedModule(storedModule("original.tmp", content), 0x50000000);
}

std::uint8_t byteSum(std::span<const std::uint8_t> image, std::size_t begin, std::size_t end) {
    unsigned sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += image[i];
    return static_cast<std::uint8_t>(sum);
}

namespace {

bool isSystemBios(const std::vector<std::uint8_t>& module) {
    return module[18] == 0x50 && module[17] == 0 && module[16] == 0 && module[15] == 0;
}

// Puts a chain at start: each module followed by 00 (but the last one without lastZero), the
// system BIOS by what tail says.
std::size_t putChain(std::vector<std::uint8_t>& image, std::size_t start,
                     const std::vector<std::vector<std::uint8_t>>& chain, SystemBiosTail tail,
                     bool lastZero) {
    std::size_t at = start;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto& module = chain[i];
        std::copy(module.begin(), module.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
        at += module.size();
        // Leaves before the tail as well, so a system BIOS that comes last without its zero gets
        // no sum byte either.
        if (i + 1 == chain.size() && !lastZero)
            break;
        image[at++] = 0;
        if (isSystemBios(module) && tail != SystemBiosTail::None) {
            // at is already past the module and its zero, so the range starts at the module's
            // first byte. OtherByte stores the sum plus one, wrapping from 0xFF to 0, and so never
            // matches.
            const std::uint8_t sum = byteSum(image, at - module.size() - 1, at);
            image[at++] = tail == SystemBiosTail::Sum ? sum : static_cast<std::uint8_t>(sum + 1);
        }
    }
    return at;
}

void code(std::vector<std::uint8_t>& image, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        image[i] = static_cast<std::uint8_t>(0x90 + (i * 7) % 61); // never 0xFF
}

} // namespace

std::vector<std::uint8_t> AwardImage::build() const {
    const bool large = size == 0x40000;
    const bool twoChains = large && !chainB.empty();
    // A zero field means the default for the image size. Rounding down to 4 KiB turns a block at
    // 0x37400 into a blockStart of 0x37000, which ends the default room of a large single-chain
    // image at 0x36000.
    const std::size_t block = decompressionBlock ? decompressionBlock : large ? 0x37000 : 0x1B000;
    const std::size_t blockStart = block & ~std::size_t{0xFFF};
    const std::size_t room = roomEnd     ? roomEnd
                             : !large    ? 0x1A000
                             : twoChains ? 0x20000
                                         : blockStart - 0x1000;
    std::vector<std::uint8_t> image(size, 0xFF);
    // The chain goes in before the code, which overwrites anything beyond room; modules and tails
    // must therefore end before it. What lies between them stays 0xFF.
    putChain(image, 0, chainA, systemBiosTail, lastZero);
    code(image, room, twoChains ? 0x20000 : block);
    if (twoChains) {
        putChain(image, 0x20000, chainB, SystemBiosTail::Sum, true);
        code(image, blockStart - 0x1000, block);
    }
    code(image, block, size);
    const std::string_view text = "= Award Decompression Bios =";
    std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(block));
    // This byte lies inside the range of the block sum when the block is at 0x37000 or 0x37400, so
    // it has to be set first. It also needs an image larger than 0x37FFE bytes.
    if (wholeImageSum)
        image[0x37FFE] = byteSum(image, 0, 0x37FFE);
    image[block | 0xFFF] = byteSum(image, block, block | 0xFFF);
    return image;
}

AwardImage award451(std::vector<std::vector<std::uint8_t>> others) {
    AwardImage image;
    image.chainA = std::move(others);
    image.chainA.insert(image.chainA.begin(), systemBiosModule());
    return image;
}

// The room end is given outright because the default for this size, 0x1A000, would be 4 KiB lower.
AwardImage award600Small(std::vector<std::vector<std::uint8_t>> others) {
    AwardImage image = award451(std::move(others));
    image.decompressionBlock = 0x1C400;
    image.roomEnd = 0x1B000;
    image.systemBiosTail = SystemBiosTail::OtherByte;
    image.lastZero = false;
    return image;
}

AwardImage award600OneChain(std::vector<std::vector<std::uint8_t>> others) {
    AwardImage image;
    image.size = 0x40000;
    image.chainA = std::move(others);
    // 140000 bytes reach past 0x20000 (131072), the place where a second chain would start.
    image.chainA.insert(image.chainA.begin(), systemBiosModule(140000));
    image.decompressionBlock = 0x37400;
    image.wholeImageSum = true;
    return image;
}

// The system BIOS stands alone in the second chain; none is added to chainA.
AwardImage twoChains(std::vector<std::vector<std::uint8_t>> chainA, std::size_t block,
                     bool wholeImageSum) {
    AwardImage image;
    image.size = 0x40000;
    image.chainA = std::move(chainA);
    image.chainB = {systemBiosModule(70000)};
    image.decompressionBlock = block;
    image.wholeImageSum = wholeImageSum;
    return image;
}

// Size and CRC are those of the content before packing, which is what unpacking has to give back.
std::vector<std::uint8_t> slotModule(std::uint32_t type, std::string_view name,
                                     std::span<const std::uint8_t> content) {
    return typedModule(lhaModule("-lh5-", name, packLh5(content),
                                 static_cast<std::uint32_t>(content.size()), crc16(0, content)),
                       type);
}

// An empty result stands for a slot without a module.
std::vector<std::uint8_t> slotContent(std::span<const std::uint8_t> image, SlotKind kind) {
    const ImageSlots slots = readSlots(image);
    const SlotInfo& slot = slots.slot(kind);
    return slot.module ? unpackLogo(image, *slot.module) : std::vector<std::uint8_t>{};
}

std::size_t slotRoomOf(std::span<const std::uint8_t> image, SlotKind kind) {
    return readSlots(image).slot(kind).room;
}

std::uint32_t slotPackedSize(std::span<const std::uint8_t> image, SlotKind kind) {
    const ImageSlots slots = readSlots(image);
    const SlotInfo& slot = slots.slot(kind);
    return slot.module ? slot.module->header.packedSize : 0;
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace logowerk::bios::test
