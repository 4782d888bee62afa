// The whole run loop on the offscreen platform against Exist alone and against its floor, in the
// same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

// The pond a run starts with, made as the run loop makes it.
void NewPond() {
    tw::testing::SeedDefault(7);
    tw::coord = tw::PondRect{0, 0, 601, 400};
    tw::sunLoss = 0.125;
    tw::CreateBeings(tw::coord);
}

// A pond some iterations old, as the redraw benchmarks draw it.
void PondUnderWay(int pondIndex) {
    Choose(pondIndex, 0);
    NewPond();
    for (int i = 0; i < 50; ++i) tw::Exist();
}

// Exist alone on the pond a run starts with: the same seed and the same number of iterations.
double ExistAloneSeconds(std::int64_t iterations) {
    NewPond();
    double seconds = 0;
    for (std::int64_t i = 0; i < iterations; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        tw::Exist();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (tw::aNum == 0) tw::CreateBeings(tw::coord);
    }
    return seconds;
}

// The pond view's whole pixel buffer filled with one value, with the widest stores the CPU has.
// The program itself is built for any x86-64; the wider stores are picked when the benchmark starts.
using FillFunction = void (*)(std::uint32_t* pixels, std::size_t count, std::uint32_t value);

void FillPlain(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
    std::uint32_t four[4] = {value, value, value, value};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(pixels + i, four, sizeof four);
    for (; i < count; ++i) pixels[i] = value;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// 32 or 64 bytes a store: an unaligned store at each end, aligned ones between.
__attribute__((target("avx"))) void FillAvx(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
    if (count < 8) return FillPlain(pixels, count, value);
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    std::uint32_t* const end = pixels + count;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
    auto* p = reinterpret_cast<__m256i*>((reinterpret_cast<std::uintptr_t>(pixels) + 31) & ~std::uintptr_t{31});
    auto* const last = reinterpret_cast<__m256i*>(reinterpret_cast<std::uintptr_t>(end) & ~std::uintptr_t{31});
    for (; p + 4 <= last; p += 4) {
        _mm256_store_si256(p, v);
        _mm256_store_si256(p + 1, v);
        _mm256_store_si256(p + 2, v);
        _mm256_store_si256(p + 3, v);
    }
    for (; p < last; ++p) _mm256_store_si256(p, v);
}

__attribute__((target("avx512f"))) void FillAvx512(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
    if (count < 16) return FillPlain(pixels, count, value);
    const __m512i v = _mm512_set1_epi32(static_cast<int>(value));
    std::uint32_t* const end = pixels + count;
    _mm512_storeu_si512(pixels, v);
    _mm512_storeu_si512(end - 16, v);
    auto* p = reinterpret_cast<__m512i*>((reinterpret_cast<std::uintptr_t>(pixels) + 63) & ~std::uintptr_t{63});
    auto* const last = reinterpret_cast<__m512i*>(reinterpret_cast<std::uintptr_t>(end) & ~std::uintptr_t{63});
    for (; p + 2 <= last; p += 2) {
        _mm512_store_si512(p, v);
        _mm512_store_si512(p + 1, v);
    }
    for (; p < last; ++p) _mm512_store_si512(p, v);
}
#endif

struct Fill {
    FillFunction function;
    int storeBytes;
};

Fill WidestFill() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return {FillAvx512, 64};
    if (__builtin_cpu_supports("avx")) return {FillAvx, 32};
#endif
    return {FillPlain, 16};
}

const Fill FILL = WidestFill();

// The floor of an iteration at "All Frames": Exist, then the pond view's pixels written once, on
// the pond a run starts with, the same seed and the same number of iterations.
struct FloorRun {
    double seconds = 0;      // all of it
    double fillSeconds = 0;  // the fills alone
};

FloorRun FloorSeconds(std::int64_t iterations) {
    platform::detail::Surface* view = platform::detail::surfaceOf(tw::CWindow2);
    std::uint32_t* const pixels = view->bits;
    const std::size_t count = static_cast<std::size_t>(view->stride) * static_cast<std::size_t>(view->height);
    NewPond();
    FloorRun run;
    for (std::int64_t i = 0; i < iterations; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        tw::Exist();
        auto t1 = std::chrono::steady_clock::now();
        FILL.function(pixels, count, static_cast<std::uint32_t>(i) | 0xFF000000u);
        // Counted as the layer counts its own fills: the window's pixels changed once.
        view->dirty = true;
        ++view->changes;
        auto t2 = std::chrono::steady_clock::now();
        run.seconds += std::chrono::duration<double>(t2 - t0).count();
        run.fillSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (tw::aNum == 0) tw::CreateBeings(tw::coord);
    }
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Iterations per second of the run loop: a Start click, a number of iterations, then Stop.
// Each run is paired with Exist alone and with the floor just before it, so that all three see
// the same load on the host; "of_exist" and "of_floor" are the medians over the pairs of the run
// loop's rate against Exist's and against the floor's.
void BM_RunLoop(benchmark::State& state) {
    Choose(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::int64_t iterations = Iterations(static_cast<int>(state.range(0)));
    std::int64_t total = 0, starts = 0;
    std::vector<double> shares, floorShares, fills;
    for (auto _ : state) {
        const double alone = ExistAloneSeconds(iterations);
        const FloorRun floor = FloorSeconds(iterations);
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
        const double run = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(run);
        shares.push_back(alone / run);
        floorShares.push_back(floor.seconds / run);
        fills.push_back(floor.fillSeconds / static_cast<double>(iterations));
        total += done;
        starts += tw::starts;
    }
    state.counters["of_exist"] = Median(shares);
    state.counters["of_floor"] = Median(floorShares);
    state.counters["fill_us"] = Median(fills) * 1e6;
    state.counters["store_bytes"] = FILL.storeBytes;
    state.counters["starts"] = benchmark::Counter(static_cast<double>(starts), benchmark::Counter::kAvgIterations);
    state.counters["iters_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

// Exist alone on the same ponds: the same seed and the same number of iterations as a run.
void BM_Exist(benchmark::State& state) {
    Choose(static_cast<int>(state.range(0)), 0);
    const std::int64_t iterations = Iterations(static_cast<int>(state.range(0)));
    std::int64_t total = 0;
    for (auto _ : state) {
        state.SetIterationTime(ExistAloneSeconds(iterations));
        total += iterations;
    }
    state.counters["iters_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["ns_per_block"] = benchmark::Counter(static_cast<double>(total) * tw::b.length(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One redraw with its census and graph column, ShowBeings alone: right after an iteration, as at
// "All Frames" (0), or right after the pond view was cleared, so that every block is drawn, as at
// the first redraw of a start (1).
void BM_ShowBeings(benchmark::State& state) {
    PondUnderWay(static_cast<int>(state.range(0)));
    const bool cleared = state.range(1) != 0;
    for (auto _ : state) {
        if (cleared) {
            platform::setWindowBackColor(tw::CWindow2, platform::getSysColor(platform::COLOR_BACKGROUND));
        } else {
            tw::Exist();
            if (tw::aNum == 0) tw::CreateBeings(tw::coord);
        }
        auto t0 = std::chrono::steady_clock::now();
        tw::ShowBeings();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tw::b.length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A redraw against the iteration just before it, as at "All Frames", timed in turns so that both
// see the same load on the host: "of_exist" is the median over the turns of a redraw's time
// against an Exist's.
void BM_RedrawAgainstExist(benchmark::State& state) {
    PondUnderWay(static_cast<int>(state.range(0)));
    constexpr int TURN = 20;
    std::vector<double> shares;
    for (auto _ : state) {
        double exist = 0, redraw = 0;
        for (int i = 0; i < TURN; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            tw::Exist();
            auto t1 = std::chrono::steady_clock::now();
            if (tw::aNum == 0) tw::CreateBeings(tw::coord);
            auto t2 = std::chrono::steady_clock::now();
            tw::ShowBeings();
            auto t3 = std::chrono::steady_clock::now();
            exist += std::chrono::duration<double>(t1 - t0).count();
            redraw += std::chrono::duration<double>(t3 - t2).count();
        }
        state.SetIterationTime(redraw / TURN);
        shares.push_back(redraw / exist);
    }
    state.counters["of_exist"] = Median(shares);
}

// Ponds 1875 and 30000; rates "All Frames" (0) and "1024 th" (1).
BENCHMARK(BM_Exist)->Args({0, 0})->Args({4, 0})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowBeings)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAgainstExist)->Args({0, 0})->Args({4, 0})->UseManualTime()->Iterations(101)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunLoop)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Iterations(9)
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
