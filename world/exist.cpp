#include <cstdint>
#include <vector>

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

// The kind of every block as one byte, kept equal to its COLOR while Exist
// runs, so that a neighbour survey reads a 30 KB array instead of eight
// blocks 80 bytes apart. Indexed by id + 2: the two ids that name no block
// have entries of their own. Grown only when the pond grows.
std::vector<std::uint8_t> kinds;
constexpr int KINDBASE = 2;

// One bit per kind; the edge counts as organic matter for a plant's test.
constexpr std::uint8_t KWATER = 1;
constexpr std::uint8_t KPLANT = 2;
constexpr std::uint8_t KEDGEORORGANIC = 4;
constexpr std::uint8_t KANIMAL = 8;
constexpr std::uint8_t KNONE = 0;

// The kind of a COLOR without a branch: bits 5 to 7 of the four colour
// words differ, and pick a nibble of a constant.
constexpr unsigned KindNibble(std::int32_t color) { return (static_cast<std::uint32_t>(color) >> 5) & 7u; }
constexpr std::uint32_t KINDTABLE = (std::uint32_t{KWATER} << (4 * KindNibble(WATER))) |
                                    (std::uint32_t{KEDGEORORGANIC} << (4 * KindNibble(ORGANIC))) |
                                    (std::uint32_t{KPLANT} << (4 * KindNibble(PLANT))) |
                                    (std::uint32_t{KANIMAL} << (4 * KindNibble(ANIMAL)));
static_assert(KindNibble(WATER) != KindNibble(ORGANIC) && KindNibble(WATER) != KindNibble(PLANT) &&
              KindNibble(WATER) != KindNibble(ANIMAL) && KindNibble(ORGANIC) != KindNibble(PLANT) &&
              KindNibble(ORGANIC) != KindNibble(ANIMAL) && KindNibble(PLANT) != KindNibble(ANIMAL));

inline std::uint8_t KindOf(std::int32_t color) {
    return static_cast<std::uint8_t>((KINDTABLE >> (4 * KindNibble(color))) & 0xFu);
}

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
// of unpredictable branches. Pure reads, taken before the turn changes anything.
struct Around {
    unsigned water;
    unsigned plant;
    unsigned edgeOrOrganic;
};

inline Around Survey(const std::uint8_t* kind, const Neighbors& list) {
    std::uint64_t packed = 0;
    for (int k = 0; k < 8; ++k) {
        packed |= static_cast<std::uint64_t>(kind[list[k]]) << (8 * k);
    }
#if defined(__SSE2__)
    const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(packed));
    const auto of = [&](std::uint8_t k) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(k)))));
    };
    return Around{of(KWATER), of(KPLANT), of(KEDGEORORGANIC)};
#else
    const auto of = [&](std::uint8_t k) {
        unsigned mask = 0;
        for (int p = 0; p < 8; ++p) {
            mask |= static_cast<unsigned>(((packed >> (8 * p)) & 0xFFu) == k) << p;
        }
        return mask;
    };
    return Around{of(KWATER), of(KPLANT), of(KEDGEORORGANIC)};
#endif
}

// The kinds of the eight neighbours, or-ed.
inline unsigned KindsAround(const std::uint8_t* kind, const Neighbors& list) {
    return ((kind[list[0]] | kind[list[1]]) | (kind[list[2]] | kind[list[3]])) |
           ((kind[list[4]] | kind[list[5]]) | (kind[list[6]] | kind[list[7]]));
}

// The id at the first position of a non-empty mask.
inline int FirstIn(const Neighbors& list, unsigned mask) { return list[__builtin_ctz(mask)]; }

// Pass 1: mark every block that is not water and age every being, before anyone acts.
void Mark(Block* blocks, std::uint8_t* kind) {
    for (int i = 0; i < size; ++i) {
        Dna& d = blocks[i].dna;
        const std::uint8_t k = KindOf(d[COLOR]);
        // Without a branch: the kinds come in no order a predictor could learn.
        const std::int32_t being = -static_cast<std::int32_t>((k & (KPLANT | KANIMAL)) != 0);
        d[ACTIVATE] = k != KWATER ? 1 : 0;
        d[AGE] += AGEVAL & being;
        d[VIT] -= VITVAL & being;
        kind[i + 1] = k;
    }
}

// Pass 2: each block still marked at its turn acts by its kind. Running
// tallies: every being counted at its turn, births added, meals taken off.
//
// The common turns (organic matter that stays, a plant that lives and does
// not breed, water, an unmarked block) are worked out without a branch on
// the kind: the kinds lie about at random. Only the few turns that change a
// kind (a death, a birth, a wash-away, any animal) leave that path.
template <class Draws>
void Act(Block* blocks, std::uint8_t* kind, Draws& draws) {
    int plants = 0;
    int animals = 0;
    const double loss = sunLoss;
    std::int32_t sunY = 0;
    std::uint32_t sunGain = static_cast<std::uint32_t>(SUNVAL) - static_cast<std::uint32_t>(FloorToInt(0 * loss));
    for (int i = 1; i <= size; ++i) {
        Block& block = blocks[i - 1];
        Dna& d = block.dna;
        const unsigned k = kind[i];
        const bool active = d[ACTIVATE] != 0;
        const bool organic = active & (k == KEDGEORORGANIC);
        const bool plant = active & (k == KPLANT);
        const bool animal = active & (k == KANIMAL);
        const bool washed = draws.ChanceIf(organic, WASHAWAY) == 1;
        const std::int32_t age = d[AGE];
        const std::int32_t vit0 = d[VIT];
        const bool dies = (age > d[MAXAGE]) | (vit0 < MINVITVAL);
        // Wrapping arithmetic: the fields of a block that is no plant are
        // read here too, and may hold anything.
        // The gain changes only from one row to the next.
        const std::int32_t y = block.coord.y;
        if (__builtin_expect(y != sunY, 0)) {
            sunY = y;
            sunGain = static_cast<std::uint32_t>(SUNVAL) - static_cast<std::uint32_t>(FloorToInt(y * loss));
        }
        std::int32_t vit = static_cast<std::int32_t>(static_cast<std::uint32_t>(vit0) + sunGain);
        vit = vit > d[MAXVIT] ? d[MAXVIT] : vit;
        const bool ready = (age >= d[BREEDAGE]) & (vit >= d[BREEDVIT]);
        const Neighbors& list = block.neighbors;
        // Only where the pond's edge or organic matter touches it; the surface
        // does not count. Whether a plant may breed needs no order: the kinds
        // around it, or-ed.
        const unsigned near = KindsAround(kind, list);
        const bool breeds = ready & ((near & KEDGEORORGANIC) != 0) & ((near & KWATER) != 0);
        if (__builtin_expect(!(washed | animal | (plant & (dies | breeds))), 1)) {
            d[VIT] = plant ? vit : vit0;
            plants += plant;
            continue;
        }
        if (washed) {
            d[COLOR] = WATER;
            d[ACTIVATE] = 0;
            kind[i] = KWATER;
            continue;
        }
        // Read the neighbours afresh here rather than keep the common path's
        // loads alive (in spilled registers) for the few turns that come here.
        asm volatile("" ::: "memory");
        const Around around = Survey(kind, list);
        if (plant) {
            ++plants;
            if (dies) {
                BlockDies(block);
                kind[i] = KEDGEORORGANIC;
                continue;
            }
            // Breeding resets VIT, so the sunlight gain need not be stored first.
            const int child = FirstIn(list, around.water);
            BlockBreeds(draws, PLANTFAMILY, block, blocks[child - 1]);
            kind[child] = KPLANT;
            ++plants;
            continue;
        }
        ++animals;
        if (dies) {
            BlockDies(block);
            kind[i] = KEDGEORORGANIC;
            continue;
        }
        if (age >= d[BREEDAGE] && vit0 >= d[BREEDVIT] && around.water != 0) {
            const int child = FirstIn(list, around.water);
            BlockBreeds(draws, ANIMALFAMILY, block, blocks[child - 1]);
            kind[child] = KANIMAL;
            ++animals;
            continue;
        }
        // The hungrier the animal, the likelier it eats; the draw is made
        // whether or not a plant is at hand.
        if (vit0 < RandBound(draws, d[MAXVIT]) && around.plant != 0) {
            const int meal = FirstIn(list, around.plant);
            BlockEats(block, blocks[meal - 1]);
            kind[meal] = KANIMAL;
            kind[i] = KWATER;
            --plants;
            continue;
        }
        // One fresh draw per water neighbour, in list order, until one
        // succeeds; nothing around the animal has changed since the survey.
        for (unsigned water = around.water; water != 0; water &= water - 1) {
            if (age > RandBound(draws, d[MAXAGE])) {
                const int to = FirstIn(list, water);
                BlockMoves(block, blocks[to - 1]);
                kind[to] = KANIMAL;
                kind[i] = KWATER;
                break;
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
    if (kinds.size() < static_cast<std::size_t>(size) + KINDBASE + 1) {
        kinds.resize(static_cast<std::size_t>(size) + KINDBASE + 1);
    }
    // kind[id] for every id from EDGEBLOCK to size; id 0 names nothing.
    std::uint8_t* const kind = kinds.data() + KINDBASE;
    kind[EDGEBLOCK] = KEDGEORORGANIC;
    kind[SUNBLOCK] = KNONE;
    kind[0] = KNONE;
    Mark(blocks, kind);
    if (random_detail::scripted) {
        ProcessDraws draws;
        Act(blocks, kind, draws);
    } else {
        LocalDraws draws;
        Act(blocks, kind, draws);
    }
}

}  // namespace tw
