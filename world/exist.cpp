#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
template <class Draws>
int RandBound(Draws& draws, std::int32_t n) {
    if (n == ASEEDMAXVIT) {
        return static_cast<int>(draws.Next() % static_cast<std::uint32_t>(ASEEDMAXVIT)) + 1;
    }
    return draws.Rand(n);
}

// What a block's turn needs to know of its neighbours, as bit masks over
// the eight list positions (bit k for position k), so that a scan for the
// first neighbour of a kind is a count of trailing zeros instead of a loop
// of unpredictable branches. Pure reads, taken before the turn changes
// anything; an id that names no block reads block 1 and is masked off.
struct Around {
    unsigned water;
    unsigned plant;
    unsigned edgeOrOrganic;
};

// The COLOR of the block an id names; an id that names no block reads block 1.
inline std::int32_t KindAt(const Block* blocks, int id) {
    const int j = id - 1;
    return blocks[j & ~(j >> 31)].dna[COLOR];
}

#if defined(__SSE2__)
// Four positions at a time: the eight kinds are compared in two vectors.
inline Around Survey(const Block* blocks, const Neighbors& list) {
    const int* ids = list.data();
    const __m128i id0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ids));
    const __m128i id1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + 4));
    const __m128i k0 = _mm_set_epi32(KindAt(blocks, ids[3]), KindAt(blocks, ids[2]), KindAt(blocks, ids[1]), KindAt(blocks, ids[0]));
    const __m128i k1 = _mm_set_epi32(KindAt(blocks, ids[7]), KindAt(blocks, ids[6]), KindAt(blocks, ids[5]), KindAt(blocks, ids[4]));
    const __m128i block0 = _mm_cmpgt_epi32(id0, _mm_setzero_si128());
    const __m128i block1 = _mm_cmpgt_epi32(id1, _mm_setzero_si128());
    const auto mask = [](__m128i low, __m128i high) {
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(low)) |
                                     (_mm_movemask_ps(_mm_castsi128_ps(high)) << 4));
    };
    const auto of = [&](std::int32_t kind) {
        const __m128i k = _mm_set1_epi32(kind);
        return mask(_mm_and_si128(block0, _mm_cmpeq_epi32(k0, k)), _mm_and_si128(block1, _mm_cmpeq_epi32(k1, k)));
    };
    const __m128i edge = _mm_set1_epi32(EDGEBLOCK);
    const unsigned edges = mask(_mm_cmpeq_epi32(id0, edge), _mm_cmpeq_epi32(id1, edge));
    return Around{of(WATER), of(PLANT), edges | of(ORGANIC)};
}
#else
inline Around Survey(const Block* blocks, const Neighbors& list) {
    unsigned water = 0;
    unsigned plant = 0;
    unsigned edgeOrOrganic = 0;
    for (int k = 0; k < 8; ++k) {
        const int id = list[k];
        const unsigned isBlock = id > 0;
        const std::int32_t kind = KindAt(blocks, id);
        water |= (isBlock & (kind == WATER)) << k;
        plant |= (isBlock & (kind == PLANT)) << k;
        edgeOrOrganic |= ((id == EDGEBLOCK) | (isBlock & (kind == ORGANIC))) << k;
    }
    return Around{water, plant, edgeOrOrganic};
}
#endif

// The block at the first position of a non-empty mask.
inline Block& FirstIn(Block* blocks, const Neighbors& list, unsigned mask) {
    return blocks[list[__builtin_ctz(mask)] - 1];
}

// Pass 1: mark every block that is not water and age every being, before anyone acts.
void Mark(Block* blocks) {
    for (int i = 0; i < size; ++i) {
        Dna& d = blocks[i].dna;
        const std::int32_t kind = d[COLOR];
        // Without a branch: the kinds come in no order a predictor could learn.
        const std::int32_t being = -static_cast<std::int32_t>(kind == PLANT || kind == ANIMAL);
        d[ACTIVATE] = kind != WATER ? 1 : 0;
        d[AGE] += AGEVAL & being;
        d[VIT] -= VITVAL & being;
    }
}

// Pass 2: each block still marked at its turn acts by its kind. Running
// tallies: every being counted at its turn, births added, meals taken off.
template <class Draws>
void Act(Block* blocks, Draws& draws) {
    int plants = 0;
    int animals = 0;
    const double loss = sunLoss;
    for (int i = 1; i <= size; ++i) {
        Block& block = blocks[i - 1];
        Dna& d = block.dna;
        const std::int32_t kind = d[COLOR];
        const bool active = d[ACTIVATE] != 0;
        if (!(active & ((kind == PLANT) | (kind == ANIMAL)))) {
            // Organic matter is washed away by chance; a block that is not
            // marked, or water, does nothing. Decided without a branch on the
            // kind: organic, water and inactive blocks lie about at random.
            if (draws.ChanceIf(active & (kind == ORGANIC), WASHAWAY) == 1) {
                d[COLOR] = WATER;
                d[ACTIVATE] = 0;
            }
            continue;
        }
        const Neighbors& list = block.neighbors;
        if (kind == PLANT) {
            ++plants;
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                BlockDies(block);
                continue;
            }
            std::int32_t vit = d[VIT] + (SUNVAL - FloorToInt(block.coord.y * loss));
            if (vit > d[MAXVIT]) {
                vit = d[MAXVIT];
            }
            if (d[AGE] >= d[BREEDAGE] && vit >= d[BREEDVIT]) {
                // Only where the pond's edge or organic matter touches it; the surface does not count.
                const Around around = Survey(blocks, list);
                if (around.edgeOrOrganic != 0 && around.water != 0) {
                    // Breeding resets VIT, so the sunlight gain need not be stored first.
                    BlockBreeds(draws, PLANTFAMILY, block, FirstIn(blocks, list, around.water));
                    ++plants;
                    continue;
                }
            }
            d[VIT] = vit;
        } else {
            ++animals;
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                BlockDies(block);
                continue;
            }
            const Around around = Survey(blocks, list);
            if (d[AGE] >= d[BREEDAGE] && d[VIT] >= d[BREEDVIT] && around.water != 0) {
                BlockBreeds(draws, ANIMALFAMILY, block, FirstIn(blocks, list, around.water));
                ++animals;
                continue;
            }
            // The hungrier the animal, the likelier it eats; the draw is made
            // whether or not a plant is at hand.
            if (d[VIT] < RandBound(draws, d[MAXVIT]) && around.plant != 0) {
                BlockEats(block, FirstIn(blocks, list, around.plant));
                --plants;
                continue;
            }
            // One fresh draw per water neighbour, in list order, until one
            // succeeds; nothing around the animal has changed since the survey.
            for (unsigned water = around.water; water != 0; water &= water - 1) {
                if (d[AGE] > RandBound(draws, d[MAXAGE])) {
                    BlockMoves(block, FirstIn(blocks, list, water));
                    break;
                }
            }
        }
    }
    pNum = plants;
    aNum = animals;
}

}  // namespace

void Exist() {
    size = b.length();
    Block* const blocks = b.data();  // block i is blocks[i - 1]
    Mark(blocks);
    if (random_detail::scripted) {
        ProcessDraws draws;
        Act(blocks, draws);
    } else {
        LocalDraws draws;
        Act(blocks, draws);
    }
}

}  // namespace tw
