/*
 * Takes a BIOS image apart into one or two chains of LHA modules, the free space behind each, the
 * decompression block and the byte sums that hold. examineLayout drives it: walkChain reads each
 * chain, checkSystemBios looks for the single system BIOS, findDecompressionBlock searches behind
 * the chains, and the sums are tested last because their places depend on all of these. The first
 * fault found ends the reading, and the result then carries a LayoutProblem instead of a layout.
 * Nothing here writes to the image.
 */
#include "bios/bios_layout.h"

#include <algorithm>
#include <string_view>

namespace logowerk::bios {
namespace {

constexpr std::string_view DecompressionText = "= Award Decompression Bios =";
constexpr std::size_t AttributeAt = 19; // the BIOS takes only modules with 0x20 here
constexpr std::uint8_t Attribute = 0x20;

ModuleMention mention(const LhaHeader& header) {
    return {header.storedName, header.offset};
}

// Leaves size unset; fail in examineLayout fills it in for every problem it reports.
LayoutProblem problem(LayoutFault fault, std::size_t at, std::uint8_t byte,
                      ModuleMention module = {}) {
    LayoutProblem found;
    found.fault = fault;
    found.at = at;
    found.byte = byte;
    found.module = std::move(module);
    return found;
}

// The chain is complete only when problem.fault is None: after a fault it holds the modules read
// so far, without end or limit.
struct Walk {
    ModuleChain chain;
    LayoutProblem problem;
};

// Where the free space after a chain ends: the first byte from `from` that is not 0xFF.
std::size_t endOfFreeSpace(std::span<const std::uint8_t> image, std::size_t from) {
    const auto begin = image.begin() + static_cast<std::ptrdiff_t>(from);
    return static_cast<std::size_t>(
        std::find_if(begin, image.end(), [](std::uint8_t b) { return b != 0xFF; }) - image.begin());
}

// The system BIOS's 00 is followed by its sum byte in most layouts; in others the next module
// starts right there, or the free space does. A byte that is none of these is kept as the sum
// byte's place, whether its sum holds or not.
bool hasByteAfterZero(std::span<const std::uint8_t> image, std::size_t header, std::size_t at) {
    // A header here means the next module follows the 00 directly, so there is no sum byte.
    if (at >= image.size() || parseLhaHeader(image, at))
        return false;
    // 0xFF is ambiguous: it may be free space or a sum that happens to come to 0xFF. Only when the
    // sum holds does it count as the sum byte.
    const ByteSum own{header, at, at, SumKind::SystemBios};
    return image[at] != 0xFF || sumHolds(image, own);
}

// The chain from start, module after module, up to the first 0xFF where a header would start,
// or up to stopAt when another chain starts there.
Walk walkChain(std::span<const std::uint8_t> image, std::size_t start, std::size_t stopAt) {
    Walk walk;
    ModuleChain& chain = walk.chain;
    chain.start = start;
    std::size_t at = start;
    for (;;) {
        // The module before the current position, named in faults that have no header of their own
        // to point to.
        const ModuleMention last =
            chain.modules.empty() ? ModuleMention{} : mention(chain.modules.back().header);
        if (at >= image.size()) {
            walk.problem = problem(LayoutFault::NoFreeSpace, image.size(), 0, last);
            return walk;
        }
        const auto header = parseLhaHeader(image, at);
        if (!header) {
            // On an empty chain 0xFF is no regular end; it falls through and is reported as
            // NoModuleAtStart.
            if (image[at] == 0xFF && !chain.modules.empty())
                break;
            // Tested before the general faults, so that a damaged header is told apart from bytes
            // that are no header at all. The byte after the first is the header's checksum.
            if (hasWrongHeaderSum(image, at)) {
                walk.problem = problem(LayoutFault::WrongHeaderSum, at, image[at + 1], last);
                return walk;
            }
            walk.problem = problem(chain.modules.empty() ? LayoutFault::NoModuleAtStart
                                                         : LayoutFault::NotAModule,
                                   at, image[at], last);
            return walk;
        }
        // Only an exact hit ends the chain here. A module that spans stopAt carries the walk past
        // it, and examineLayout then looks for no second chain. The test for an empty chain lets a
        // walk take its first module in any case.
        if (at == stopAt && !chain.modules.empty())
            break;
        const ModuleMention self = mention(*header);
        if (header->truncated) {
            walk.problem = problem(LayoutFault::RunsPastEnd, at, image[at], self);
            return walk;
        }
        if (header->level != 1) {
            walk.problem = problem(LayoutFault::NotLevel1, at + 20,
                                   static_cast<std::uint8_t>(header->level), self);
            return walk;
        }
        if (image[at + AttributeAt] != Attribute) {
            walk.problem =
                problem(LayoutFault::NotArchived, at + AttributeAt, image[at + AttributeAt], self);
            return walk;
        }
        ChainModule module{*header, moduleType(image, *header), header->endOffset};
        // Besides reporting a missing end, this keeps the reads of image[module.end] below within
        // the image.
        if (module.end >= image.size()) {
            walk.problem = problem(LayoutFault::NoFreeSpace, image.size(), 0, self);
            return walk;
        }
        // Some builds end the chain with the last module's data, the free space right after it.
        const bool endsChain = image[module.end] == 0xFF && !parseLhaHeader(image, module.end);
        // Data must be followed by 00 or by free space. An 0xFF that begins a readable header is
        // not free space, so it is refused here too.
        if (image[module.end] != 0 && !endsChain) {
            walk.problem = problem(LayoutFault::NoZeroAfter, module.end, image[module.end], self);
            return walk;
        }
        if (!endsChain) {
            ++module.end;
            // For data ending at 0x1000, the 00 is at 0x1000 and the sum byte at 0x1001, so end
            // becomes 0x1002; without a sum byte it stays 0x1001.
            if (module.type == SystemBiosType && hasByteAfterZero(image, at, module.end))
                ++module.end;
        }
        at = module.end;
        chain.modules.push_back(std::move(module));
        if (endsChain)
            break;
    }
    chain.end = at;
    chain.limit = endOfFreeSpace(image, at);
    return walk;
}

bool isImageSize(std::size_t size) {
    return size == SmallImageSize || size == LargeImageSize;
}

// Every chain module's bytes, its trailing ones included.
template <typename Visit> void forEachModule(const BiosLayout& layout, Visit visit) {
    // Visits the modules themselves, not copies, so a visitor may keep a module's address as long
    // as the layout's chains stay unchanged.
    for (const auto& module : layout.logoChain.modules)
        visit(module);
    if (layout.systemChain)
        for (const auto& module : layout.systemChain->modules)
            visit(module);
}

// The one system BIOS, which must start its chain (so that it never moves); its problem
// otherwise.
LayoutProblem checkSystemBios(const BiosLayout& layout, const ChainModule*& found) {
    // On success found points into layout's own modules. It may also be set when a fault is
    // returned, so the fault has to be checked first.
    found = nullptr;
    LayoutProblem result;
    const auto look = [&](const ModuleChain& chain) {
        for (std::size_t i = 0; i < chain.modules.size(); ++i) {
            const ChainModule& module = chain.modules[i];
            // Once a fault is set the remaining modules are skipped, so the first one is reported.
            if (module.type != SystemBiosType || result.fault != LayoutFault::None)
                continue;
            if (i != 0)
                result = problem(LayoutFault::SystemBiosNotFirst, module.header.offset, 0,
                                 mention(module.header));
            else if (found)
                result = problem(LayoutFault::SecondSystemBios, module.header.offset, 0,
                                 mention(module.header));
            else
                found = &module;
        }
    };
    look(layout.logoChain);
    if (layout.systemChain)
        look(*layout.systemChain);
    if (result.fault == LayoutFault::None && !found)
        result = problem(LayoutFault::NoSystemBios, 0, 0);
    return result;
}

// D: of the texts after `from`, the first whose block sum holds, or else the first.
std::optional<std::size_t> findDecompressionBlock(std::span<const std::uint8_t> image,
                                                  std::size_t from) {
    std::optional<std::size_t> first;
    auto at = image.begin() + static_cast<std::ptrdiff_t>(from);
    for (;;) {
        at = std::search(at, image.end(), DecompressionText.begin(), DecompressionText.end());
        if (at == image.end())
            return first;
        const auto offset = static_cast<std::size_t>(at - image.begin());
        // The block's sum byte lies directly behind the bytes it covers, hence the same offset
        // twice.
        const ByteSum sum{offset, blockSumAt(offset), blockSumAt(offset)};
        if (sumHolds(image, sum))
            return offset;
        if (!first)
            first = offset;
        at += static_cast<std::ptrdiff_t>(DecompressionText.size());
    }
}

} // namespace

// Four bytes, lowest first: 00 00 00 50 gives 0x50000000. There is no bounds check, so the header
// must have been parsed from this same image.
std::uint32_t moduleType(std::span<const std::uint8_t> image, const LhaHeader& header) {
    constexpr std::size_t TypeAt = 15;
    const auto at = header.offset + TypeAt;
    return static_cast<std::uint32_t>(image[at]) | static_cast<std::uint32_t>(image[at + 1]) << 8 |
           static_cast<std::uint32_t>(image[at + 2]) << 16 |
           static_cast<std::uint32_t>(image[at + 3]) << 24;
}

LayoutReading examineLayout(std::span<const std::uint8_t> image) {
    LayoutReading reading;
    const auto fail = [&](LayoutProblem found) {
        found.size = image.size();
        reading.problem = std::move(found);
        return reading;
    };
    if (!isImageSize(image.size()))
        return fail(problem(LayoutFault::UnknownSize, 0, 0));

    const bool large = image.size() == LargeImageSize;
    // With image.size() as stopAt the walk has no second chain to stop for.
    Walk first = walkChain(image, 0, large ? SecondChainStart : image.size());
    if (first.problem.fault != LayoutFault::None)
        return fail(first.problem);
    BiosLayout layout;
    layout.logoChain = std::move(first.chain);
    ModuleChain& chainA = layout.logoChain;
    // A first chain that ends beyond SecondChainStart owns the bytes there, so a header found at
    // that place would lie within it.
    if (large && chainA.end <= SecondChainStart && parseLhaHeader(image, SecondChainStart)) {
        Walk second = walkChain(image, SecondChainStart, image.size());
        if (second.problem.fault != LayoutFault::None)
            return fail(second.problem);
        layout.systemChain = std::move(second.chain);
        // Keeps the first chain's free space from reaching into the second chain.
        chainA.limit = std::min(chainA.limit, SecondChainStart);
    }

    const ChainModule* systemBios = nullptr;
    if (auto found = checkSystemBios(layout, systemBios); found.fault != LayoutFault::None)
        return fail(found);

    // Starting behind the last chain keeps the search from matching the text inside a module.
    const std::size_t chainsEnd = layout.systemChain ? layout.systemChain->end : chainA.end;
    const auto block = findDecompressionBlock(image, chainsEnd);
    if (!block)
        return fail(problem(LayoutFault::NoDecompressionBlock, chainsEnd, 0));
    layout.decompressionBlock = *block;

    SumPlaces places;
    places.imageSize = image.size();
    places.decompressionBlock = *block;
    // The system BIOS's sum has a place only where a byte follows its 00.
    if (systemBios->end == systemBios->header.endOffset + 2) {
        places.systemBiosBegin = systemBios->header.offset;
        places.systemBiosEnd = systemBios->header.endOffset + 1;
    }
    // Candidates that do not hold in this image are dropped, so layout.sums lists only sums that
    // are valid now.
    for (const ByteSum& sum : possibleSums(places)) {
        if (!sumHolds(image, sum))
            continue;
        // Writing the sum into a module would change the module; writing it into the free
        // space would lose it to the chain.
        if (sum.kind != SumKind::SystemBios) {
            // The system BIOS's sum is exempt because its byte is counted in that module's own end
            // and would always be found inside it.
            const ChainModule* inside = nullptr;
            forEachModule(layout, [&](const ChainModule& module) {
                if (sum.at >= module.header.offset && sum.at < module.end)
                    inside = &module;
            });
            if (inside) {
                LayoutProblem found = problem(LayoutFault::SumInsideModule, sum.at, image[sum.at],
                                              mention(inside->header));
                found.sum = sum.kind;
                return fail(found);
            }
            // Free space is all 0xFF, so a sum byte within it reads 0xFF itself. With end 0x8000,
            // limit 0x9000 and a sum at 0x8FF0, the limit drops to 0x8FF0; with several such sums
            // the lowest one decides.
            if (sum.at >= chainA.end && sum.at < chainA.limit)
                chainA.limit = sum.at;
        }
        layout.sums.push_back(sum);
    }
    reading.layout = std::move(layout);
    return reading;
}

// Empty on any fault; examineLayout also tells the reason.
std::optional<BiosLayout> readLayout(std::span<const std::uint8_t> image) {
    return examineLayout(image).layout;
}

// Matches only the exact start of a module, in either chain, and returns null otherwise. The
// pointer is into layout and lasts no longer than its modules.
const ChainModule* chainModuleAt(const BiosLayout& layout, std::size_t offset) {
    const ChainModule* found = nullptr;
    forEachModule(layout, [&](const ChainModule& module) {
        if (module.header.offset == offset)
            found = &module;
    });
    return found;
}

} // namespace logowerk::bios
