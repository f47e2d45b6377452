#include "bios/chain_insert.h"

#include "bios/crc16.h"
#include "bios/lh5_packer.h"
#include "bios/module_decode.h"

#include <algorithm>

namespace logowerk::bios {
namespace {

constexpr std::string_view PackedMethod = "-lh5-";
// Offsets in a level-1 header.
constexpr std::size_t MethodAt = 2;
constexpr std::size_t PackedAt = 7;
constexpr std::size_t UnpackedAt = 11;
constexpr std::size_t NameLengthAt = 21;
constexpr std::size_t NameAt = 22;
constexpr std::uint8_t Attribute = 0x20;
constexpr std::uint8_t SystemId = ' '; // as every module of the images seen

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void setHeaderSum(std::vector<std::uint8_t>& header) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < header[0] + 2U; ++i)
        sum += header[i];
    header[1] = static_cast<std::uint8_t>(sum);
}

// A level-1 header with no extended headers, for a module the image did not have.
std::vector<std::uint8_t> newHeader(const SlotPayload& payload) {
    const std::size_t nameLength = payload.newName.size();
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

// The new module's bytes and its 00: the header (the old one's, or a new one) with method,
// sizes, CRC-16 and sum set for stream, then stream.
std::vector<std::uint8_t> moduleBytes(std::span<const std::uint8_t> image, const ChainModule* old,
                                      const SlotPayload& payload,
                                      std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> bytes;
    std::size_t extended = 0;
    if (old) {
        // The old header whole, extended headers included: name, time stamp and the rest stay.
        bytes.assign(image.begin() + static_cast<std::ptrdiff_t>(old->header.offset),
                     image.begin() + static_cast<std::ptrdiff_t>(old->header.dataOffset));
        extended = bytes.size() - (bytes[0] + 2U);
    } else {
        bytes = newHeader(payload);
    }
    std::copy(PackedMethod.begin(), PackedMethod.end(), bytes.begin() + MethodAt);
    put32(bytes, PackedAt, static_cast<std::uint32_t>(extended + stream.size()));
    put32(bytes, UnpackedAt, static_cast<std::uint32_t>(payload.bytes.size()));
    const std::uint16_t crc = crc16(0, payload.bytes);
    const std::size_t crcAt = NameAt + bytes[NameLengthAt];
    bytes[crcAt] = static_cast<std::uint8_t>(crc);
    bytes[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    setHeaderSum(bytes);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    bytes.push_back(0);
    return bytes;
}

// The one module of the slot's type, or nullptr when there is none; false when it is not in
// the chain at 0 or occurs more than once.
bool findSlot(const BiosLayout& layout, std::uint32_t type, const ChainModule*& slot) {
    slot = nullptr;
    for (const auto& module : layout.logoChain.modules) {
        if (module.type != type)
            continue;
        if (slot)
            return false;
        slot = &module;
    }
    if (layout.systemChain) {
        for (const auto& module : layout.systemChain->modules) {
            if (module.type == type)
                return false;
        }
    }
    return true;
}

// Whether the new image reads back as intended: the same layout, every sum that held still
// holding, and the module at slotOffset unpacking to the payload.
bool checksOut(std::span<const std::uint8_t> result, const BiosLayout& before,
               std::size_t slotOffset, const SlotPayload& payload) {
    const auto after = readLayout(result);
    if (!after || !std::all_of(before.sums.begin(), before.sums.end(),
                               [&](const ByteSum& sum) { return sumHolds(result, sum); }))
        return false;
    const auto& modules = after->logoChain.modules;
    const auto slot = std::find_if(modules.begin(), modules.end(), [&](const ChainModule& m) {
        return m.header.offset == slotOffset;
    });
    if (slot == modules.end() || slot->type != payload.type)
        return false;
    const auto decoded = decodeModule(result, slot->header, true);
    return decoded.condition == ModuleCondition::Intact &&
           std::equal(decoded.bytes.begin(), decoded.bytes.end(), payload.bytes.begin(),
                      payload.bytes.end());
}

} // namespace

InsertResult insertModule(std::span<const std::uint8_t> image, const SlotPayload& payload) {
    if (!readLayout(image))
        return {}; // not worth packing for
    const auto stream = packLh5(payload.bytes);
    if (!lh5StreamUnpacksTo(stream, payload.bytes)) {
        InsertResult result;
        result.failure = InsertFailure::PackerFault;
        return result;
    }
    return insertPackedModule(image, payload, stream);
}

InsertResult insertPackedModule(std::span<const std::uint8_t> image, const SlotPayload& payload,
                                std::span<const std::uint8_t> stream) {
    InsertResult result;
    const auto layout = readLayout(image);
    const ChainModule* slot = nullptr;
    if (!layout || payload.bytes.empty() || payload.newName.empty() ||
        payload.newName.size() > 200 || !findSlot(*layout, payload.type, slot))
        return result;

    const ModuleChain& chain = layout->logoChain;
    const auto at = [&](std::size_t offset) {
        return image.begin() + static_cast<std::ptrdiff_t>(offset);
    };
    const std::size_t slotOffset = slot ? slot->header.offset : chain.end;
    std::vector<std::uint8_t> bytes(at(chain.start), at(slotOffset));
    const auto module = moduleBytes(image, slot, payload, stream);
    bytes.insert(bytes.end(), module.begin(), module.end());
    if (slot)
        bytes.insert(bytes.end(), at(slot->end), at(chain.end));

    const std::size_t newEnd = chain.start + bytes.size();
    result.oldPacked = slot ? std::optional(slot->header.packedSize) : std::nullopt;
    result.newPacked = static_cast<std::uint32_t>(stream.size());
    // One 0xFF at least must follow the chain: it is what ends the chain for the BIOS.
    if (newEnd + 1 > chain.limit) {
        result.failure = InsertFailure::DoesNotFit;
        result.bytesMissing = newEnd + 1 - chain.limit;
        return result;
    }

    std::vector<std::uint8_t> out(image.begin(), image.end());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(chain.start));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(newEnd),
              out.begin() + static_cast<std::ptrdiff_t>(chain.limit), 0xFF);
    for (const auto& sum : layout->sums)
        writeSum(out, sum);
    if (!checksOut(out, *layout, slotOffset, payload)) {
        result.failure = InsertFailure::PackerFault;
        return result;
    }
    result.failure = InsertFailure::None;
    result.bytesFree = chain.limit - newEnd;
    result.image = std::move(out);
    return result;
}

} // namespace logowerk::bios
