// The libraries under the window run code built for AVX and can return with the upper halves of the
// vector registers still in use. Until something clears them, every SSE instruction of ours (the
// pond's passes, all double arithmetic) pays for the mix: the same iteration then takes about twice
// as long. The hot routines clear them on entry; it costs a cycle.
#pragma once

namespace tw {

inline void ClearUpperVectorState() {
#if defined(__x86_64__) && !defined(__AVX__) && (defined(__GNUC__) || defined(__clang__))
    // Built without AVX, the compiler keeps nothing above the low 128 bits, which vzeroupper keeps.
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx) asm volatile("vzeroupper");
#endif
}

}  // namespace tw
