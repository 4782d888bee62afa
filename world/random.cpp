#include "world/random.h"

#include <chrono>
#include <utility>

namespace tw {

namespace {

std::function<std::uint32_t()> scriptedSource;

// splitmix64 spreads one 64-bit seed over the generator's four words, so
// that close seeds (clock readings) give unrelated streams and the state is
// never all zero.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Seed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix64(seed);
    const std::uint64_t c = SplitMix64(seed);
    random_detail::state[0] = static_cast<std::uint32_t>(a);
    random_detail::state[1] = static_cast<std::uint32_t>(a >> 32);
    random_detail::state[2] = static_cast<std::uint32_t>(c);
    random_detail::state[3] = static_cast<std::uint32_t>(c >> 32);
    if ((random_detail::state[0] | random_detail::state[1] | random_detail::state[2] | random_detail::state[3]) == 0) {
        random_detail::state[0] = 1;
    }
}

}  // namespace

namespace random_detail {
std::uint32_t NextScripted() { return scriptedSource(); }
}  // namespace random_detail

void SeedRandomFromClock() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(mono) << 17));
}

namespace testing {

std::uint64_t DrawCount() { return random_detail::drawCount; }
void ResetDrawCount() { random_detail::drawCount = 0; }

void InstallSource(std::function<std::uint32_t()> source) {
    scriptedSource = std::move(source);
    random_detail::scripted = static_cast<bool>(scriptedSource);
}

void RestoreDefaultSource() {
    scriptedSource = nullptr;
    random_detail::scripted = false;
}

void SeedDefault(std::uint64_t seed) { Seed(seed); }

}  // namespace testing

}  // namespace tw
