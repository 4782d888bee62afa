// The one generator of the process behind rand(n).
#pragma once

#include <cstdint>
#include <functional>

namespace tw {

namespace random_detail {
extern std::uint64_t drawCount;
extern bool scripted;
std::uint32_t NextScripted();
std::uint32_t NextGenerated();
}  // namespace random_detail

// An integer from 1 to n: the next 32-bit value, unsigned, modulo n, plus 1.
inline int rand(int n) {
    ++random_detail::drawCount;
    std::uint32_t v = random_detail::scripted ? random_detail::NextScripted() : random_detail::NextGenerated();
    return static_cast<int>(v % static_cast<std::uint32_t>(n)) + 1;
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
