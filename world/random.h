// The one generator of the process behind rand(n).
#pragma once

#include <cstdint>
#include <functional>

namespace tw {

namespace random_detail {
// PCG32 (XSH RR, O'Neill): a 64-bit LCG step and a permuted 32-bit output.
// The pond draws about once per block and iteration, so the step has to be
// cheap; its one 64-bit state word also keeps a load after the last store
// a plain forwarded load.
inline constexpr std::uint64_t MULTIPLIER = 6364136223846793005ull;
inline constexpr std::uint64_t INCREMENT = 1442695040888963407ull;
inline std::uint64_t state = 0x853C49E6748FEA9Bull;
inline std::uint64_t drawCount = 0;
inline bool scripted = false;

std::uint32_t NextScripted();

inline std::uint32_t Output(std::uint64_t old) {
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

inline std::uint32_t Step(std::uint64_t& s) {
    const std::uint64_t old = s;
    s = old * MULTIPLIER + INCREMENT;
    return Output(old);
}

inline std::uint32_t Next() {
    ++drawCount;
    return __builtin_expect(scripted, false) ? NextScripted() : Step(state);
}
}  // namespace random_detail

// An integer from 1 to n: the next 32-bit value, unsigned, modulo n, plus 1.
inline int rand(int n) {
    return static_cast<int>(random_detail::Next() % static_cast<std::uint32_t>(n)) + 1;
}

// The same draws as rand from the built-in generator, for a loop that makes
// many: the state and the draw count live in the object (in registers) and
// go back to the process generator when it ends. Only for while no scripted
// source is installed; nothing else may draw while one is alive.
class LocalDraws {
public:
    // x % n == y % n. For a constant n, as one test of divisibility of
    // x - y (shifted positive) instead of two remainders: an odd n's
    // inverse times a multiple of n stays small, rotated for the factors of
    // 2 (Granlund and Montgomery).
    static bool SameResidue(std::uint32_t x, std::uint32_t y, std::uint32_t n) {
        if (__builtin_constant_p(n) && n > 1 && n < (1u << 20)) {
            const int twos = __builtin_ctz(n);
            const std::uint64_t odd = n >> twos;
            std::uint64_t inverse = odd;  // Newton: each step doubles the correct low bits
            for (int k = 0; k < 5; ++k) {
                inverse *= 2 - odd * inverse;
            }
            // A multiple of n above 2^32, so the difference is never negative.
            const std::uint64_t offset = std::uint64_t{n} << (33 - (31 - __builtin_clz(n)));
            const std::uint64_t diff = std::uint64_t{x} + offset - std::uint64_t{y};
            const std::uint64_t product = diff * inverse;
            const std::uint64_t rotated = twos == 0 ? product : (product >> twos) | (product << ((64 - twos) & 63));
            return rotated <= UINT64_MAX / n;
        }
        return x % n == y % n;
    }

    LocalDraws() : state_(random_detail::state) {}
    ~LocalDraws() {
        random_detail::state = state_;
        random_detail::drawCount += count_;
    }
    LocalDraws(const LocalDraws&) = delete;
    LocalDraws& operator=(const LocalDraws&) = delete;

    std::uint32_t Next() {
        ++count_;
        return random_detail::Step(state_);
    }
    int Rand(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)) + 1; }

    // Chance(n) when `when` holds; else 0 and no draw. Without a branch, for
    // a condition that comes in no order a predictor could learn.
    int ChanceIf(bool when, int n) {
        // Two steps at once (a*a, a*c + c), so the state's chain from one
        // block to the next is one multiply-add long.
        constexpr std::uint64_t a2 = random_detail::MULTIPLIER * random_detail::MULTIPLIER;
        constexpr std::uint64_t c2 = random_detail::MULTIPLIER * random_detail::INCREMENT + random_detail::INCREMENT;
        const std::uint64_t s1 = state_ * random_detail::MULTIPLIER + random_detail::INCREMENT;
        const std::uint64_t s2 = state_ * a2 + c2;
        const bool hit = SameResidue(random_detail::Output(state_), random_detail::Output(s1), static_cast<std::uint32_t>(n));
        // Selected by arithmetic, not a conditional move the compiler may
        // turn back into a branch: the state steps by two or by none.
        const std::uint64_t keep = static_cast<std::uint64_t>(when) - 1;
        state_ = (s2 & ~keep) | (state_ & keep);
        count_ += 2 * static_cast<std::uint64_t>(when);
        return (when & hit) ? 1 : 0;
    }

private:
    std::uint64_t state_;
    std::uint64_t count_ = 0;
};

// Draws straight from the process generator, for code that draws now and then.
struct ProcessDraws {
    std::uint32_t Next() { return random_detail::Next(); }
    int Rand(int n) { return rand(n); }
    int ChanceIf(bool when, int n) {
        if (!when) {
            return 0;
        }
        const int first = rand(n);
        const int second = rand(n);
        return first == second ? 1 : 0;
    }
};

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
