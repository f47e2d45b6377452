#pragma once
// The promises of a module put into an image, checked the same way by every BIOS target: the
// result walks again as the same layout, keeps its size, every sum that held, every other
// module's bytes in their order and every byte outside the chain's room, is 0xFF after the
// chain, and its slot's module unpacks to the payload.

#include "bios/bios_layout.h"
#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "bios/module_decode.h"
#include "fuzz_check.h"

#include <algorithm>
#include <span>
#include <vector>

inline void checkInsert(std::span<const std::uint8_t> image,
                        const logowerk::bios::InsertResult& result,
                        std::span<const std::uint8_t> payload, std::uint32_t type) {
    using namespace logowerk::bios;
    const auto before = readLayout(image);
    if (!before) {
        FUZZ_CHECK(result.failure == InsertFailure::NotChangeable && result.image.empty());
        return;
    }
    if (!result.ok()) {
        FUZZ_CHECK(result.image.empty());
        FUZZ_CHECK(result.failure != InsertFailure::DoesNotFit ||
                   (result.bytesMissing > 0 && result.newPacked > result.room));
        return;
    }
    const auto& out = result.image;
    FUZZ_CHECK(out.size() == image.size());
    FUZZ_CHECK(result.newPacked <= result.room);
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
    // The modules but the slot's stay as they were, in their order.
    std::vector<std::vector<std::uint8_t>> kept[2];
    for (int side = 0; side < 2; ++side) {
        const auto bytes = side == 0 ? image : std::span<const std::uint8_t>(out);
        const auto& modules = (side == 0 ? *before : *after).logoChain.modules;
        for (const auto& m : modules) {
            if (m.type != type)
                kept[side].emplace_back(bytes.begin() + static_cast<long>(m.header.offset),
                                        bytes.begin() + static_cast<long>(m.header.endOffset));
        }
    }
    FUZZ_CHECK(kept[0] == kept[1]);
    // The slot unpacks to the payload, and extract's search, where it meets the slot, finds it.
    const auto slot = std::find_if(chain.modules.begin(), chain.modules.end(),
                                   [type](const ChainModule& m) { return m.type == type; });
    FUZZ_CHECK(slot != chain.modules.end());
    const auto decoded = decodeModule(out, slot->header, true);
    FUZZ_CHECK(
        decoded.condition == ModuleCondition::Intact &&
        std::equal(decoded.bytes.begin(), decoded.bytes.end(), payload.begin(), payload.end()));
    const auto modules = readModules(out);
    const auto found = std::find_if(modules.begin(), modules.end(), [&](const BiosModule& m) {
        return m.header.offset == slot->header.offset;
    });
    if (found != modules.end() && (found->logo || found->awbm)) {
        const auto logo = unpackLogo(out, *found);
        FUZZ_CHECK(std::equal(logo.begin(), logo.end(), payload.begin(), payload.end()));
    }
}
