#include "shell/block_scan.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/keep_ids.h"

namespace tw {

namespace {

// Kinds lie about at random: added without a branch.
void Count(const Block* blocks, int from, int to, Census& census) {
    Census c = census;
    for (int i = from; i < to; ++i) {
        const Dna& d = blocks[i][DNA];
        const int kind = d[COLOR];
        const int isPlant = kind == PLANT;
        const int isAnimal = kind == ANIMAL;
        c.plantBreed += isPlant * d[BREEDAGE];
        c.plantMax += isPlant * d[MAXAGE];
        c.plants += isPlant;
        c.animalBreed += isAnimal * d[BREEDAGE];
        c.animalMax += isAnimal * d[MAXAGE];
        c.animals += isAnimal;
    }
    census = c;
}

// The layout one block on. Wrapping arithmetic: a pond laid out otherwise may hold any corner.
void Step(int& x, int& y, const Layout& layout) {
    x = static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(layout.width));
    if (x > layout.lastX) {
        x = layout.left;
        y = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(layout.height));
    }
}

// Block by block, each loop with few enough values that they all stay in registers; the second
// finds the blocks in the first level of cache.
int* ScanEach(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
              Layout& layout, int* toDraw) {
    Count(blocks, from, to, census);
    int x = layout.x, y = layout.y;
    bool holds = layout.holds;
    for (int i = from; i < to; ++i) {
        const Block& block = blocks[i];
        const int kind = block[DNA][COLOR];
        holds &= (block[COORD].x == x) & (block[COORD].y == y);
        // Each index is written, and kept only if its block is to be drawn.
        *toDraw = i;
        toDraw += all | (kind != colours[i]);
        colours[i] = kind;
        Step(x, y, layout);
    }
    layout.x = x;
    layout.y = y;
    layout.holds = holds;
    return toDraw;
}

#if defined(__SSE2__)
static_assert(sizeof(Block) == 80 && offsetof(Block, dna) == 0 && offsetof(Block, coord) == 40);

inline __m128i LoadAt(const Block& block, int offset) {
    return _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(reinterpret_cast<const unsigned char*>(&block) + offset));
}

std::int64_t Sum(__m128i v) {
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return std::int64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
}

// Four blocks at once, one per lane: to - from is a multiple of four and the rows at least four
// blocks long, so that a lane of the layout wraps at most once a step. The sums are taken in
// 32-bit lanes while every value summed lies in 0 to 65535, as a pond's ages do; a stretch with
// any other value is counted again block by block.
int* ScanFours(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
               Layout& layout, int* toDraw) {
    alignas(16) std::int32_t startX[4], startY[4];
    int x = layout.x, y = layout.y;
    for (int k = 0; k < 4; ++k) {
        startX[k] = x;
        startY[k] = y;
        Step(x, y, layout);
    }
    __m128i atX = _mm_load_si128(reinterpret_cast<const __m128i*>(startX));
    __m128i atY = _mm_load_si128(reinterpret_cast<const __m128i*>(startY));
    const __m128i step = _mm_set1_epi32(static_cast<int>(4u * static_cast<unsigned>(layout.width)));
    const __m128i lastX = _mm_set1_epi32(layout.lastX);
    const __m128i row = _mm_set1_epi32(
        static_cast<int>(static_cast<unsigned>(layout.lastX) - static_cast<unsigned>(layout.left) +
                         static_cast<unsigned>(layout.width)));
    const __m128i down = _mm_set1_epi32(layout.height);
    const __m128i drawAll = _mm_set1_epi32(all ? -1 : 0);
    const __m128i plant = _mm_set1_epi32(PLANT), animal = _mm_set1_epi32(ANIMAL);
    __m128i off = _mm_setzero_si128(), range = _mm_setzero_si128();
    __m128i plantBreed = off, plantMax = off, animalBreed = off, animalMax = off, plants = off, animals = off;
    for (int i = from; i < to; i += 4) {
        const Block* q = blocks + i;
        // Fields 0 to 3 and 4 to 7 of each block, and its corner.
        const __m128i d0 = LoadAt(q[0], 0), d1 = LoadAt(q[1], 0), d2 = LoadAt(q[2], 0), d3 = LoadAt(q[3], 0);
        const __m128i e0 = LoadAt(q[0], 16), e1 = LoadAt(q[1], 16), e2 = LoadAt(q[2], 16), e3 = LoadAt(q[3], 16);
        const __m128i c01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q[0].coord)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q[1].coord)));
        const __m128i c23 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q[2].coord)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q[3].coord)));
        // One field of the four blocks per vector.
        const __m128i colour = _mm_unpackhi_epi64(_mm_unpacklo_epi32(d0, d1), _mm_unpacklo_epi32(d2, d3));
        const __m128i breed = _mm_unpackhi_epi64(_mm_unpackhi_epi32(d0, d1), _mm_unpackhi_epi32(d2, d3));
        const __m128i max = _mm_unpackhi_epi64(_mm_unpacklo_epi32(e0, e1), _mm_unpacklo_epi32(e2, e3));
        const __m128i xy02 = _mm_unpacklo_epi32(c01, c23), xy13 = _mm_unpackhi_epi32(c01, c23);
        const __m128i xs = _mm_unpacklo_epi32(xy02, xy13), ys = _mm_unpackhi_epi32(xy02, xy13);

        off = _mm_or_si128(off, _mm_or_si128(_mm_xor_si128(xs, atX), _mm_xor_si128(ys, atY)));
        atX = _mm_add_epi32(atX, step);
        const __m128i wrap = _mm_cmpgt_epi32(atX, lastX);
        atX = _mm_sub_epi32(atX, _mm_and_si128(wrap, row));
        atY = _mm_add_epi32(atY, _mm_and_si128(wrap, down));

        // The four ids are written, and as many kept as are to be drawn.
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colours + i), colour);
        const __m128i same = _mm_cmpeq_epi32(before, colour);
        const __m128i changed = _mm_or_si128(drawAll, _mm_xor_si128(same, _mm_set1_epi32(-1)));
        toDraw = Keep(toDraw, _mm_set1_epi32(i), changed);

        const __m128i isPlant = _mm_cmpeq_epi32(colour, plant), isAnimal = _mm_cmpeq_epi32(colour, animal);
        const __m128i pb = _mm_and_si128(isPlant, breed), pm = _mm_and_si128(isPlant, max);
        const __m128i ab = _mm_and_si128(isAnimal, breed), am = _mm_and_si128(isAnimal, max);
        plantBreed = _mm_add_epi32(plantBreed, pb);
        plantMax = _mm_add_epi32(plantMax, pm);
        animalBreed = _mm_add_epi32(animalBreed, ab);
        animalMax = _mm_add_epi32(animalMax, am);
        plants = _mm_sub_epi32(plants, isPlant);
        animals = _mm_sub_epi32(animals, isAnimal);
        range = _mm_or_si128(range, _mm_or_si128(_mm_or_si128(pb, pm), _mm_or_si128(ab, am)));
    }
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(range, 16), zero)) == 0xFFFF) {
        census.plantBreed += Sum(plantBreed);
        census.plantMax += Sum(plantMax);
        census.animalBreed += Sum(animalBreed);
        census.animalMax += Sum(animalMax);
        census.plants += Sum(plants);
        census.animals += Sum(animals);
    } else {
        Count(blocks, from, to, census);
    }
    layout.x = _mm_cvtsi128_si32(atX);
    layout.y = _mm_cvtsi128_si32(atY);
    layout.holds = layout.holds && _mm_movemask_epi8(_mm_cmpeq_epi32(off, zero)) == 0xFFFF;
    return toDraw;
}
#endif

}  // namespace

int* ScanBlocks(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
                Layout& layout, int* toDraw) {
    int i = from;
#if defined(__SSE2__)
    const bool longRows = layout.width > 0 && static_cast<long long>(layout.lastX) - layout.left >= 3LL * layout.width;
    if (longRows) {
        const int fours = from + (to - from) / 4 * 4;
        toDraw = ScanFours(blocks, from, fours, all, colours, census, layout, toDraw);
        i = fours;
    }
#endif
    return ScanEach(blocks, i, to, all, colours, census, layout, toDraw);
}

}  // namespace tw
