// The pond cell: a being's DNA, the cell's corner pixel and its eight neighbour ids.
#pragma once

#include <array>
#include <cstdint>

namespace tw {

// Positions of the ten DNA fields.
enum DnaField : int {
    ACTIVATE = 0,
    COLOR,
    AGE,
    BREEDAGE,
    MODBREEDAGE,
    MAXAGE,
    MODMAXAGE,
    VIT,
    BREEDVIT,
    MAXVIT,
    DNA_FIELDS
};

using Dna = std::array<std::int32_t, DNA_FIELDS>;

struct Coord {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

using Neighbors = std::array<std::int32_t, 8>;

// Tags so that a block reads as the record it is: b[i][DNA][AGE], b[i][COORD].y, b[i][NEIGHBORS][k].
struct DnaPosition {};
struct CoordPosition {};
struct NeighborsPosition {};
inline constexpr DnaPosition DNA{};
inline constexpr CoordPosition COORD{};
inline constexpr NeighborsPosition NEIGHBORS{};

struct Block {
    Dna dna{};
    Coord coord{};
    Neighbors neighbors{};

    Dna& operator[](DnaPosition) { return dna; }
    const Dna& operator[](DnaPosition) const { return dna; }
    Coord& operator[](CoordPosition) { return coord; }
    const Coord& operator[](CoordPosition) const { return coord; }
    Neighbors& operator[](NeighborsPosition) { return neighbors; }
    const Neighbors& operator[](NeighborsPosition) const { return neighbors; }
};

// Kinds, held in COLOR as colour words 0x00BBGGRR that also draw the block.
inline constexpr std::int32_t ORGANIC = 0x101020;
inline constexpr std::int32_t PLANT = 0x87FFA7;
inline constexpr std::int32_t ANIMAL = 0x0000FF;
inline constexpr std::int32_t WATER = 0xFF0000;

// Drift modifiers; 3 keeps the value.
inline constexpr std::int32_t MODUP = 1;
inline constexpr std::int32_t MODDOWN = 2;

// Neighbour ids that name no block.
inline constexpr std::int32_t EDGEBLOCK = -2;
inline constexpr std::int32_t SUNBLOCK = -1;

}  // namespace tw
