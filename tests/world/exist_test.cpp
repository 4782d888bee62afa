#include <gtest/gtest.h>

#include "scripted.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {
namespace {

// Fields set before Exist; its first pass then adds 50 to AGE and takes 50 from VIT.
Dna& Animal(int i, int age, int vit) { return test::Place(i, ABLOCK, age, vit); }
Dna& Plant(int i, int age, int vit) { return test::Place(i, PBLOCK, age, vit); }

TEST(Exist, EmptyPondLeavesZeroTallies) {
    test::MakeWaterPond(0, 0);
    pNum = 5;
    aNum = 5;
    Exist();
    EXPECT_EQ(pNum, 0);
    EXPECT_EQ(aNum, 0);
}

// One row of six; block 4's list is 3, sun, sun, sun, 5, edge, edge, edge.
TEST(Exist, APlantEatenBeforeItsTurnIsNeverCountedYetItsMealIsTakenOff) {
    for (const auto& [plantAt, wantP] : {std::pair{5, -1}, std::pair{3, 0}}) {
        SCOPED_TRACE(plantAt);
        test::MakeWaterPond(6, 1);
        Animal(4, 2000, 5000);
        Plant(plantAt, 100, 500);  // too young to breed
        test::Script script{9999};  // feeding draw 10000 > VIT 4950: hungry
        Exist();
        EXPECT_EQ(testing::DrawCount(), 1u);
        EXPECT_EQ(pNum, wantP);
        EXPECT_EQ(aNum, 1);
        EXPECT_EQ(b[4][DNA][COLOR], WATER);
        EXPECT_EQ(b[plantAt][DNA][COLOR], ANIMAL);
        EXPECT_EQ(b[plantAt][DNA][VIT], 5250);
        EXPECT_EQ(b[plantAt][DNA][AGE], 2050);
    }
}

TEST(Exist, TheLastAnimalIsCountedWhenItDiesAndNotAfter) {
    test::MakeWaterPond(3, 1);
    Animal(2, ASEEDMAXAGE, 5000);  // 11810 after ageing: above MAXAGE
    {
        test::Script script;
        Exist();
        EXPECT_EQ(aNum, 1);
        EXPECT_EQ(testing::DrawCount(), 0u);  // no draw for a death, none for new organic matter
    }
    EXPECT_EQ(b[2][DNA][COLOR], ORGANIC);
    EXPECT_EQ(b[2][DNA][ACTIVATE], 0);
    test::Script script{0, 1};  // the organic block's Chance(250): kept
    Exist();
    EXPECT_EQ(aNum, 0);
    EXPECT_EQ(pNum, 0);
    EXPECT_EQ(b[2][DNA][COLOR], ORGANIC);
}

TEST(Exist, ViabilityIsTestedAfterAgeingAndBeforeTheSun) {
    struct Case { int age, vit; bool lives; };
    for (const Case c : {Case{4950, 2000, true}, Case{4951, 2000, false}, Case{100, 51, true}, Case{100, 50, false}}) {
        SCOPED_TRACE(c.age * 10000 + c.vit);
        test::MakeWaterPond(1, 1);  // all neighbours edge or sun: no birth
        Plant(1, c.age, c.vit);
        test::Script script;
        Exist();
        EXPECT_EQ(pNum, 1);
        EXPECT_EQ(b[1][DNA][COLOR], c.lives ? PLANT : ORGANIC);
    }
}

TEST(Exist, SunlightWeakensWithDepthAndIsCappedAtMaxVit) {
    struct Case { int bh, rows, row, vit, want; };
    for (const Case c : {Case{16, 25, 1, 1000, 1150}, Case{16, 25, 2, 1000, 1148}, Case{16, 25, 25, 1000, 1102},
                         Case{4, 100, 100, 1000, 1101}, Case{16, 25, 1, 4950, 5000}}) {
        SCOPED_TRACE(c.bh * 1000 + c.row);
        test::MakeWaterPond(1, c.rows, 0.125, 8, c.bh);
        Plant(c.row, 100, c.vit);
        test::Script script;
        Exist();
        EXPECT_EQ(b[c.row][DNA][VIT], c.want);
    }
}

TEST(Exist, ReadinessSeesTheVitalityAfterTheSunAndTheNewbornWaits) {
    test::MakeWaterPond(1, 3);  // a column: edge on both sides, so the edge condition holds
    Plant(1, 1000, 900);        // 850 after ageing, 1050 after the sun
    test::Script script{0, 1, 0, 1};
    Exist();
    EXPECT_EQ(testing::DrawCount(), 4u);
    EXPECT_EQ(pNum, 2);  // the parent at its turn and the birth; the newborn does not act
    EXPECT_EQ(b[2][DNA][COLOR], PLANT);
    EXPECT_EQ(b[2][DNA][ACTIVATE], 0);
    EXPECT_EQ(b[1][DNA][VIT], PSEEDVIT);
    EXPECT_EQ(b[2][DNA][VIT], PSEEDVIT);
}

// 3 x 3 pond; block 2 (top middle) lists 1, sun, sun, sun, 3, 6, 5, 4.
TEST(Exist, APlantBreedsOnlyWhereEdgeOrOrganicMatterTouchesIt) {
    {
        test::MakeWaterPond(3, 3);
        Plant(2, 1000, 2000);
        test::Script script;
        Exist();
        EXPECT_EQ(pNum, 1);  // the surface counts for nothing
        EXPECT_EQ(testing::DrawCount(), 0u);
    }
    {
        test::MakeWaterPond(3, 3);
        Plant(2, 1000, 2000);
        b[4][DNA][COLOR] = ORGANIC;
        test::Script script{0, 1, 0, 1, /* block 4's Chance */ 0, 1};
        Exist();
        EXPECT_EQ(pNum, 2);
        EXPECT_EQ(b[1][DNA][COLOR], PLANT);  // the first water in the list
        EXPECT_EQ(script.Left(), 0u);
    }
    {
        // A plant dying earlier in the pass is organic matter for the later one, and draws nothing.
        test::MakeWaterPond(3, 3);
        Plant(1, 6000, 2000);
        Plant(2, 1000, 2000);
        test::Script script{0, 1, 0, 1};
        Exist();
        EXPECT_EQ(pNum, 3);
        EXPECT_EQ(b[1][DNA][COLOR], ORGANIC);
        EXPECT_EQ(b[3][DNA][COLOR], PLANT);
        EXPECT_EQ(script.Left(), 0u);
    }
}

// 3 x 3 pond; the centre, block 5, lists 4, 1, 2, 3, 6, 9, 8, 7.
TEST(Exist, AnAnimalBreedsOrFeedsOrMovesWithExactlyItsDraws) {
    {
        SCOPED_TRACE("breeds: no feeding, no moving draw");
        test::MakeWaterPond(3, 3);
        Animal(5, 4950, 8050);
        test::Script script{0, 1, 0, 1};
        Exist();
        EXPECT_EQ(aNum, 2);
        EXPECT_EQ(b[4][DNA][COLOR], ANIMAL);
        EXPECT_EQ(script.Left(), 0u);
    }
    {
        SCOPED_TRACE("ready, no water: the feeding draw only");
        test::MakeWaterPond(3, 3);
        for (const int i : {1, 2, 3, 4, 6, 7, 8, 9}) Plant(i, 100, 500);
        Animal(5, 4950, 9000);
        test::Script script{0};  // r = 1: not hungry
        Exist();
        EXPECT_EQ(aNum, 1);
        EXPECT_EQ(pNum, 8);
        EXPECT_EQ(b[5][DNA][COLOR], ANIMAL);
        EXPECT_EQ(b[5][DNA][ACTIVATE], 1);
    }
    {
        SCOPED_TRACE("hungry, no plant: moves at the third water neighbour's draw");
        test::MakeWaterPond(3, 3);
        Animal(5, 1000, 1000);
        test::Script script{9999, 2000, 2000, 0};  // moving draws 2001, 2001, 1 against AGE 1050
        Exist();
        EXPECT_EQ(aNum, 1);
        EXPECT_EQ(b[5][DNA][COLOR], WATER);
        EXPECT_EQ(b[2][DNA][COLOR], ANIMAL);
        EXPECT_EQ(b[2][DNA][AGE], 1050);
        EXPECT_EQ(script.Left(), 0u);
    }
    {
        SCOPED_TRACE("an animal that moved to a higher index does not act again");
        test::MakeWaterPond(2, 1);
        Animal(1, 1000, 10000);
        test::Script script{0, 0};  // not hungry; moves
        Exist();
        EXPECT_EQ(aNum, 1);
        EXPECT_EQ(b[2][DNA][COLOR], ANIMAL);
        EXPECT_EQ(testing::DrawCount(), 2u);
    }
}

TEST(Exist, OrganicMatterPresentAtTheStartDrawsTwiceAndMayBeWashedAway) {
    test::MakeWaterPond(3, 1);
    b[1][DNA][COLOR] = ORGANIC;
    b[2][DNA][COLOR] = ORGANIC;
    test::Script script{5, 5, 0, 1};
    Exist();
    EXPECT_EQ(b[1][DNA][COLOR], WATER);
    EXPECT_EQ(b[1][DNA][ACTIVATE], 0);
    EXPECT_EQ(b[2][DNA][COLOR], ORGANIC);
    EXPECT_EQ(script.Left(), 0u);
}

}  // namespace
}  // namespace tw
