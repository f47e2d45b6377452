/*
 * Builds the JSON that describes a single logo (logoDescription) or a BIOS image
 * (imageDescription). The functions in the unnamed namespace each turn one enum or structure into
 * a JSON value, and imageDescription nests their results: modules, chains, sums, and slots with
 * the module each holds. Nothing is printed here; the caller writes the returned value. Within one
 * kind of object a value that does not apply or cannot be read becomes null under its usual key,
 * so scripts need not test for the key; only modules is left out, when the caller passes no list.
 */
#include "cli/descriptions.h"

#include "bios/board_generation.h"
#include "bios/image_slots.h"
#include "logo/epa_image.h"
#include "workflow/bios_messages.h"
#include "workflow/language.h"
#include "workflow/messages.h"

#include <algorithm>
#include <cstdio>

namespace logowerk::cli {
namespace {

// The buffer fits '#', six digits and the terminating zero exactly, with each component at most
// 255: red 255, green 128, blue 0 gives #FF8000.
std::string hexColour(awbm::Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    return text;
}

Json variantName(LogoVariant variant) {
    return variant == LogoVariant::Tall ? "tall" : "short";
}

// Null for a module type that belongs to neither logo slot, so a logo can be listed with a kind
// and still have no slot.
Json slotName(std::uint32_t type) {
    const auto slot = bios::slotKindOf(type);
    if (!slot)
        return nullptr;
    return *slot == bios::SlotKind::Logo ? "logo" : "full-screen";
}

// What a module holds as a logo: an EPA logo or an AWBM picture, or null.
Json logoOf(const bios::BiosModule& module) {
    // An EPA logo has a fixed width and takes its height from the cell grid of its variant; colors
    // stays null because that count is given for AWBM pictures only.
    if (module.logo)
        return Json::Members{
            {"kind", "epa"},         {"variant", variantName(*module.logo)},
            {"width", PictureWidth}, {"height", cellGrid(*module.logo).pictureHeight},
            {"colors", nullptr},     {"slot", slotName(module.type)},
            {"fault", nullptr}};
    if (!module.awbm)
        return nullptr;
    // Size and colour count are given only for a picture that was read without a fault, so that a
    // script never takes the 0 placeholders for a real size. The arguments of shape are evaluated
    // before it looks at readable, which is why each one still has to guard against a missing
    // picture.
    const bool readable = module.picture && !module.picture->fault;
    const auto shape = [&](int value) { return readable ? Json(value) : Json(); };
    return Json::Members{
        {"kind", "awbm"},
        {"variant", nullptr},
        {"width", shape(module.picture ? module.picture->width : 0)},
        {"height", shape(module.picture ? module.picture->height : 0)},
        {"colors", shape(module.picture ? awbm::colorCount(module.picture->depth) : 0)},
        {"slot", slotName(module.type)},
        {"fault", module.picture && module.picture->fault
                      ? Json(awbmFaultText(Language::English, *module.picture->fault))
                      : Json()}};
}

// All kinds of damage become one word here, to keep the value easy to compare; moduleMembers puts
// the particular damage in words under its own key.
Json conditionName(bios::ModuleCondition condition) {
    if (bios::isDamaged(condition))
        return "damaged";
    return condition == bios::ModuleCondition::NotChecked ? "not checked" : "intact";
}

Json::Members moduleMembers(const bios::BiosModule& module) {
    return {{"offset", module.header.offset},
            {"method", Json::name(module.header.method)},
            {"name", Json::name(module.header.storedName)},
            {"packedSize", module.header.packedSize},
            {"unpackedSize", module.header.unpackedSize},
            {"type", module.type},
            {"condition", conditionName(module.condition)},
            {"damage", bios::isDamaged(module.condition)
                           ? Json(bios::conditionText(module.condition))
                           : Json()},
            {"logo", logoOf(module)}};
}

// Numbers the logos from 1 in module order, by the same test as the text table in printListing:
// for other, logo, other, logo the numbers are null, 1, null, 2. A change to the test in one place
// has to be made in the other, or the two listings number logos differently.
Json modulesOf(const std::vector<bios::BiosModule>& modules) {
    Json::Array list;
    int logos = 0;
    for (const auto& module : modules) {
        Json::Members members = moduleMembers(module);
        const bool logo = module.logo || module.awbm;
        members.emplace_back("logoNumber", logo ? Json(++logos) : Json());
        list.emplace_back(std::move(members));
    }
    return list;
}

// The free bytes are those between the end of the chain and its limit: an end of 0x1000 and a
// limit of 0x1800 give 2048.
Json chainOf(const bios::ModuleChain& chain) {
    return Json::Members{{"start", chain.start},
                         {"end", chain.end},
                         {"limit", chain.limit},
                         {"free", chain.limit - chain.end},
                         {"modules", chain.modules.size()}};
}

// The switch has no default, so that a compiler can warn when a new kind is added without a name.
// The last kind leaves by break to the final return, which also gives the function a value on
// every path.
Json sumKindName(bios::SumKind kind) {
    switch (kind) {
    case bios::SumKind::SystemBios:
        return "system-bios";
    case bios::SumKind::WholeImage:
        return "whole-image";
    case bios::SumKind::DecompressionBlock:
        break;
    }
    return "decompression-block";
}

// The room is null when the slot cannot take a picture, which keeps that case apart from a slot
// with 0 bytes left.
Json slotOf(const bios::SlotInfo& slot) {
    const bool problem = slot.problem.fault != bios::LayoutFault::None;
    return Json::Members{
        {"slot", slot.kind == bios::SlotKind::Logo ? "logo" : "full-screen"},
        {"module", slot.module ? Json(moduleMembers(*slot.module)) : Json()},
        {"canTake", slot.canTake},
        {"room", slot.canTake ? Json(slot.room) : Json()},
        {"problem", problem ? Json(layoutProblemText(Language::English, slot.problem)) : Json()}};
}

} // namespace

// Marks each value seen and counts the marks: the pixels 0, 0, 3, 3, 7 use 3 values. The pixels
// index the marks unchecked, so each must be below the colour count of the picture's depth.
int usedPixelValues(const awbm::Picture& picture) {
    std::vector<bool> used(static_cast<std::size_t>(awbm::colorCount(picture.depth)));
    for (const std::uint8_t value : picture.pixels)
        used[value] = true;
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

// The result counts from the start of the file, not of the trailer: with a trailer at offset 100
// whose third byte differs it is 102. The bytes must reach to the end of the trailer, since they
// are indexed unchecked.
std::optional<int> trailerDifference(const SizedInput& epa) {
    const int at = cellGrid(epa.variant).trailerOffset;
    for (int i = 0; i < TrailerSize; ++i)
        if (epa.bytes[static_cast<std::size_t>(at + i)] != EpaTrailer[static_cast<std::size_t>(i)])
            return at + i;
    return std::nullopt;
}

// The input holds either a picture or an EPA logo; without a picture, epa is dereferenced
// unchecked. The two kinds share file, kind, size, width and height, and scripts tell them apart
// by kind.
Json logoDescription(const std::string& path, const LogoInput& input) {
    if (input.awbm) {
        const awbm::Picture& picture = *input.awbm;
        Json palette;
        // A picture without a palette keeps the default value, so the key says null and not an
        // empty list.
        if (!picture.palette.empty()) {
            // The entries of shown run parallel to the palette: red, green and blue are the
            // numbers in the file, color the colour shownColors derives from the same entry.
            const auto shown = awbm::shownColors(picture, awbm::Shown::AsStored);
            Json::Array entries;
            for (std::size_t i = 0; i < picture.palette.size(); ++i)
                entries.emplace_back(Json::Members{{"red", picture.palette[i].red},
                                                   {"green", picture.palette[i].green},
                                                   {"blue", picture.palette[i].blue},
                                                   {"color", hexColour(shown[i])}});
            palette = std::move(entries);
        }
        return Json::Members{{"file", Json::name(path)},
                             {"kind", "awbm"},
                             {"size", input.fileSize},
                             {"width", picture.width},
                             {"height", picture.height},
                             {"colors", awbm::colorCount(picture.depth)},
                             {"usedValues", usedPixelValues(picture)},
                             {"ignoredBytes", input.ignoredBytes},
                             {"palette", std::move(palette)}};
    }
    const SizedInput& epa = *input.epa;
    const CellGrid& grid = cellGrid(epa.variant);
    Json::Array rows;
    for (int row = 0; row < grid.cellsDown; ++row) {
        Json::Array cells;
        // Cells are numbered row by row, so the second cell of the third row is 2 * CellsAcross +
        // 1. Each row becomes an inner array, which gives the attributes the layout of the
        // picture.
        for (int column = 0; column < CellsAcross; ++column)
            cells.emplace_back(epa.bytes[cellAttributeOffset(row * CellsAcross + column)]);
        rows.emplace_back(std::move(cells));
    }
    const auto difference = trailerDifference(epa);
    // The header counts as standard when its two bytes are the cells across and down of the
    // variant. Both bytes are also given as they are, so a script can see what a differing header
    // holds.
    return Json::Members{
        {"file", Json::name(path)},
        {"kind", "epa"},
        {"size", epa.bytes.size()},
        {"variant", variantName(epa.variant)},
        {"width", PictureWidth},
        {"height", grid.pictureHeight},
        {"header", Json::Array{epa.bytes[0], epa.bytes[1]}},
        {"headerStandard", epa.bytes[0] == CellsAcross && epa.bytes[1] == grid.cellsDown},
        {"cells",
         Json::Members{{"across", CellsAcross}, {"down", grid.cellsDown}, {"attributes", rows}}},
        {"trailer", Json::Members{{"standard", !difference},
                                  {"firstDifference", difference ? Json(*difference) : Json()}}}};
}

// A null modules pointer leaves the key out altogether, while an empty list gives an empty array.
Json imageDescription(const std::string& path, std::span<const std::uint8_t> image,
                      const std::vector<bios::BiosModule>* modules) {
    Json::Members members{{"file", Json::name(path)}, {"kind", "bios"}, {"size", image.size()}};
    if (modules != nullptr)
        members.emplace_back("modules", modulesOf(*modules));
    const auto generation = bios::imageGeneration(image);
    members.emplace_back("generation",
                         generation ? Json(std::string(generationName(*generation))) : Json());
    const bios::ImageSlots slots = bios::readSlots(image);
    // Both lists are made before the layout is looked at and added after it, so an image whose
    // layout is not read still has sums and slots, as empty arrays.
    Json::Array sums;
    Json::Array slotList;
    if (const auto& layout = slots.reading.layout) {
        // The chain with the logos comes first; a second entry exists only in images with a
        // separate system chain.
        Json::Array chains{chainOf(layout->logoChain)};
        if (layout->systemChain)
            chains.push_back(chainOf(*layout->systemChain));
        members.emplace_back("layout",
                             Json::Members{{"chains", std::move(chains)},
                                           {"decompressionBlock", layout->decompressionBlock}});
        members.emplace_back("layoutProblem", nullptr);
        for (const bios::ByteSum& sum : layout->sums)
            sums.emplace_back(Json::Members{{"kind", sumKindName(sum.kind)},
                                            {"begin", sum.begin},
                                            {"end", sum.end},
                                            {"at", sum.at}});
        for (const bios::SlotKind kind : bios::SlotKinds)
            slotList.push_back(slotOf(slots.slot(kind)));
    } else {
        // Exactly one of layout and layoutProblem is null, so a script can test either.
        members.emplace_back("layout", nullptr);
        members.emplace_back("layoutProblem",
                             layoutProblemText(Language::English, slots.reading.problem));
    }
    members.emplace_back("sums", std::move(sums));
    members.emplace_back("slots", std::move(slotList));
    return members;
}

} // namespace logowerk::cli
