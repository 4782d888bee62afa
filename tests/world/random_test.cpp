/*
 * Pins how rand and Chance turn 32-bit source values into results. Scripted values check exact
 * numbers and draw counts, while seeded runs check repeatability and even spread. A Script stays
 * in force until its scope ends, so draws meant for the built-in generator must come after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scripted.h"
#include "world/constants.h"
#include "world/random.h"

namespace tw {
namespace {

TEST(Rand, TakesTheValueUnsignedModuloNPlusOne) {
    // Read as signed, 0xFFFFFFFF and 0x80000000 would be negative and leave other remainders; 9
    // reaches the top of the range and 10 wraps to 1.
    test::Script script{0u, 9u, 10u, 0xFFFFFFFFu, 0x80000000u, 12345u};
    EXPECT_EQ(rand(10), 1);
    EXPECT_EQ(rand(10), 10);
    EXPECT_EQ(rand(10), 1);
    EXPECT_EQ(rand(10), 6);             // 4294967295 mod 10 = 5
    EXPECT_EQ(rand(10000), 3649);       // 2147483648 mod 10000 = 3648
    EXPECT_EQ(rand(1), 1);
    EXPECT_EQ(testing::DrawCount(), 6u);
}

TEST(Rand, DefaultSourceComesBackAfterAScriptAndIsReproducibleFromASeed) {
    testing::SeedDefault(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(rand(1000000));
    {
        test::Script script{7u};
        EXPECT_EQ(rand(100), 8);
    }
    testing::SeedDefault(42);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(rand(1000000));
    EXPECT_EQ(first, again);
    SeedRandomFromClock();
    std::vector<int> clocked;
    for (int i = 0; i < 20; ++i) clocked.push_back(rand(1000000));
    EXPECT_NE(first, clocked);
}

TEST(Rand, DefaultGeneratorCoversTheRangeEvenly) {
    testing::SeedDefault(7);
    constexpr int kDraws = 400000;
    int counts[8] = {};
    int ones = 0;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[rand(8) - 1];
        ones += Chance(400);
    }
    for (const int c : counts) {
        EXPECT_NEAR(c, kDraws / 8, 1000);  // about 6 standard deviations
    }
    EXPECT_NEAR(ones, kDraws / 400, 200);
}

TEST(Chance, AlwaysMakesTwoDrawsAndHitsWhenBothAgree) {
    // Chance compares the reduced draws, not the raw values: 399 and 799 differ, yet both leave
    // 399 modulo 400.
    test::Script script{5u, 5u, 5u, 6u, 399u, 799u, 0u, 0u};
    EXPECT_EQ(Chance(1), 1);
    EXPECT_EQ(testing::DrawCount(), 2u);
    EXPECT_EQ(Chance(400), 0);
    EXPECT_EQ(Chance(400), 1);  // 400 and 400
    EXPECT_EQ(Chance(250), 1);
    EXPECT_EQ(testing::DrawCount(), 8u);
}

}  // namespace
}  // namespace tw
