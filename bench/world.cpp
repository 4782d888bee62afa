// Pond creation and one iteration for the five pond sizes on the 601 x 400
// pond view, from a fixed seed. Reported per iteration (the benchmark's
// time) and per block (ns_per_block).
#include <benchmark/benchmark.h>

#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace {

struct PondSize {
    int width;
    int height;
};
constexpr PondSize kSizes[] = {{8, 16}, {8, 8}, {4, 8}, {4, 4}, {2, 4}};

void UsePond(const benchmark::State& state) {
    const PondSize s = kSizes[state.range(0)];
    tw::blockWidth = s.width;
    tw::blockHeight = s.height;
    tw::coord = tw::PondRect{0, 0, 601, 400};
    tw::sunLoss = (tw::SUNVAL / 400.0) / 4;
}

void Counters(benchmark::State& state) {
    const double blocks = tw::b.length();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tw::b.length());
    state.counters["blocks"] = blocks;
    state.counters["ns_per_block"] =
        benchmark::Counter(blocks * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CreateBeings(benchmark::State& state) {
    UsePond(state);
    tw::testing::SeedDefault(20240601);
    for (auto _ : state) {
        tw::CreateBeings(tw::coord);
        benchmark::DoNotOptimize(tw::b.data());
    }
    Counters(state);
}

// A pond run long enough goes extinct: a new one is made, outside the
// timing, when the animals have died out. The first iterations of a pond are
// not typical (most blocks start as water), so each pond is run in before it
// is measured.
void BM_Exist(benchmark::State& state) {
    UsePond(state);
    tw::testing::SeedDefault(20240601);
    constexpr int kRunIn = 300;
    auto newPond = [] {
        do {
            tw::CreateBeings(tw::coord);
            for (int i = 0; i < kRunIn; ++i) tw::Exist();
        } while (tw::aNum == 0);
    };
    newPond();
    std::int64_t ponds = 1;
    for (auto _ : state) {
        tw::Exist();
        if (tw::aNum == 0) {
            state.PauseTiming();
            newPond();
            ++ponds;
            state.ResumeTiming();
        }
    }
    Counters(state);
    state.counters["ponds"] = static_cast<double>(ponds);
}

BENCHMARK(BM_CreateBeings)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Exist)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
