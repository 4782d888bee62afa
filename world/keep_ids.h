// Lists of block ids kept four at a time: of four consecutive ids, those whose vector lane is set
// are appended with one store.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

namespace tw {

// For a mask of four lanes: the set lanes' positions, packed to the front, and how many there are.
struct PackedLanes {
    alignas(16) std::int32_t lanes[16][4];
    int count[16];
};
constexpr PackedLanes MakePackedLanes() {
    PackedLanes p{};
    for (int m = 0; m < 16; ++m) {
        int n = 0;
        for (int lane = 0; lane < 4; ++lane) {
            if ((m >> lane) & 1) {
                p.lanes[m][n++] = lane;
            }
        }
        p.count[m] = n;
    }
    return p;
}
inline constexpr PackedLanes PACKEDLANES = MakePackedLanes();

// Appends first + k for each lane k set in `in` (all ones or all zeros per lane); the list needs
// room for four more ids. Gives the list's new end.
inline int* Keep(int* list, __m128i first, __m128i in) {
    const int m = _mm_movemask_ps(_mm_castsi128_ps(in));
    const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(PACKEDLANES.lanes[m]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(list), _mm_add_epi32(first, lanes));
    return list + PACKEDLANES.count[m];
}

}  // namespace tw
#endif
