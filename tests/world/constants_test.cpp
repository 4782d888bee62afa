/*
 * Pins the derived age limits and the two template blocks on which the other pond tests build
 * their expected records.
 */
#include <gtest/gtest.h>

#include "world/constants.h"

namespace tw {
namespace {

// The limits are 0.6 and 1.4 times the seed ages, as in 11760 * 0.6 = 7056. A product just under
// the whole number would floor to 7055.
TEST(Constants, AgeLimitsAreTheFlooredDoubleProductsNeverOneLower) {
    EXPECT_EQ(PBREEDL, 600.0);
    EXPECT_EQ(PBREEDH, 1400.0);
    EXPECT_EQ(ABREEDL, 3000.0);
    EXPECT_EQ(ABREEDH, 7000.0);
    EXPECT_EQ(PMAXL, 3000.0);
    EXPECT_EQ(PMAXH, 7000.0);
    EXPECT_EQ(AMAXL, 7056.0);
    EXPECT_EQ(AMAXH, 16464.0);
}

TEST(Constants, TemplatesHoldTheSeedValues) {
    const Dna plant{0, PLANT, 1000, 1000, MODUP, 5000, MODUP, 100, 1000, 5000};
    const Dna animal{0, ANIMAL, 1000, 5000, MODUP, 11760, MODUP, 1000, 8000, 10000};
    EXPECT_EQ(PBLOCK[DNA], plant);
    EXPECT_EQ(ABLOCK[DNA], animal);
    for (const Block* t : {&PBLOCK, &ABLOCK}) {
        EXPECT_EQ((*t)[COORD].x, 0);
        EXPECT_EQ((*t)[COORD].y, 0);
        EXPECT_EQ((*t)[NEIGHBORS], (Neighbors{}));
    }
}

}  // namespace
}  // namespace tw
