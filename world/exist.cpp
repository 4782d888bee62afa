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

// Block ids of one kind in index order, built by pass 1; a sentinel above
// every id ends each. Grown only when the pond grows.
std::vector<int> lists;

struct Lists {
    int* organic;  // organic matter: each makes its two draws at its turn
    int* ready;    // plants that live and are ready to breed: each looks around at its turn
    int* other;    // animals and plants that die: each takes a turn of its own
    int plants;    // plants when Exist began
};

// Pass 1: mark every block that is not water and age every being, before anyone acts.
//
// A plant's own fields cannot change before its turn but by a meal, which
// replaces them whole and unmarks it; so this pass also settles the part of
// a plant's turn that needs only its own fields: whether it dies, its
// sunlight (stored at once unless it dies) and whether it is ready to
// breed. Pass 2 then has only the ids this pass lists to visit.
Lists Mark(Block* blocks, std::uint8_t* kind) {
    Lists out{lists.data(), lists.data() + size + 1, lists.data() + 2 * (size + 1), 0};
    int* organic = out.organic;
    int* ready = out.ready;
    int* other = out.other;
    int plants = 0;
    const double loss = sunLoss;
    std::int32_t sunY = 0;
    std::uint32_t sunGain = static_cast<std::uint32_t>(SUNVAL) - static_cast<std::uint32_t>(FloorToInt(0 * loss));
    for (int i = 0; i < size; ++i) {
        Block& block = blocks[i];
        Dna& d = block.dna;
        const std::uint8_t k = KindOf(d[COLOR]);
        // Without a branch: the kinds come in no order a predictor could learn.
        const std::int32_t being = -static_cast<std::int32_t>((k & (KPLANT | KANIMAL)) != 0);
        d[ACTIVATE] = k != KWATER ? 1 : 0;
        const std::int32_t age = d[AGE] + (AGEVAL & being);
        const std::int32_t vit = d[VIT] - (VITVAL & being);
        d[AGE] = age;
        // The gain changes only from one row to the next.
        const std::int32_t y = block.coord.y;
        if (__builtin_expect(y != sunY, 0)) {
            sunY = y;
            sunGain = static_cast<std::uint32_t>(SUNVAL) - static_cast<std::uint32_t>(FloorToInt(y * loss));
        }
        const bool plant = k == KPLANT;
        const bool animal = k == KANIMAL;
        const bool dies = (age > d[MAXAGE]) | (vit < MINVITVAL);
        // Wrapping arithmetic: the fields of a block that is no plant are
        // worked on too, and may hold anything.
        std::int32_t sunned = static_cast<std::int32_t>(static_cast<std::uint32_t>(vit) + sunGain);
        sunned = sunned > d[MAXVIT] ? d[MAXVIT] : sunned;
        const bool readyToBreed = (age >= d[BREEDAGE]) & (sunned >= d[BREEDVIT]);
        // Masks, not conditions the compiler may turn into branches.
        const std::uint32_t sunMask = 0u - static_cast<std::uint32_t>(plant & !dies);
        d[VIT] = static_cast<std::int32_t>(static_cast<std::uint32_t>(vit) ^
                                           ((static_cast<std::uint32_t>(vit) ^ static_cast<std::uint32_t>(sunned)) & sunMask));
        kind[i + 1] = k;
        // Each id is written, and kept only if it belongs.
        const int id = i + 1;
        *organic = id;
        organic += k == KEDGEORORGANIC;
        *ready = id;
        ready += plant & !dies & readyToBreed;
        *other = id;
        other += animal | (plant & dies);
        plants += plant;
    }
    *organic = size + 1;
    *ready = size + 1;
    *other = size + 1;
    out.plants = plants;
    return out;
}

// Pass 2: each block still marked at its turn acts by its kind.
//
// Between two turns that change a kind or draw for themselves (a wash-away,
// a birth, any animal, a death), every listed block's turn is one of two
// sorts that do not touch each other: organic matter makes its two draws
// and stays, a ready plant finds no place to breed. So each stretch is two
// tight loops, one over the organic ids and one over the ready plants, up
// to the first id whose turn does more; that turn is then taken in full and
// the next stretch begins after it. A plant that looked around after a
// wash-away it had not seen yet looks again. Water and plants that only take
// in sunlight (done by pass 1) need no visit at all.
//
// Running tallies: every being counted at its turn, births added, meals
// taken off. Every animal present at the start takes its turn; so does
// every plant but one eaten first.
template <class Draws>
void Act(Block* blocks, std::uint8_t* kind, const Lists& lists, Draws& draws) {
    int plants = lists.plants;
    int animals = 0;
    const int* organic = lists.organic;
    const int* ready = lists.ready;
    const int* other = lists.other;
    const int end = size + 1;
    for (;;) {
        int stop = *other;
        // Ready plants before it: the first that can breed is a turn of its own.
        const int* r = ready;
        while (*r < stop) {
            const Block& plant = blocks[*r - 1];
            if (plant.dna[ACTIVATE] != 0) {
                // Only where the pond's edge or organic matter touches it; the
                // surface does not count. Order does not matter here: the kinds
                // around it, or-ed.
                const unsigned near = KindsAround(kind, plant.neighbors);
                if (__builtin_expect(((near & KEDGEORORGANIC) != 0) & ((near & KWATER) != 0), 0)) {
                    stop = *r;
                    break;
                }
            }
            ++r;
        }
        // Organic matter before it, in order: the first washed away ends the stretch there.
        int washed = 0;
        while (*organic < stop) {
            const int id = *organic++;
            if (__builtin_expect(draws.ChanceIf(true, WASHAWAY) == 1, 0)) {
                washed = id;
                break;
            }
        }
        if (washed != 0) {
            Dna& d = blocks[washed - 1].dna;
            d[COLOR] = WATER;
            d[ACTIVATE] = 0;
            kind[washed] = KWATER;
            // Those before it found no place to breed; those after look again.
            while (*ready < washed) {
                ++ready;
            }
            continue;
        }
        if (stop == end) {
            break;
        }
        ready = r;
        Block& block = blocks[stop - 1];
        Dna& d = block.dna;
        const Neighbors& list = block.neighbors;
        if (d[ACTIVATE] == 0) {
            // A plant eaten before its turn.
            ++other;
            continue;
        }
        const Around around = Survey(kind, list);
        if (*r == stop) {
            // Breeding resets VIT, the sunlight gain of pass 1 with it.
            ++ready;
            const int child = FirstIn(list, around.water);
            BlockBreeds(draws, PLANTFAMILY, block, blocks[child - 1]);
            kind[child] = KPLANT;
            ++plants;
            continue;
        }
        ++other;
        if (kind[stop] == KPLANT) {
            BlockDies(block);
            kind[stop] = KEDGEORORGANIC;
            continue;
        }
        ++animals;
        const std::int32_t age = d[AGE];
        const std::int32_t vit = d[VIT];
        if (age > d[MAXAGE] || vit < MINVITVAL) {
            BlockDies(block);
            kind[stop] = KEDGEORORGANIC;
            continue;
        }
        if (age >= d[BREEDAGE] && vit >= d[BREEDVIT] && around.water != 0) {
            const int child = FirstIn(list, around.water);
            BlockBreeds(draws, ANIMALFAMILY, block, blocks[child - 1]);
            kind[child] = KANIMAL;
            ++animals;
            continue;
        }
        // The hungrier the animal, the likelier it eats; the draw is made
        // whether or not a plant is at hand.
        if (vit < RandBound(draws, d[MAXVIT]) && around.plant != 0) {
            const int meal = FirstIn(list, around.plant);
            Block& eaten = blocks[meal - 1];
            // A plant yet to take its turn will now never be counted.
            plants -= (meal > stop && eaten.dna[ACTIVATE] != 0) ? 2 : 1;
            BlockEats(block, eaten);
            kind[meal] = KANIMAL;
            kind[stop] = KWATER;
            continue;
        }
        // One fresh draw per water neighbour, in list order, until one
        // succeeds; nothing around the animal has changed since the survey.
        for (unsigned water = around.water; water != 0; water &= water - 1) {
            if (age > RandBound(draws, d[MAXAGE])) {
                const int to = FirstIn(list, water);
                BlockMoves(block, blocks[to - 1]);
                kind[to] = KANIMAL;
                kind[stop] = KWATER;
                break;
            }
        }
    }
    pNum = plants;
    aNum = animals;
}

}  // namespace

void ReserveIterationScratch(int blocks) {
    const std::size_t need = static_cast<std::size_t>(blocks) + 1;
    if (kinds.size() < need + KINDBASE) {
        kinds.resize(need + KINDBASE);
    }
    if (lists.size() < 3 * need) {
        lists.resize(3 * need);
    }
}

void Exist() {
    size = b.length();
    Block* const blocks = b.data();  // block i is blocks[i - 1]
    // Sized by CreateBeings; grows here only for a pond made some other way.
    ReserveIterationScratch(size);
    // kind[id] for every id from EDGEBLOCK to size; id 0 names nothing.
    std::uint8_t* const kind = kinds.data() + KINDBASE;
    kind[EDGEBLOCK] = KEDGEORORGANIC;
    kind[SUNBLOCK] = KNONE;
    kind[0] = KNONE;
    const Lists listed = Mark(blocks, kind);
    if (random_detail::scripted) {
        ProcessDraws draws;
        Act(blocks, kind, listed, draws);
    } else {
        LocalDraws draws;
        Act(blocks, kind, listed, draws);
    }
}

}  // namespace tw
