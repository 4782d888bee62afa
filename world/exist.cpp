#include "world/breeding.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {

namespace {

// The number of blocks when the current Exist began.
int size = 0;

// floor for a product that fits an int, without a call into libm.
inline int FloorToInt(double v) {
    const int t = static_cast<int>(v);
    return t > v ? t - 1 : t;
}

// rand(n) for a being's MAXVIT or MAXAGE. An animal's MAXVIT is always
// ASEEDMAXVIT: a constant divisor lets the compiler replace the division.
inline int RandBound(std::int32_t n) {
    if (n == ASEEDMAXVIT) {
        return static_cast<int>(random_detail::Next() % static_cast<std::uint32_t>(ASEEDMAXVIT)) + 1;
    }
    return rand(n);
}

// The first neighbour id above 0 whose block has the kind, else 0.
inline int FirstOfKind(const Block* blocks, const Neighbors& list, std::int32_t kind) {
    for (const int id : list) {
        if (id > 0 && blocks[id - 1].dna[COLOR] == kind) {
            return id;
        }
    }
    return 0;
}

// A plant breeds only where the pond's edge or organic matter touches it.
inline bool TouchesEdgeOrOrganic(const Block* blocks, const Neighbors& list) {
    for (const int id : list) {
        if (id == EDGEBLOCK || (id > 0 && blocks[id - 1].dna[COLOR] == ORGANIC)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Exist() {
    size = b.length();
    Block* const blocks = b.data();  // block i is blocks[i - 1]

    // Pass 1: mark every block that is not water and age every being, before anyone acts.
    for (int i = 0; i < size; ++i) {
        Dna& d = blocks[i].dna;
        const std::int32_t kind = d[COLOR];
        d[ACTIVATE] = kind != WATER ? 1 : 0;
        if (kind == PLANT || kind == ANIMAL) {
            d[AGE] += AGEVAL;
            d[VIT] -= VITVAL;
        }
    }

    // Pass 2: each block still marked at its turn acts by its kind.
    // Running tallies: every being counted at its turn, births added, meals taken off.
    int plants = 0;
    int animals = 0;
    const double loss = sunLoss;
    for (int i = 1; i <= size; ++i) {
        Block& block = blocks[i - 1];
        Dna& d = block.dna;
        if (d[ACTIVATE] == 0) {
            continue;
        }
        const Neighbors& list = block.neighbors;
        const std::int32_t kind = d[COLOR];
        if (kind == ORGANIC) {
            if (Chance(WASHAWAY) == 1) {
                d[COLOR] = WATER;
                d[ACTIVATE] = 0;
            }
        } else if (kind == PLANT) {
            ++plants;
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                BlockDies(block);
                continue;
            }
            std::int32_t vit = d[VIT] + (SUNVAL - FloorToInt(block.coord.y * loss));
            if (vit > d[MAXVIT]) {
                vit = d[MAXVIT];
            }
            d[VIT] = vit;
            if (d[AGE] < d[BREEDAGE] || vit < d[BREEDVIT] || !TouchesEdgeOrOrganic(blocks, list)) {
                continue;
            }
            if (const int k = FirstOfKind(blocks, list, WATER)) {
                BlockBreeds(PLANTFAMILY, block, blocks[k - 1]);
                ++plants;
            }
        } else if (kind == ANIMAL) {
            ++animals;
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                BlockDies(block);
                continue;
            }
            if (d[AGE] >= d[BREEDAGE] && d[VIT] >= d[BREEDVIT]) {
                if (const int k = FirstOfKind(blocks, list, WATER)) {
                    BlockBreeds(ANIMALFAMILY, block, blocks[k - 1]);
                    ++animals;
                    continue;
                }
            }
            // The hungrier the animal, the likelier it eats; the draw is made
            // whether or not a plant is at hand.
            if (d[VIT] < RandBound(d[MAXVIT])) {
                if (const int k = FirstOfKind(blocks, list, PLANT)) {
                    BlockEats(block, blocks[k - 1]);
                    --plants;
                    continue;
                }
            }
            // One fresh draw per water neighbour, in list order, until one succeeds.
            for (const int k : list) {
                if (k > 0 && blocks[k - 1].dna[COLOR] == WATER && d[AGE] > RandBound(d[MAXAGE])) {
                    BlockMoves(block, blocks[k - 1]);
                    break;
                }
            }
        }
    }
    pNum = plants;
    aNum = animals;
}

}  // namespace tw
