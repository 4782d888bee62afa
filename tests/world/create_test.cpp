/*
 * Checks how a pond is built: the grid of blocks, their neighbour lists, the seeding of beings and
 * the random show order. CreateBeings reads the block size from globals, so each test sets these
 * before the call. Layout tests use the seeded generator, while tests of exact contents script
 * each draw. For each block the draws come in a fixed order: one for its kind, four more if it is
 * seeded with a being, then eight to shuffle its neighbours; the show order is drawn last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "scripted.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {
namespace {

// The default view is 601 by 400. At a width of 8 it holds 75 columns, 600 pixels, and the last
// pixel column stays unused.
void UseBlockSize(int width, int height, int w = 601, int h = 400) {
    blockWidth = width;
    blockHeight = height;
    coord = PondRect{0, 0, w, h};
}

// The last two fields are the top left pixel of the last block.
struct Size {
    int width, height, blocks, lastX, lastY;
};

// The counts are whole columns times whole rows: 601 / 8 = 75 and 400 / 16 = 25 give 1875, and at
// 2 by 4 it is 300 * 100 = 30000.
TEST(CreateBeings, TilesThePondViewForEveryBlockSize) {
    testing::SeedDefault(1);
    for (const Size s : {Size{8, 16, 1875, 592, 384}, Size{8, 8, 3750, 592, 392}, Size{4, 8, 7500, 596, 392},
                         Size{4, 4, 15000, 596, 396}, Size{2, 4, 30000, 598, 396}}) {
        SCOPED_TRACE(s.blocks);
        UseBlockSize(s.width, s.height);
        CreateBeings(coord);
        ASSERT_EQ(b.length(), s.blocks);
        EXPECT_EQ(b[s.blocks][COORD].x, s.lastX);
        EXPECT_EQ(b[s.blocks][COORD].y, s.lastY);
        for (int i = 1; i <= b.length(); ++i) {
            // Identities start at 1 and run row by row, and a block's own corner must lead back to
            // its identity.
            ASSERT_EQ(CoordToIdent(b[i][COORD].x, b[i][COORD].y), i);
        }
        std::vector<int> order(bShowOrder.data(), bShowOrder.data() + bShowOrder.length());
        std::sort(order.begin(), order.end());
        std::vector<int> all(static_cast<std::size_t>(s.blocks));
        std::iota(all.begin(), all.end(), 1);
        // Sorted, the show order must be exactly 1 to n: no block missing and none twice.
        EXPECT_EQ(order, all);
    }
    UseBlockSize(8, 16);
    CreateBeings(coord);
    EXPECT_EQ(b[75][COORD].x, 592);
    EXPECT_EQ(b[76][COORD].x, 0);
    EXPECT_EQ(b[76][COORD].y, 16);
}

TEST(CreateBeings, NeighbourListsBeforeAndAfterTheShuffle) {
    test::MakeWaterPond(75, 25);
    coord = PondRect{0, 0, 601, 400};  // the pixel column 600 holds no block
    {
        test::Script script;
        // The draw of 5000 makes water, and the draws 0 to 7 swap each neighbour with itself, so
        // the lists keep their unshuffled order.
        for (int i = 0; i < 1875; ++i) script.Add({5000, 0, 1, 2, 3, 4, 5, 6, 7});
        script.Fallback([] { return 0u; });
        CreateBeings(coord);
    }
    ASSERT_EQ(b.length(), 1875);
    EXPECT_EQ(b[1][NEIGHBORS], (Neighbors{-2, -2, -1, -1, 2, 77, 76, -2}));
    EXPECT_EQ(b[75][NEIGHBORS], (Neighbors{74, -1, -1, -2, -2, -2, 150, 149}));
    EXPECT_EQ(b[1875][NEIGHBORS], (Neighbors{1874, 1799, 1800, -2, -2, -2, -2, -2}));
    // An inner block shows the order plainly: left, upper left, above, upper right, right, lower
    // right, below, lower left.
    EXPECT_EQ(b[77][NEIGHBORS], (Neighbors{76, 1, 2, 3, 78, 153, 152, 151}));

    const std::array<Neighbors, 3> unshuffled{b[1][NEIGHBORS], b[75][NEIGHBORS], b[1875][NEIGHBORS]};
    testing::SeedDefault(3);
    CreateBeings(coord);
    int i = 0;
    bool anyMoved = false;
    for (const int id : {1, 75, 1875}) {
        Neighbors got = b[id][NEIGHBORS];
        // A shuffle may by chance leave one list as it was, so it is enough that one of the three
        // changed. The sorted comparison shows that the shuffle only reorders.
        anyMoved = anyMoved || got != unshuffled[i];
        Neighbors want = unshuffled[i++];
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    EXPECT_TRUE(anyMoved);
}

// A point counts as inside only if a whole block fits from there: 593 + 8 = 601 fits, 594 + 8 =
// 602 does not. Points both above the pond and past a side are edge, not sun. For (15, 31), column
// 1 of row 1 gives 75 + 1 + 1 = 77.
TEST(CoordToIdent, EdgeComesBeforeSun) {
    UseBlockSize(8, 16);
    EXPECT_EQ(CoordToIdent(-1, -5), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(-8, 0), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(600, -16), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(0, 400), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(0, 385), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(0, -16), SUNBLOCK);
    EXPECT_EQ(CoordToIdent(593, 0), 75);
    EXPECT_EQ(CoordToIdent(594, 0), EDGEBLOCK);
    EXPECT_EQ(CoordToIdent(592, 384), 1875);
    EXPECT_EQ(CoordToIdent(15, 31), 77);
}

TEST(CreateBeings, SeedsByTheFirstDrawAndAnimalsOnlyAboveTheLine) {
    // Two rows of 16 pixels on a height of 32: the line is 16, so only the top row may hold animals.
    UseBlockSize(8, 16, 24, 32);
    const std::uint32_t shuffle[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    test::Script script;
    // Queues the draws of one block in the order they are taken; the seeding values are age,
    // vitality and the two modifiers.
    auto block = [&](std::uint32_t r, std::initializer_list<std::uint32_t> seeding) {
        script.Add(r);
        script.Add(seeding);
        for (const auto v : shuffle) script.Add(v);
    };
    block(1999, {});                      // 2000: organic
    block(2000, {4999, 0, 0, 2});         // 2001: plant, AGE 5000, VIT 1, modifiers 1 and 3
    block(4000, {11759, 9999, 1, 2});     // 4001: animal, AGE 11760, VIT 10000, modifiers 2 and 3
    block(4000, {});                      // 4001 below the line: water, no seeding draws
    block(3999, {0, 4999, 2, 1});         // 4000: plant
    block(4198, {});                      // 4199 below the line: water
    script.Fallback([] { return 0u; });
    CreateBeings(coord);
    EXPECT_EQ(script.Left(), 0u);
    // Six blocks take nine draws each, three beings four more each, and the seven passes of the
    // show order six each, 108 in all. The last 42 come from the fallback, which is why the script
    // can be empty at a higher count.
    EXPECT_EQ(testing::DrawCount(), 6u * 9u + 4u * 3u + 7u * 6u);

    // Organic matter and water take their other fields from the plant template.
    Dna organic = PBLOCK[DNA];
    organic[COLOR] = ORGANIC;
    EXPECT_EQ(b[1][DNA], organic);
    EXPECT_EQ(b[2][DNA], (Dna{0, PLANT, 5000, 1000, 1, 5000, 3, 1, 1000, 5000}));
    EXPECT_EQ(b[3][DNA], (Dna{0, ANIMAL, 11760, 5000, 2, 11760, 3, 10000, 8000, 10000}));
    Dna water = PBLOCK[DNA];
    water[COLOR] = WATER;
    EXPECT_EQ(b[4][DNA], water);
    EXPECT_EQ(b[5][DNA], (Dna{0, PLANT, 1, 1000, 3, 5000, 2, 5000, 1000, 5000}));
    EXPECT_EQ(b[6][DNA], water);
}

TEST(CreateBeings, AnimalBandEndsAt4199AndRowsStartingAboveTheLineQualify) {
    // 400 high with 16-pixel rows: the row at y = 192 reaches below 200 but still may hold animals.
    UseBlockSize(8, 16, 8, 400);
    test::Script script;
    // The pond is one block wide, so the block of a row has the identity row + 1.
    for (int row = 0; row < 25; ++row) {
        script.Add(row == 0 ? 4199u : 4000u);  // 4200: water in every row; 4001 elsewhere
        // Rows 1 to 12 start at 16 to 192, above the line at 200; row 13 starts at 208. Seeding
        // draws queued for a wrong row would shift the draws of each later block.
        if (row >= 1 && row <= 12) script.Add({0, 0, 0, 0});
        script.Add({0, 1, 2, 3, 4, 5, 6, 7});
    }
    script.Fallback([] { return 0u; });
    CreateBeings(coord);
    EXPECT_EQ(b[1][DNA][COLOR], WATER);
    for (int row = 1; row < 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(b[row + 1][DNA][COLOR], row <= 12 ? ANIMAL : WATER);
    }
    EXPECT_EQ(b[13][COORD].y, 192);
}

// The first pond is one pixel too narrow, the second one pixel too low; either alone must leave no
// blocks.
TEST(CreateBeings, APondSmallerThanOneBlockIsEmptyAndDrawsNothing) {
    test::Script script;
    UseBlockSize(8, 16, 7, 400);
    CreateBeings(coord);
    EXPECT_EQ(b.length(), 0);
    UseBlockSize(8, 16, 601, 15);
    CreateBeings(coord);
    EXPECT_EQ(b.length(), 0);
    EXPECT_EQ(bShowOrder.length(), 0);
    EXPECT_EQ(testing::DrawCount(), 0u);
}

TEST(CreateBeings, OneRowPondHasEdgeBelowAndSunAbove) {
    test::MakeWaterPond(4, 1);
    EXPECT_EQ(b[1][NEIGHBORS], (Neighbors{-2, -2, -1, -1, 2, -2, -2, -2}));
    EXPECT_EQ(b[2][NEIGHBORS], (Neighbors{1, -1, -1, -1, 3, -2, -2, -2}));
    EXPECT_EQ(b[4][NEIGHBORS], (Neighbors{3, -1, -1, -2, -2, -2, -2, -2}));
}

// The partner is drawn from the whole list at each position, not just from the part still to come,
// so an element already placed can move again.
TEST(RandSequence, OneDrawOverTheWholeListPerElement) {
    {
        test::Script script{2u, 2u, 0u};  // r = 3, 3, 1
        std::array<int, 3> s{10, 20, 30};
        RandSequence(s);
        // i=1 swaps 1 and 3: 30 20 10; i=2 swaps 2 and 3: 30 10 20; i=3 swaps 3 and 1: 20 10 30.
        EXPECT_EQ(s, (std::array<int, 3>{20, 10, 30}));
        EXPECT_EQ(testing::DrawCount(), 3u);
    }
    // The count starts again with this script. A single element still costs one draw and an empty
    // list none, which makes 1 in total.
    test::Script script{123u};
    std::vector<int> one{5};
    RandSequence(one);
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> none;
    RandSequence(none);
    EXPECT_EQ(testing::DrawCount(), 1u);
}

TEST(SetbShowOrder, SevenPassesOfOneDrawPerBlock) {
    UseBlockSize(8, 16, 24, 16);  // three blocks
    {
        test::Script script;
        for (int i = 0; i < 3; ++i) script.Add({5000, 0, 1, 2, 3, 4, 5, 6, 7});
        // Pass 1: j=1 r=2 -> 2 1 3; j=2 r=3 -> 2 3 1; j=3 r=3 -> 2 3 1. Passes 2-7: r = j, no change.
        script.Add({1, 2, 2});
        for (int pass = 1; pass < 7; ++pass) script.Add({0, 1, 2});
        CreateBeings(coord);
        EXPECT_EQ(script.Left(), 0u);
    }
    EXPECT_EQ(std::vector<int>(bShowOrder.data(), bShowOrder.data() + 3), (std::vector<int>{2, 3, 1}));

    testing::SeedDefault(5);
    UseBlockSize(8, 16);
    CreateBeings(coord);
    // Drops the draws made while building, so that only the 7 * 1875 = 13125 of the call below are
    // counted.
    testing::ResetDrawCount();
    SetbShowOrder();
    EXPECT_EQ(testing::DrawCount(), 13125u);
}

}  // namespace
}  // namespace tw
