/*
 * Seeds the process generator and swaps in a scripted source of draws, with the scripted flag
 * telling Next which of the two to use.
 */
#include "world/random.h"

#include <chrono>
#include <utility>

namespace tw {

namespace {

std::function<std::uint32_t()> scriptedSource;

// The generator's own seeding: the stream is fixed, the seed sets the state.
void Seed(std::uint64_t seed) {
    random_detail::state = 0;
    // From zero this step leaves exactly INCREMENT; the seed is added to that, and the second step
    // multiplies it through the state.
    random_detail::Step(random_detail::state);
    random_detail::state += seed;
    random_detail::Step(random_detail::state);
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
    // An empty function leaves the flag false, so Next stays on the built-in generator instead of
    // calling an empty source, which would throw.
    random_detail::scripted = static_cast<bool>(scriptedSource);
}

void RestoreDefaultSource() {
    scriptedSource = nullptr;
    random_detail::scripted = false;
}

void SeedDefault(std::uint64_t seed) { Seed(seed); }

}  // namespace testing

}  // namespace tw
