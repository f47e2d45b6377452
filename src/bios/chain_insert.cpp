/*
 * Builds a changed copy of an Award BIOS image in which one module of the chain at 0 is replaced,
 * or a logo module is appended when the slot is empty. The outer entry point packs the payload,
 * proves that the stream unpacks again and hands over to the inner one, which takes a stream
 * packed already. That one examines the layout, assembles the whole chain in a buffer of its own,
 * lays it over a copy of the image, refills the free space and writes the sums again. The copy is
 * then read back as if it were a new image, and it is returned only when every check passes; the
 * input is never written to.
 */
#include "bios/chain_insert.h"

#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "bios/module_decode.h"

#include <algorithm>

namespace logowerk::bios {
namespace {

// Every module written here gets this method, even where the one it replaces was stored with
// another.
constexpr std::string_view PackedMethod = "-lh5-";
// Offsets in a level-1 header.
constexpr std::size_t MethodAt = 2;
constexpr std::size_t PackedAt = 7;
constexpr std::size_t UnpackedAt = 11;
constexpr std::size_t NameLengthAt = 21;
constexpr std::size_t NameAt = 22;
constexpr std::uint8_t Attribute = 0x20;
constexpr std::uint8_t SystemId = ' '; // as every module of the images seen

// Least significant byte first: the type 0x40020000 is stored as 00 00 02 40.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// header[0] counts the bytes from offset 2 on, so bytes 0 and 1 and any extended headers stay
// outside the sum. With header[0] = 35, offsets 2 to 36 are added up and the low eight bits kept.
void setHeaderSum(std::vector<std::uint8_t>& header) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < header[0] + 2U; ++i)
        sum += header[i];
    header[1] = static_cast<std::uint8_t>(sum);
}

// A level-1 header with no extended headers, for a module the image did not have.
std::vector<std::uint8_t> newHeader(const SlotPayload& payload) {
    const std::size_t nameLength = payload.newName.size();
    // The five bytes after the name are the CRC-16, the system id and a two-byte size of the next
    // extended header, left at 0 for none. A name of 10 characters gives 37 bytes and a size byte
    // of 35.
    std::vector<std::uint8_t> header(NameAt + nameLength + 5, 0);
    header[0] = static_cast<std::uint8_t>(header.size() - 2);
    put32(header, 15, payload.type);
    header[19] = Attribute;
    header[20] = 1;
    header[NameLengthAt] = static_cast<std::uint8_t>(nameLength);
    std::copy(payload.newName.begin(), payload.newName.end(), header.begin() + NameAt);
    header[NameAt + nameLength + 2] = SystemId;
    return header;
}

// The new module's bytes and, with zero, its 00: the header (the old one's, or a new one) with
// method, sizes, CRC-16 and sum set for stream, then stream.
std::vector<std::uint8_t> moduleBytes(std::span<const std::uint8_t> image, const ChainModule* old,
                                      const SlotPayload& payload,
                                      std::span<const std::uint8_t> stream, bool zero) {
    std::vector<std::uint8_t> bytes;
    std::size_t extended = 0;
    if (old) {
        // The old header whole, extended headers included: name, time stamp and the rest stay.
        bytes.assign(image.begin() + static_cast<std::ptrdiff_t>(old->header.offset),
                     image.begin() + static_cast<std::ptrdiff_t>(old->header.dataOffset));
        // The size byte covers the base header only; whatever lies beyond it up to the packed data
        // is extended headers.
        extended = bytes.size() - (bytes[0] + 2U);
    } else {
        bytes = newHeader(payload);
    }
    std::copy(PackedMethod.begin(), PackedMethod.end(), bytes.begin() + MethodAt);
    // A level-1 header counts its extended headers as part of the packed size, so leaving them out
    // would make the module seem to end too early.
    put32(bytes, PackedAt, static_cast<std::uint32_t>(extended + stream.size()));
    put32(bytes, UnpackedAt, static_cast<std::uint32_t>(payload.bytes.size()));
    const std::uint16_t crc = crc16(0, payload.bytes);
    // The CRC follows the name, so its place depends on the name's length: 34 for a name of 12.
    const std::size_t crcAt = NameAt + bytes[NameLengthAt];
    bytes[crcAt] = static_cast<std::uint8_t>(crc);
    bytes[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    // Must come after the last change to the header, since the sum covers all the fields set
    // above.
    setHeaderSum(bytes);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    if (zero)
        bytes.push_back(0);
    return bytes;
}

// What does not check out in the new image: it reads as the same layout, every sum that held
// still holds, and the module at slotOffset unpacks to the payload.
CheckFault checkResult(std::span<const std::uint8_t> result, const BiosLayout& before,
                       std::size_t slotOffset, const SlotPayload& payload, SumKind& failedSum) {
    const auto after = readLayout(result);
    // The free space must end where it did and the decompression block must still be found at the
    // same offset; the chain's own end may move.
    if (!after || after->logoChain.limit != before.logoChain.limit ||
        after->decompressionBlock != before.decompressionBlock)
        return CheckFault::Layout;
    for (const ByteSum& sum : before.sums) {
        if (!sumHolds(result, sum)) {
            failedSum = sum.kind;
            return CheckFault::Sum;
        }
    }
    const ChainModule* slot = chainModuleAt(*after, slotOffset);
    if (!slot || slot->type != payload.type)
        return CheckFault::Layout;
    const auto decoded = decodeModule(result, slot->header, true);
    // The four-iterator form also compares the lengths, so a payload cut short does not pass.
    const bool same = decoded.condition == ModuleCondition::Intact &&
                      std::equal(decoded.bytes.begin(), decoded.bytes.end(), payload.bytes.begin(),
                                 payload.bytes.end());
    return same ? CheckFault::None : CheckFault::SlotModule;
}

// Leaves slotType unset; each caller fills it in.
InsertResult packerFault(CheckFault check) {
    InsertResult result;
    result.failure = InsertFailure::PackerFault;
    result.check = check;
    return result;
}

} // namespace

InsertResult insertModule(std::span<const std::uint8_t> image, const SlotPayload& payload) {
    InsertResult refused;
    refused.slotType = payload.type;
    const auto reading = examineLayout(image);
    if (!reading.layout) {
        refused.problem = reading.problem;
        return refused; // not worth packing for
    }
    const auto stream = packLh5(payload.bytes);
    if (!lh5StreamUnpacksTo(stream, payload.bytes)) {
        InsertResult result = packerFault(CheckFault::Stream);
        result.slotType = payload.type;
        return result;
    }
    return insertPackedModule(image, payload, stream);
}

InsertResult insertPackedModule(std::span<const std::uint8_t> image, const SlotPayload& payload,
                                std::span<const std::uint8_t> stream) {
    InsertResult result;
    result.slotType = payload.type;
    auto reading = examineLayout(image);
    if (!reading.layout) {
        result.problem = std::move(reading.problem);
        result.problem.slotType = payload.type;
        return result;
    }
    const BiosLayout& layout = *reading.layout;
    const SlotPlace place = findSlot(layout, payload.type);
    if (place.problem.fault != LayoutFault::None) {
        result.problem = place.problem;
        result.problem.size = image.size();
        return result;
    }
    const ChainModule* slot = place.module;
    // Only the logo slot may be filled by adding a module; any other type needs one to replace.
    if (!slot && payload.type != LogoSlotType) {
        result.failure = InsertFailure::NoSlot;
        return result;
    }
    // The limit on the name keeps a new header's size byte in range: 200 characters give 225.
    if (payload.bytes.empty() || payload.newName.empty() || payload.newName.size() > 200) {
        result.failure = InsertFailure::PackerFault;
        result.check = CheckFault::Stream;
        return result;
    }

    const ModuleChain& chain = layout.logoChain;
    const auto at = [&](std::size_t offset) {
        return image.begin() + static_cast<std::ptrdiff_t>(offset);
    };
    // A module added after a last module without its 00 puts one between them and ends the
    // chain as that module did, without one.
    const bool lastWithoutZero = !slot && !hasZeroAfter(chain.modules.back());
    // The flag counts as one byte here. If the chain ends at 0x1A000 without a 00, that separator
    // goes to 0x1A000 and the new header to 0x1A001.
    const std::size_t slotOffset = slot ? slot->header.offset : chain.end + lastWithoutZero;
    result.oldPacked = slot ? std::optional(slot->header.packedSize) : std::nullopt;
    result.newPacked = static_cast<std::uint32_t>(stream.size());
    result.room = slotRoom(layout, slot, newHeaderSize(payload.newName));

    std::vector<std::uint8_t> bytes(at(chain.start), at(slot ? slotOffset : chain.end));
    if (lastWithoutZero)
        bytes.push_back(0);
    const auto module =
        moduleBytes(image, slot, payload, stream, slot ? hasZeroAfter(*slot) : !lastWithoutZero);
    bytes.insert(bytes.end(), module.begin(), module.end());
    // slot->end lies past the old module's trailing 00, which moduleBytes has already written
    // anew, so the modules behind it move up or down unchanged.
    if (slot)
        bytes.insert(bytes.end(), at(slot->end), at(chain.end));
    const std::size_t newEnd = chain.start + bytes.size();
    // One 0xFF at least must follow the chain: it is what ends the chain for the BIOS.
    if (newEnd + 1 > chain.limit) {
        result.failure = InsertFailure::DoesNotFit;
        // With the limit at 0x1C000, a chain ending exactly there lacks 1 byte, while one ending
        // at 0x1BFFF just fits.
        result.bytesMissing = newEnd + 1 - chain.limit;
        return result;
    }

    std::vector<std::uint8_t> out(image.begin(), image.end());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(chain.start));
    // A shorter chain would otherwise leave remains of the old one behind it, where the next
    // header or the free space is expected.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(newEnd),
              out.begin() + static_cast<std::ptrdiff_t>(chain.limit), 0xFF);
    // The sums come after the chain and the fill because their ranges may cover both, and in the
    // layout's order.
    for (const auto& sum : layout.sums)
        writeSum(out, sum);
    // Only a placeholder unless the check returns CheckFault::Sum, the one case that sets it.
    SumKind failedSum = SumKind::SystemBios;
    if (const CheckFault check = checkResult(out, layout, slotOffset, payload, failedSum);
        check != CheckFault::None) {
        InsertResult fault = packerFault(check);
        fault.slotType = payload.type;
        fault.failedSum = failedSum;
        return fault;
    }
    result.failure = InsertFailure::None;
    // Includes the 0xFF that has to stay, so it is at least 1 on success.
    result.bytesFree = chain.limit - newEnd;
    result.image = std::move(out);
    return result;
}

} // namespace logowerk::bios
