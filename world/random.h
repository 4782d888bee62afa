// TEAM NOTE (temporary, the lead removes it): before writing any code, read /work/TEAM_RULES.md: rules that bind every developer on this tree.
// The one generator of the process behind rand(n).
#pragma once

#include <cstdint>
#include <functional>

namespace tw {

namespace random_detail {
// xoshiro128** (Blackman and Vigna): 128 bits of state, a few shifts and
// two multiplies per value. The pond draws about once per block and
// iteration, so the step has to be cheap and inlined.
inline std::uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
inline std::uint64_t drawCount = 0;
inline bool scripted = false;

std::uint32_t NextScripted();

inline std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

inline std::uint32_t NextGenerated() {
    std::uint32_t* s = state;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

inline std::uint32_t Next() {
    ++drawCount;
    return __builtin_expect(scripted, false) ? NextScripted() : NextGenerated();
}
}  // namespace random_detail

// An integer from 1 to n: the next 32-bit value, unsigned, modulo n, plus 1.
inline int rand(int n) {
    return static_cast<int>(random_detail::Next() % static_cast<std::uint32_t>(n)) + 1;
}

// Seeds the generator from the clock; done once, at start-up.
void SeedRandomFromClock();

namespace testing {
// Draws made since the process began (or since ResetDrawCount).
std::uint64_t DrawCount();
void ResetDrawCount();
// Replaces the generator by a scripted source of 32-bit values until RestoreDefaultSource.
void InstallSource(std::function<std::uint32_t()> source);
void RestoreDefaultSource();
// Puts the built-in generator in a known state.
void SeedDefault(std::uint64_t seed);
}  // namespace testing

}  // namespace tw
