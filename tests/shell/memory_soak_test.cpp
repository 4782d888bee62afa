// The whole program over a long run of the largest pond, redrawn at every iteration: its resident
// memory stays where it was once the first start was under way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/testing.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"
#include "world/random.h"

using namespace tw;

namespace {

// Under the sanitizers freed memory is held back on purpose (ASan's quarantine), so resident size says
// nothing there; the sanitized run is short and leaves leaks to LeakSanitizer.
#ifdef TW_SANITIZED
constexpr std::int64_t ITERATIONS = 2000;
#else
constexpr std::int64_t ITERATIONS = 100000;
#endif

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

using MemorySoakTest = ProgramTest;

TEST_F(MemorySoakTest, ALongRunOfThe30000PondAtAllFramesKeepsItsMemoryFlat) {
    steps.push_back([] { tw::testing::SeedDefault(20261221); });
    steps.push_back([] { platform::testing::click(Radio76); });
    steps.push_back([] { platform::testing::click(PushButton8); });
    long first = 0, highest = 0, last = 0;
    std::int64_t ponds = 0;
    onDoEvents = [&] {
        if (!switch_) return;
        const std::int64_t done = cumulative + iters;
        if (first == 0) {
            ASSERT_EQ(b.length(), 30000);
            ASSERT_EQ(intermittent, 0);
            first = ResidentBytes();
        } else if (done % 1000 == 0 || done >= ITERATIONS) {
            last = ResidentBytes();
            highest = std::max(highest, last);
        }
        if (done >= ITERATIONS) {
            ponds = starts;
            platform::testing::click(PushButton8);
        }
    };
    Run();
    std::printf("%lld iterations of the 30000 pond in %lld ponds at All Frames: resident %.2f MB after the first "
                "start, %.2f MB at most, %.2f MB at the end\n",
                static_cast<long long>(ITERATIONS), static_cast<long long>(ponds), first / 1048576.0,
                highest / 1048576.0, last / 1048576.0);
    ASSERT_GT(first, 0);
    ASSERT_GT(ponds, 0) << "the run did not reach its iterations";
#ifndef TW_SANITIZED
    EXPECT_LE(highest - first, 1 << 20) << "resident memory grew by more than 1 MB";
#endif
}

}  // namespace
