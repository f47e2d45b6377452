// The module scan, the layout, the slots and an insert on images of any bytes, with room for
// the shapes that cost a scan the most: a template repeated up to thousands of times (headers
// joined by long lists of extended headers, damaged headers whose claimed data overlaps, copies
// of a module that unpacks to a large AWBM picture), then the rest of the input. The work must
// stay bounded (libFuzzer's timeout), every module found lie in the image in order, what the
// slots say agree with what insert does, and an insert keep its promises.
//
// Input: byte 0 flags (bits 0-1: 0 the image as built, 1 cut or padded with 0xFF to 128 KiB, 2
// to 256 KiB; bit 2: the template is a packed picture module; bit 3: its copies differ in their
// CRC field), bytes 1-2 the number of copies (at most 4096, and 2 MiB in all), then the
// template: a picture as width and height (two bytes each, picking one of a few sizes), depth
// (0: 16 colours) and slot (0: the logo slot), or two bytes of length and the template's bytes;
// the rest follows the copies.

#include "bios/board_generation.h"
#include "bios/crc16.h"
#include "bios/image_slots.h"
#include "bios/lh5_packer.h"
#include "insert_check.h"

#include <iterator>
#include <map>
#include <tuple>

using namespace logowerk;
using namespace logowerk::bios;

namespace {

constexpr std::size_t MaxBuilt = 2U * 1024U * 1024U;

std::uint16_t le16(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

// A -lh5- module of a picture of the given shape whose pixels make long runs, with crcDelta
// added to its header's CRC, and its 00. Packed once per shape.
std::vector<std::uint8_t> pictureModule(int width, int height, bool colors256, bool fullScreen,
                                        std::uint16_t crcDelta) {
    static std::map<std::tuple<int, int, bool>, std::pair<std::vector<std::uint8_t>, std::size_t>>
        packed;
    const auto key = std::make_tuple(width, height, colors256);
    auto found = packed.find(key);
    if (found == packed.end()) {
        std::vector<std::uint8_t> picture{'A',
                                          'W',
                                          'B',
                                          'M',
                                          static_cast<std::uint8_t>(width),
                                          static_cast<std::uint8_t>(width >> 8),
                                          static_cast<std::uint8_t>(height),
                                          static_cast<std::uint8_t>(height >> 8)};
        const std::size_t pixels = colors256
                                       ? std::size_t(width) * height
                                       : std::size_t(height) * 4 * ((std::size_t(width) + 7) / 8);
        for (std::size_t i = 0; i < pixels; ++i)
            picture.push_back(static_cast<std::uint8_t>(i / 4096));
        picture.insert(picture.end(), {'R', 'G', 'B', ' '});
        picture.resize(picture.size() + (colors256 ? 768 : 48), 0x15);
        std::vector<std::uint8_t> header(22 + 8 + 5, 0);
        header[0] = static_cast<std::uint8_t>(header.size() - 2);
        std::copy_n("-lh5-", 5, header.begin() + 2);
        const auto stream = packLh5(picture);
        for (int i = 0; i < 4; ++i) {
            header[7 + i] = static_cast<std::uint8_t>(stream.size() >> (8 * i));
            header[11 + i] = static_cast<std::uint8_t>(picture.size() >> (8 * i));
        }
        header[19] = 0x20;
        header[20] = 1;
        header[21] = 8;
        std::copy_n("FULL.BMP", 8, header.begin() + 22);
        const std::uint16_t crc = crc16(0, picture);
        header[30] = static_cast<std::uint8_t>(crc);
        header[31] = static_cast<std::uint8_t>(crc >> 8);
        header[32] = ' ';
        header.insert(header.end(), stream.begin(), stream.end());
        header.push_back(0);
        found = packed.emplace(key, std::make_pair(std::move(header), std::size_t{30})).first;
    }
    auto module = found->second.first;
    const std::uint32_t type = fullScreen ? FullScreenType : LogoSlotType;
    for (int i = 0; i < 4; ++i)
        module[15 + i] = static_cast<std::uint8_t>(type >> (8 * i));
    const std::size_t crcAt = found->second.second;
    const std::uint16_t crc =
        static_cast<std::uint16_t>((module[crcAt] | module[crcAt + 1] << 8) + crcDelta);
    module[crcAt] = static_cast<std::uint8_t>(crc);
    module[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    unsigned sum = 0;
    for (std::size_t i = 2; i < module[0] + 2U; ++i)
        sum += module[i];
    module[1] = static_cast<std::uint8_t>(sum);
    return module;
}

std::vector<std::uint8_t> buildImage(std::span<const std::uint8_t> data) {
    if (data.size() < 5)
        return {data.begin(), data.end()};
    const std::uint8_t flags = data[0];
    const std::size_t copies = le16(data, 1) % 4097;
    std::size_t at = 3;
    std::vector<std::uint8_t> image;
    if (flags & 4) {
        if (data.size() < at + 6)
            return {};
        // A few sizes, each packed once: the board's, a logo's and the largest.
        constexpr int Widths[] = {1, 8, 136, 640, 1024};
        constexpr int Heights[] = {1, 84, 126, 464, 480, 1024};
        const int width = Widths[le16(data, at) % std::size(Widths)];
        const int height = Heights[le16(data, at + 2) % std::size(Heights)];
        const bool colors256 = data[at + 4] & 1;
        const bool fullScreen = data[at + 5] & 1;
        at += 6;
        for (std::size_t k = 0; k < copies && image.size() < MaxBuilt; ++k) {
            const auto module = pictureModule(width, height, colors256, fullScreen,
                                              (flags & 8) ? static_cast<std::uint16_t>(k) : 0);
            image.insert(image.end(), module.begin(), module.end());
        }
    } else {
        const std::size_t length = std::min<std::size_t>(le16(data, at), data.size() - at - 2);
        at += 2;
        const auto templ = data.subspan(at, length);
        at += length;
        for (std::size_t k = 0; k < copies && image.size() + templ.size() <= MaxBuilt; ++k)
            image.insert(image.end(), templ.begin(), templ.end());
    }
    image.insert(image.end(), data.begin() + static_cast<long>(at), data.end());
    if ((flags & 3) == 1)
        image.resize(SmallImageSize, 0xFF);
    else if ((flags & 3) == 2)
        image.resize(LargeImageSize, 0xFF);
    return image;
}

std::vector<std::uint8_t> shortLogo() {
    std::vector<std::uint8_t> logo(1602, 0x21);
    logo[0] = 17;
    logo[1] = 6;
    return logo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = buildImage(std::span(data, size));
    if (image.size() > MaxImageSize)
        return 0;

    const auto modules = readModules(image);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const auto& m = modules[i];
        FUZZ_CHECK(m.header.offset < image.size());
        FUZZ_CHECK(i == 0 || m.header.offset > modules[i - 1].header.offset);
        FUZZ_CHECK(!m.awbm || m.picture.has_value());
        FUZZ_CHECK(!(m.logo || m.awbm) || m.condition == ModuleCondition::Intact);
    }
    (void)imageGeneration(image);

    const auto slots = readSlots(image);
    FUZZ_CHECK(slots.reading.layout.has_value() ==
               (slots.reading.problem.fault == LayoutFault::None));
    static const auto logo = shortLogo();
    static const auto stream = *packLh5Verified(logo);
    const auto result = insertPackedModule(image, {logo}, stream);
    const SlotInfo& slot = slots.slot(SlotKind::Logo);
    if (slots.reading.layout && slot.problem.fault == LayoutFault::None) {
        // The room that readSlots tells is the room that insert finds.
        FUZZ_CHECK(result.failure == InsertFailure::PackerFault ||
                   (result.failure == InsertFailure::DoesNotFit) == (stream.size() > slot.room));
        FUZZ_CHECK(result.failure == InsertFailure::PackerFault || result.room == slot.room);
    } else {
        FUZZ_CHECK(result.failure == InsertFailure::NotChangeable);
    }
    checkInsert(image, result, logo, LogoSlotType);
    return 0;
}
