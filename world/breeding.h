// Births, meals, moves and deaths on block values. Inline so that Exist's
// loop compiles them in place; the index-taking routines of pond.h wrap them.
#pragma once

#include <cstdint>

#include "world/block.h"
#include "world/constants.h"

namespace tw {

// What sets a plant's birth apart from an animal's; the steps are the same.
struct BreedFamily {
    std::int32_t seedVit;
    std::int32_t breedLow;
    std::int32_t breedHigh;
    std::int32_t maxLow;
    std::int32_t maxHigh;
};

inline constexpr BreedFamily PLANTFAMILY{PSEEDVIT, static_cast<std::int32_t>(PBREEDL), static_cast<std::int32_t>(PBREEDH),
                                         static_cast<std::int32_t>(PMAXL), static_cast<std::int32_t>(PMAXH)};
inline constexpr BreedFamily ANIMALFAMILY{ASEEDVIT, static_cast<std::int32_t>(ABREEDL), static_cast<std::int32_t>(ABREEDH),
                                          static_cast<std::int32_t>(AMAXL), static_cast<std::int32_t>(AMAXH)};

// One step of AGEVARY in the modifier's direction; the bound is tested
// before the step, so a value inside its limits never leaves them.
inline void DriftAge(std::int32_t& value, std::int32_t modifier, std::int32_t low, std::int32_t high) {
    if (modifier == MODUP && value <= high - AGEVARY) {
        value += AGEVARY;
    } else if (modifier == MODDOWN && value >= low + AGEVARY) {
        value -= AGEVARY;
    }
}

inline void BlockDies(Block& being) {
    being.dna[COLOR] = ORGANIC;
    being.dna[ACTIVATE] = 0;
}

// Breeding resets the parent too; the newborn is its copy, then its
// modifiers may mutate (two Chance calls, each maybe a rand(3)) and its
// ages drift by the modifiers so left.
template <class Draws>
[[gnu::always_inline]] inline void BlockBreeds(Draws& draws, const BreedFamily& family, Block& parent, Block& child) {
    Dna& p = parent.dna;
    p[AGE] = SEEDAGE;
    p[VIT] = family.seedVit;
    p[ACTIVATE] = 0;
    Dna& c = child.dna;
    c = p;
    if (Chance(draws, CHANCE) == 1) {
        c[MODBREEDAGE] = draws.Rand(3);
    }
    if (Chance(draws, CHANCE) == 1) {
        c[MODMAXAGE] = draws.Rand(3);
    }
    DriftAge(c[BREEDAGE], c[MODBREEDAGE], family.breedLow, family.breedHigh);
    DriftAge(c[MAXAGE], c[MODMAXAGE], family.maxLow, family.maxHigh);
}

inline void BlockMoves(Block& from, Block& to) {
    from.dna[ACTIVATE] = 0;
    to.dna = from.dna;
    from.dna[COLOR] = WATER;
}

inline void BlockEats(Block& animal, Block& plant) {
    animal.dna[ACTIVATE] = 0;
    Dna& fed = plant.dna;
    fed = animal.dna;
    fed[VIT] += PLANTFOODVAL;
    if (fed[VIT] > fed[MAXVIT]) {
        fed[VIT] = fed[MAXVIT];
    }
    animal.dna[COLOR] = WATER;
}

}  // namespace tw
