#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/breeding.h"
#include "world/constants.h"
#include "world/keep_ids.h"
#include "world/pond.h"
#include "world/vector_state.h"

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
struct Marker {
    int* organic;
    int* ready;
    int* other;
    int plants;
    double loss;
    std::int32_t sunY;
    std::uint32_t sunGain;

    std::uint32_t GainAt(std::int32_t y) const {
        return static_cast<std::uint32_t>(SUNVAL) - static_cast<std::uint32_t>(FloorToInt(y * loss));
    }

    // One block, without a branch: the kinds come in no order a predictor could learn.
    void One(Block& block, std::uint8_t* kind, int i) {
        Dna& d = block.dna;
        const std::uint8_t k = KindOf(d[COLOR]);
        const std::int32_t being = -static_cast<std::int32_t>((k & (KPLANT | KANIMAL)) != 0);
        d[ACTIVATE] = k != KWATER ? 1 : 0;
        const std::int32_t age = d[AGE] + (AGEVAL & being);
        const std::int32_t vit = d[VIT] - (VITVAL & being);
        d[AGE] = age;
        // The gain changes only from one row to the next.
        const std::int32_t y = block.coord.y;
        if (__builtin_expect(y != sunY, 0)) {
            sunY = y;
            sunGain = GainAt(y);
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
};

#if defined(__SSE2__)
static_assert(sizeof(Block) == 80 && offsetof(Block, dna) == 0 && offsetof(Block, coord) == 40 &&
              offsetof(Coord, y) == 4);

inline void Transpose(__m128i& r0, __m128i& r1, __m128i& r2, __m128i& r3) {
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1);
    const __m128i t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1);
    const __m128i t3 = _mm_unpackhi_epi32(r2, r3);
    r0 = _mm_unpacklo_epi64(t0, t1);
    r1 = _mm_unpackhi_epi64(t0, t1);
    r2 = _mm_unpacklo_epi64(t2, t3);
    r3 = _mm_unpackhi_epi64(t2, t3);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i LoadAt(const Block& block, int offset) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const unsigned char*>(&block) + offset));
}
inline void StoreAt(Block& block, int offset, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(reinterpret_cast<unsigned char*>(&block) + offset), v);
}

// Four blocks at once, one per lane: the same steps as Marker::One. Each
// block's first eight fields are loaded, turned into one vector per field,
// worked on, turned back and stored whole; the four ids a list keeps are
// stored at once and the list advances by how many belong.
void MarkFour(Marker& m, Block* q, std::uint8_t* kind, int i, __m128i& plantCount) {
    __m128i act = LoadAt(q[0], 0), color = LoadAt(q[1], 0), age = LoadAt(q[2], 0), breedAge = LoadAt(q[3], 0);
    __m128i modBreed = LoadAt(q[0], 16), maxAge = LoadAt(q[1], 16), modMax = LoadAt(q[2], 16), vit = LoadAt(q[3], 16);
    __m128i breedVit = LoadAt(q[0], 32), maxVit = LoadAt(q[1], 32), x = LoadAt(q[2], 32), y = LoadAt(q[3], 32);
    Transpose(act, color, age, breedAge);
    Transpose(modBreed, maxAge, modMax, vit);
    Transpose(breedVit, maxVit, x, y);
    const __m128i nibble = _mm_and_si128(_mm_srli_epi32(color, 5), _mm_set1_epi32(7));
    const __m128i water = _mm_cmpeq_epi32(nibble, _mm_set1_epi32(static_cast<int>(KindNibble(WATER))));
    const __m128i organic = _mm_cmpeq_epi32(nibble, _mm_set1_epi32(static_cast<int>(KindNibble(ORGANIC))));
    const __m128i plant = _mm_cmpeq_epi32(nibble, _mm_set1_epi32(static_cast<int>(KindNibble(PLANT))));
    const __m128i animal = _mm_cmpeq_epi32(nibble, _mm_set1_epi32(static_cast<int>(KindNibble(ANIMAL))));
    static_assert(AGEVAL == VITVAL);
    const __m128i step = _mm_and_si128(_mm_or_si128(plant, animal), _mm_set1_epi32(AGEVAL));
    act = _mm_andnot_si128(water, _mm_set1_epi32(1));
    age = _mm_add_epi32(age, step);
    const __m128i aged = _mm_sub_epi32(vit, step);
    const __m128i dies = _mm_or_si128(_mm_cmpgt_epi32(age, maxAge), _mm_cmpgt_epi32(_mm_set1_epi32(MINVITVAL), aged));
    if (__builtin_expect(_mm_movemask_epi8(_mm_cmpeq_epi32(y, _mm_set1_epi32(m.sunY))) != 0xFFFF, 0)) {
        alignas(16) std::int32_t ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y);
        m.sunY = ys[3];
        m.sunGain = m.GainAt(ys[3]);
        x = _mm_setr_epi32(static_cast<int>(m.GainAt(ys[0])), static_cast<int>(m.GainAt(ys[1])),
                           static_cast<int>(m.GainAt(ys[2])), static_cast<int>(m.sunGain));
    } else {
        x = _mm_set1_epi32(static_cast<int>(m.sunGain));
    }
    __m128i sunned = _mm_add_epi32(aged, x);
    sunned = Select(_mm_cmpgt_epi32(sunned, maxVit), maxVit, sunned);
    const __m128i unready = _mm_or_si128(_mm_cmpgt_epi32(breedAge, age), _mm_cmpgt_epi32(breedVit, sunned));
    const __m128i lives = _mm_andnot_si128(dies, plant);
    vit = Select(lives, sunned, aged);
    Transpose(act, color, age, breedAge);
    Transpose(modBreed, maxAge, modMax, vit);
    StoreAt(q[0], 0, act);
    StoreAt(q[1], 0, color);
    StoreAt(q[2], 0, age);
    StoreAt(q[3], 0, breedAge);
    StoreAt(q[0], 16, modBreed);
    StoreAt(q[1], 16, maxAge);
    StoreAt(q[2], 16, modMax);
    StoreAt(q[3], 16, vit);
    const __m128i kinds = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(water, _mm_set1_epi32(KWATER)), _mm_and_si128(organic, _mm_set1_epi32(KEDGEORORGANIC))),
        _mm_or_si128(_mm_and_si128(plant, _mm_set1_epi32(KPLANT)), _mm_and_si128(animal, _mm_set1_epi32(KANIMAL))));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(kinds, kinds), kinds);
    const std::int32_t four = _mm_cvtsi128_si32(bytes);
    std::memcpy(kind + i + 1, &four, sizeof four);
    const __m128i ids = _mm_set1_epi32(i + 1);
    m.organic = Keep(m.organic, ids, organic);
    m.ready = Keep(m.ready, ids, _mm_andnot_si128(unready, lives));
    m.other = Keep(m.other, ids, _mm_or_si128(animal, _mm_and_si128(plant, dies)));
    plantCount = _mm_sub_epi32(plantCount, plant);
}
#endif

Lists Mark(Block* blocks, std::uint8_t* kind) {
    Lists out{lists.data(), lists.data() + size + 1, lists.data() + 2 * (size + 1), 0};
    Marker m{out.organic, out.ready, out.other, 0, sunLoss, 0, 0};
    m.sunGain = m.GainAt(0);
    int i = 0;
#if defined(__SSE2__)
    __m128i plantCount = _mm_setzero_si128();
    for (; i + 4 <= size; i += 4) {
        MarkFour(m, blocks + i, kind, i, plantCount);
    }
    alignas(16) std::int32_t counts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), plantCount);
    m.plants = (counts[0] + counts[1]) + (counts[2] + counts[3]);
#endif
    for (; i < size; ++i) {
        m.One(blocks[i], kind, i);
    }
    *m.organic = size + 1;
    *m.ready = size + 1;
    *m.other = size + 1;
    out.plants = m.plants;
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
            // Still a plant, so still marked: only a meal ends a listed
            // plant's mark before its turn, and it leaves an animal there.
            // The byte is at hand; ACTIVATE may lie on another cache line.
            if (kind[*r] == KPLANT) {
                const Block& plant = blocks[*r - 1];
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
    ClearUpperVectorState();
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
