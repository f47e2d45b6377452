// The refusals of insert, as the window and logowerk-cli word them from what was found: the
// size, the module and the byte concerned and where, in English and German.
#include "bios/chain_insert.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"
#include "workflow/bios_messages.h"
#include "workflow/language.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace logowerk::bios::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A module that does not belong to the logo slot, placed before or between logos. The tests reckon
// offsets from its size() and not from a number, so its length can change without touching the
// expected texts.
const Bytes Pci = typedModule(storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);

// Passes the result of the insertion straight to insertFailureText, so it is meant for images that
// insertModule refuses. The file name is fixed to bios.bin, and the expected texts repeat it.
std::string refusal(Language language, const Bytes& image, const Bytes& payload,
                    std::uint32_t type = LogoSlotType) {
    return insertFailureText(language, "bios.bin", insertModule(image, {payload, type}));
}

// A byte as the messages write it.
std::string hexText(std::uint8_t byte) {
    // The 0x, two digits and the closing zero take 5 characters, so 8 are enough for every byte
    // value.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

TEST(RefusalText, SaysWhatWasFoundAndWhere) {
    const auto logo = logoModule(short_logo_lzh);
    const Bytes tall = epaPattern(2367, 9);
    // The system BIOS module begins at offset 0, so the next module starts here. Later modules are
    // followed by a single 00, hence the + 1 for each of them in the sums below.
    const std::size_t afterBios = systemBiosModule().size() + 2; // its 00 and sum byte
    Bytes noZero = award451({Pci, logo}).build();
    // Replaces the 00 directly behind pci32.rom. The module itself stays intact, so the refusal
    // has to be about the separator.
    noZero[afterBios + Pci.size()] = 0x7E;
    Bytes cut = award451({logo}).build();
    // The + 1 steps over the 00 behind the logo to the first byte of the free space, where 0x42
    // stands instead of 0xFF.
    cut[afterBios + logo.size() + 1] = 0x42;
    // A header the board skips: its header sum does not hold.
    Bytes badSum = award451({Pci, logo}).build();
    // Byte 1 of a module is its header sum. Flipping one bit makes the sum wrong while the other
    // header bytes stay as they were, and the expected text prints the changed value.
    badSum[afterBios + 1] ^= 0x01;
    Bytes badStart = award451({logo}).build();
    // The same fault in the first module. No module comes before it, so its text has no "after the
    // module" part.
    badStart[1] ^= 0x01;
    // With another module in between, the second logo lies both module sizes and two 00 bytes
    // after the start of the first.
    AwardImage twice = award451({logo, Pci, logo});
    AwardImage overB = twoChains({Pci, logo}, 0x3A000, true);
    // The sum byte at 0x037FFE lies 98302 bytes after the chain start at 0x020000. A system BIOS
    // made with 100000 reaches over it, so writing the sum would change that module.
    overB.chainB = {systemBiosModule(100000)};
    AwardImage inB = twoChains({Pci}, 0x37000, false);
    // Joins the chain at 0x020000 behind the system BIOS that twoChains puts there. The expected
    // offset reckons that module as systemBiosModule(70000) and two bytes, so it has to follow
    // what twoChains builds.
    inB.chainB.push_back(slotModule(FullScreenType, "full.bmp", awbmPicture(64, 48, 1)));
    AwardImage tiny = award451({logo});
    // Leaves 50 bytes after the 00 behind the old logo, too few for the new one.
    tiny.roomEnd = afterBios + logo.size() + 1 + 50;
    // Comes to 723, the room the refusal has to name. The 50 is the one in roomEnd above, so the
    // two change together.
    const std::size_t room = 674 + 50 - 1;
    // Read from a refused insertion, so the packed size must be filled in even when the logo does
    // not fit. The expected text thereby follows the packer instead of fixing its result.
    const std::size_t packed = insertModule(tiny.build(), {tall}).newPacked;
    const Bytes picture = awbmPicture(64, 48, 2);
    struct Case {
        Bytes image;
        // Refers to tall or picture, which are declared before the table and outlive it. The image
        // is held by value, since several entries build theirs in place.
        const Bytes& payload;
        std::uint32_t type;
        std::string english;
    };
    const Case cases[] = {
        {Bytes(5000, 0x11), tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: it has 5000 bytes, and Logowerk "
         "knows the layout of Award BIOS images of 131072 and 262144 bytes (128 and 256 KiB) "
         "only."},
        {noZero, tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: the module pci32.rom at " +
             offsetText(afterBios) + " is followed by the byte 0x7E at " +
             offsetText(afterBios + Pci.size()) + ", not by the 00 that follows every module."},
        {cut, tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: in its 131072 bytes the module "
         "chain ends at " +
             offsetText(afterBios + logo.size() + 1) + ", after the module awardepa.epa at " +
             offsetText(afterBios) +
             ": the byte 0x42 there begins neither a module nor the free space (0xFF)."},
        {badSum, tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: in its 131072 bytes the module "
         "chain ends at " +
             offsetText(afterBios) +
             ", after the module original.tmp at 0x000000: the module header there has a wrong "
             "header sum (" +
             hexText(badSum[afterBios + 1]) + "), and the board skips such a module."},
        {badStart, tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: in its 131072 bytes the module "
         "header at 0x000000 has a wrong header sum (" +
             hexText(badStart[1]) + "), and the board skips such a module."},
        {twice.build(), tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: it holds two modules of the logo "
         "slot (awardepa.epa at " +
             offsetText(afterBios) + " and one at " +
             offsetText(afterBios + logo.size() + 1 + Pci.size() + 1) +
             "), and Logowerk cannot tell which of them the board shows."},
        {overB.build(), tall, LogoSlotType,
         "bios.bin is not a BIOS image that Logowerk can change: the sum byte over the bytes "
         "0x000000 to 0x037FFD at 0x037FFE, which holds, lies inside the module original.tmp at "
         "0x020000, and writing it would change that module."},
        {inB.build(), picture, FullScreenType,
         "bios.bin is not a BIOS image that Logowerk can change: its module of the full-screen "
         "slot, full.bmp at " +
             offsetText(0x20000 + systemBiosModule(70000).size() + 2) +
             ", lies in the chain at 0x020000, which Logowerk does not rewrite."},
        {award451({logo}).build(), picture, FullScreenType,
         "bios.bin has no full-screen slot (no module of type 0x40000000), and Logowerk adds "
         "none: a board tried did not show a full-screen picture that was added."},
        {tiny.build(), tall, LogoSlotType,
         "The logo does not fit into bios.bin: packed, it takes " + std::to_string(packed) +
             " bytes, and the logo slot has room for " + std::to_string(room) + " bytes; " +
             std::to_string(packed - room) + " bytes are missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(refusal(Language::English, c.image, c.payload, c.type), c.english);
    }
}

// The first three images have no full-screen slot either, yet the expected texts name their size
// or chain fault. A fault of the image as a whole is therefore reported before a missing slot.
TEST(RefusalText, InGerman) {
    const Bytes picture = awbmPicture(64, 48, 3);
    const auto logo = logoModule(short_logo_lzh);
    Bytes cut = award451({logo}).build();
    // The first free byte, behind the system BIOS with its two bytes and the logo with its 00. The
    // expected text goes back from here by the logo's size and 1 to name where the logo starts.
    const std::size_t end = systemBiosModule().size() + 2 + logo.size() + 1;
    cut[end] = 0x42;
    Bytes badSum = award451({logo}).build();
    // Two bytes behind the system BIOS the logo begins, and one further is its header sum.
    badSum[systemBiosModule().size() + 3] ^= 0x01;
    const std::pair<Bytes, std::string> cases[] = {
        {badSum, "bios.bin ist keine BIOS-Datei, die Logowerk ändern kann: in ihren 131072 Bytes "
                 "endet die Modulkette bei " +
                     offsetText(systemBiosModule().size() + 2) +
                     " nach dem Modul original.tmp bei 0x000000: der Modulkopf dort hat eine "
                     "falsche Kopfprüfsumme (" +
                     hexText(badSum[systemBiosModule().size() + 3]) +
                     "), und ein solches Modul überspringt das Board."},
        {Bytes(5000, 0x11),
         "bios.bin ist keine BIOS-Datei, die Logowerk ändern kann: sie hat 5000 Bytes, und "
         "Logowerk kennt nur die Aufteilung von Award-BIOS-Dateien mit 131072 und 262144 Bytes "
         "(128 und 256 KiB)."},
        {cut, "bios.bin ist keine BIOS-Datei, die Logowerk ändern kann: in ihren 131072 Bytes "
              "endet die Modulkette bei " +
                  offsetText(end) + " nach dem Modul awardepa.epa bei " +
                  offsetText(end - logo.size() - 1) +
                  ": das Byte 0x42 dort beginnt weder ein Modul noch den freien Platz (0xFF)."},
        {award451({logo}).build(),
         "bios.bin hat keinen Vollbild-Platz (kein Modul vom Typ 0x40000000), und Logowerk legt "
         "keinen an: ein erprobtes Board zeigte ein hinzugefügtes Vollbild nicht."},
    };
    for (const auto& [image, german] : cases)
        EXPECT_EQ(refusal(Language::German, image, picture, FullScreenType), german);
    // The sizes differ by exactly 1 to reach the singular, "es fehlt 1 Byte". Calling the function
    // directly allows chosen sizes, which a real insertion would not give so easily.
    EXPECT_EQ(doesNotFitText(Language::German, "bios.bin", SlotKind::FullScreen, 3000, 2999),
              "Das Bild passt nicht in bios.bin: gepackt braucht es 3000 Bytes, im "
              "Vollbild-Platz ist Raum für 2999 Bytes; es fehlt 1 Byte.");
    EXPECT_EQ(packerFaultText(Language::German, CheckFault::Sum, SumKind::WholeImage),
              "In der neuen BIOS-Datei stimmte das Prüfsummenbyte über die Bytes 0x000000 bis "
              "0x037FFD nicht; es wurde nichts geschrieben.");
}

} // namespace
} // namespace logowerk::bios::test
