#pragma once
// Which generation of Award BIOS an image holds, read from the text of its system BIOS.

#include "logo/board_generation.h"

#include <cstdint>
#include <optional>
#include <span>

namespace logowerk::bios {

// The generation that the first intact system BIOS module (type 0x50000000) of image names
// in its unpacked bytes: "Award Modular BIOS v4.51PG", "Award Modular BIOS v6.00PG" or
// "Award Medallion BIOS v6.0". nullopt when there is no such module or it names none of them.
// Unpacks one module at most; never throws on any bytes.
[[nodiscard]] std::optional<BoardGeneration> imageGeneration(std::span<const std::uint8_t> image);

// The generation named by the unpacked bytes of a system BIOS: the text found first wins.
[[nodiscard]] std::optional<BoardGeneration>
generationNamedIn(std::span<const std::uint8_t> systemBios);

} // namespace logowerk::bios
