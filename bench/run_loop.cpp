// The whole run loop on the offscreen platform against Exist alone, in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/redraw.h"
#include "shell/run_control.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace {

// Long enough that a run's start and stop (texts shown, the beep) weigh little against its iterations.
std::int64_t Iterations(int pondIndex) { return pondIndex == 0 ? 30000 : 3000; }

struct Pond {
    int sizeRadio;
    int width, height;
};

int* SizeRadio(int index) {
    static int* radios[] = {&tw::Radio28, &tw::Radio29, &tw::Radio30, &tw::Radio41, &tw::Radio76};
    return radios[index];
}
int* RateRadio(int index) { return index == 0 ? &tw::Radio43 : &tw::Radio53; }

void Choose(int pondIndex, int rateIndex) {
    platform::testing::click(*SizeRadio(pondIndex));
    platform::testing::click(*RateRadio(rateIndex));
    while (platform::testing::pendingEvents() > 0) platform::doEvents(0);
}

// Iterations per second of the run loop: a Start click, a number of iterations, then Stop.
void BM_RunLoop(benchmark::State& state) {
    Choose(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::int64_t iterations = Iterations(static_cast<int>(state.range(0)));
    std::int64_t total = 0, starts = 0;
    for (auto _ : state) {
        tw::testing::SeedDefault(7);
        std::int64_t done = 0;
        platform::testing::setDoEventsHook([&done, iterations] {
            ++done;
            if (done == iterations && tw::switch_) platform::testing::click(tw::PushButton8);
        });
        auto t0 = std::chrono::steady_clock::now();
        tw::PushButton8_onClick(tw::PushButton8, platform::w32HClick, {});
        auto t1 = std::chrono::steady_clock::now();
        platform::testing::setDoEventsHook(nullptr);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        total += done;
        starts += tw::starts;
    }
    state.counters["starts"] = benchmark::Counter(static_cast<double>(starts), benchmark::Counter::kAvgIterations);
    state.counters["iters_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

// Exist alone on the same ponds: the same seed and the same number of iterations as a run.
void BM_Exist(benchmark::State& state) {
    Choose(static_cast<int>(state.range(0)), 0);
    const std::int64_t iterations = Iterations(static_cast<int>(state.range(0)));
    std::int64_t total = 0;
    for (auto _ : state) {
        tw::testing::SeedDefault(7);
        tw::coord = tw::PondRect{0, 0, 601, 400};
        tw::sunLoss = 0.125;
        tw::CreateBeings(tw::coord);
        double seconds = 0;
        for (std::int64_t i = 0; i < iterations; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            tw::Exist();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (tw::aNum == 0) tw::CreateBeings(tw::coord);
        }
        state.SetIterationTime(seconds);
        total += iterations;
    }
    state.counters["iters_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["ns_per_block"] = benchmark::Counter(static_cast<double>(total) * tw::b.length(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One redraw with its census and graph column, ShowBeings alone.
void BM_ShowBeings(benchmark::State& state) {
    Choose(static_cast<int>(state.range(0)), 0);
    tw::testing::SeedDefault(7);
    tw::coord = tw::PondRect{0, 0, 601, 400};
    tw::sunLoss = 0.125;
    tw::CreateBeings(tw::coord);
    for (int i = 0; i < 50; ++i) tw::Exist();
    for (auto _ : state) tw::ShowBeings();
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tw::b.length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Ponds 1875 and 30000; rates "All Frames" (0) and "1024 th" (1).
BENCHMARK(BM_Exist)->Args({0, 0})->Args({4, 0})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowBeings)->Args({0, 0})->Args({4, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunLoop)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // The benchmarks run inside the program's own event loop, with its window open.
    bool ran = false;
    platform::testing::setIdleHook([&] {
        if (ran) return;
        ran = true;
        benchmark::RunSpecifiedBenchmarks();
        platform::testing::requestClose();
    });
    tw::StartUp();
    benchmark::Shutdown();
    return 0;
}
