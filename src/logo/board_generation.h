#pragma once
// The generations of Award BIOS whose boards show a logo, and what they are called.

#include <array>
#include <string_view>

namespace logowerk {

// A generation differs in where its POST screen puts the logo; the name is the one the
// image's own system BIOS gives.
enum class BoardGeneration { Award451PG, Award60, Award600PG };

// Every generation, oldest first.
inline constexpr std::array<BoardGeneration, 3> AllGenerations{
    BoardGeneration::Award451PG, BoardGeneration::Award60, BoardGeneration::Award600PG};

// "4.51PG", "6.0" or "6.00PG": the version as the board's start-up text writes it.
constexpr std::string_view generationName(BoardGeneration generation) {
    switch (generation) {
    case BoardGeneration::Award451PG:
        return "4.51PG";
    case BoardGeneration::Award60:
        return "6.0";
    case BoardGeneration::Award600PG:
        return "6.00PG";
    }
    return "4.51PG";
}

} // namespace logowerk
