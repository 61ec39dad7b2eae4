// The guild's roulette wheel: its eight sectors in the order they come round,
// laid out as painted on the wheel. A sector runs up to its last whole degree
// under the pointer (the angle of rest rounded up); past the last sector's end
// the wheel is back in sector 0. Each pays lanterns (tickets) or gold.
#pragma once

#include <array>

struct RouletteSector {
    int lastDegree;  // the last whole degree of the sector
    int tickets;  // lanterns, as the game's texts call them
    int gold;
};

inline constexpr std::array<RouletteSector, 8> kRouletteSectors{{
    {25, 100, 0},
    {66, 50, 0},
    {113, 0, 2000},
    {157, 0, 1000},
    {206, 50, 0},
    {248, 100, 0},
    {295, 0, 2000},
    {335, 0, 1000},
}};
