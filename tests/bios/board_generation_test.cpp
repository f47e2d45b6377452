/*
 * Checks which board generation imageGeneration reads from an image. Each image is made in memory:
 * a text is set between code-like bytes, stored unpacked in one module, given a type and placed
 * between filler. The tests vary the text, the module's type and its intactness, and expect no
 * value unless an intact system BIOS module holds a known text.
 */
#include "bios/bios_layout.h"
#include "bios/board_generation.h"
#include "bios_images.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace logowerk::bios {
namespace {

using test::ImageBuilder;
using test::storedModule;
using test::typedModule;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// An image of one stored module of the given type holding text between code-like filler.
std::vector<std::uint8_t> imageWithText(const std::string& text, std::uint32_t type) {
    // '\x90' and '\xC3' may be negative as char; the conversion in bytesOf wraps them back to 0x90
    // and 0xC3.
    const auto content = bytesOf(std::string(300, '\x90') + text + std::string(200, '\xC3'));
    const auto module = typedModule(storedModule("system.bin", content), type);
    return ImageBuilder().filler(64).module(module).filler(64).bytes();
}

TEST(BoardGenerationTest, TheSystemBiosTextNamesTheGeneration) {
    struct Case {
        const char* text;
        std::optional<BoardGeneration> expected;
    };
    const Case cases[] = {
        {"Award Modular BIOS v4.51PG, An Energy Star Ally", BoardGeneration::Award451PG},
        {"Award Modular BIOS v6.00PG, An Energy Star Ally", BoardGeneration::Award600PG},
        {"Award Medallion BIOS v6.0", BoardGeneration::Award60},
        {"Award Software, Inc.", std::nullopt},
        // Two texts: the one that comes first in the module counts.
        {"Award Modular BIOS v6.00PG .. Award Modular BIOS v4.51PG", BoardGeneration::Award600PG},
        {"Award Medallion BIOS v6.0 .. Award Modular BIOS v4.51PG", BoardGeneration::Award60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(imageGeneration(imageWithText(c.text, SystemBiosType)), c.expected);
    }
}

TEST(BoardGenerationTest, OnlyAnIntactSystemBiosModuleCounts) {
    const std::string text = "Award Modular BIOS v6.00PG";
    // The text is one that the system BIOS type would have recognised, so only the module's type
    // can cause the empty result.
    EXPECT_EQ(imageGeneration(imageWithText(text, LogoSlotType)), std::nullopt);

    auto damaged = imageWithText(text, SystemBiosType);
    // The module is stored with -lh0-, so its text stands in the image as plain bytes and can be
    // searched for. Changing it leaves the header and its checksum as they were.
    const auto at = std::search(damaged.begin(), damaged.end(), text.begin(), text.end());
    ASSERT_NE(at, damaged.end());
    *at = 'a'; // the stored bytes no longer match the module's CRC
    EXPECT_EQ(imageGeneration(damaged), std::nullopt);

    EXPECT_EQ(imageGeneration({}), std::nullopt);
}

} // namespace
} // namespace logowerk::bios
