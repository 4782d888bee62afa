/*
 * Checks the texts and figures that depend on the clock: elapsed time, iterations per second, the
 * time stamp and the name of a saved picture. Each test first sets the fake clock or local time
 * and the program's shared state (startTime, frame, the blocks in b), then compares the result
 * exactly. That state outlives a test, so each one sets what it reads.
 */
#include "shell/clock_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/testing.h"
#include "shell/state.h"
#include "world/pond.h"

using namespace tw;

namespace {

// Fills the shared block list with default blocks, as the name test needs their number alone.
void Pond(int blocks) {
    b.clear();
    for (int i = 0; i < blocks; ++i) b.append(Block{});
}

}  // namespace

TEST(GetElapsed, HoursMinutesSecondsSinceTheStartClick) {
    startTime = 1000;
    const struct {
        double after;
        const char* text;
    } cases[] = {{0.4, "00:00:00"}, {3723.9, "01:02:03"}, {359999.5, "99:59:59"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        platform::testing::setTime(startTime + c.after);
        EXPECT_EQ(GetElapsed(), c.text) << c.after;
    }
}

TEST(ItersPerSecond, IterationsOverSecondsSinceTheStartClick) {
    startTime = 1000;
    platform::testing::setTime(1004);
    EXPECT_DOUBLE_EQ(ItersPerSecond(10000), 2500.0);
    // With no time elapsed the division by zero is let through: 1/0 gives infinity and 0/0 gives
    // NaN.
    platform::testing::setTime(1000);
    EXPECT_TRUE(std::isinf(ItersPerSecond(1)));
    EXPECT_TRUE(std::isnan(ItersPerSecond(0)));
}

TEST(FNFormattedTime, TwoDigitsEachFromTheYearOn) {
    const struct {
        std::array<int, 8> local;
        const char* text;
    } cases[] = {
        {{2026, 12, 1, 21, 4, 25, 42, 999}, "261221042542"},
        {{2100, 1, 5, 2, 3, 4, 5, 0}, "100" "01" "02" "03" "04" "05"},
        {{1999, 12, 5, 31, 23, 59, 59, 0}, "-1" "12" "31" "23" "59" "59"},
    };
    for (const auto& c : cases) {
        platform::testing::setLocalTime(c.local);
        EXPECT_EQ(FNFormattedTime(), c.text) << c.local[0];
    }
}

TEST(GetBMPName, TimeBlocksAndFrameInTheDriveRoot) {
    platform::testing::setLocalTime({2026, 12, 1, 21, 4, 25, 42, 0});
    Pond(1875);
    frame = 680;
    EXPECT_EQ(GetBMPName(), "C:\\TW261221042542P1875F680.bmp");
    frame = 0;
    EXPECT_EQ(GetBMPName(), "C:\\TW261221042542P1875F0.bmp");
}
