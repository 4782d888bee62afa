/*
 * Checks the steps that write a being's record into another block: birth, eating and moving, and
 * also death in place. Each test builds a two-block pond, places beings, and compares whole
 * records, so a field changed by mistake fails as surely as one left unchanged. Script supplies
 * the random draws in a fixed order, and the draw count shows that no step takes more or fewer
 * than it should. Expected records are built from copies taken before the call, since the
 * references from Place look into the pond itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scripted.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {
namespace {

// The draws are raw values that the code reduces to its own range: a draw of 1 makes rand(3)
// return 2, and 5 and 405 count as equal in a Chance. The want fields describe the newborn only.
struct BirthCase {
    const char* name;
    bool animal;
    int breedAge, modBreed, maxAge, modMax;
    std::vector<std::uint32_t> draws;
    int wantBreedAge, wantModBreed, wantMaxAge, wantModMax;
};

// Failure messages name the case.
void PrintTo(const BirthCase& c, std::ostream* os) { *os << c.name; }

class Birth : public ::testing::TestWithParam<BirthCase> {};

// A drift step is 10 and is taken only if the result stays within the limit; it is not clamped. An
// animal's MAXAGE of 16454 rises to 16464, but 16460 stays, because 16470 would pass the limit. In
// the same way 7066 falls to 7056, while 7060 stays.
TEST_P(Birth, ResetsTheParentAndDriftsTheNewbornWithinItsLimits) {
    const BirthCase& c = GetParam();
    test::MakeWaterPond(2, 1);
    const Block before1 = b[1];
    const Block before2 = b[2];
    Dna& parent = test::Place(1, c.animal ? ABLOCK : PBLOCK, 4321, 4567);
    // Set to 1 so that the reset to 0 can be seen; age and vitality likewise differ from the seed
    // values.
    parent[ACTIVATE] = 1;
    parent[BREEDAGE] = c.breedAge;
    parent[MODBREEDAGE] = c.modBreed;
    parent[MAXAGE] = c.maxAge;
    parent[MODMAXAGE] = c.modMax;
    const Dna old = parent;

    test::Script script;
    for (const auto v : c.draws) script.Add(v);
    c.animal ? NewAnimal(1, 2) : NewPlant(1, 2);
    // The two checks work together: nothing is left over in the script, and nothing was drawn
    // beyond it.
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(testing::DrawCount(), c.draws.size());

    // The parent loses only its age, vitality and active mark. Its breeding age, maximum age and
    // modifiers stay as they were, even when the newborn's mutate.
    Dna wantParent = old;
    wantParent[ACTIVATE] = 0;
    wantParent[AGE] = SEEDAGE;
    wantParent[VIT] = c.animal ? ASEEDVIT : PSEEDVIT;
    EXPECT_EQ(b[1][DNA], wantParent);
    // The newborn starts as a copy of the parent after its reset, and only these four fields may
    // then differ.
    Dna wantChild = wantParent;
    wantChild[BREEDAGE] = c.wantBreedAge;
    wantChild[MODBREEDAGE] = c.wantModBreed;
    wantChild[MAXAGE] = c.wantMaxAge;
    wantChild[MODMAXAGE] = c.wantModMax;
    EXPECT_EQ(b[2][DNA], wantChild);
    // A birth must not touch where a block lies or what surrounds it.
    EXPECT_EQ(b[1][NEIGHBORS], before1[NEIGHBORS]);
    EXPECT_EQ(b[2][NEIGHBORS], before2[NEIGHBORS]);
    EXPECT_EQ(b[2][COORD].x, before2[COORD].x);
}

// Draw lists (two equal values make a Chance hit): first Chance, then its rand(3) on a hit, then the second Chance and its rand(3).
INSTANTIATE_TEST_SUITE_P(
    Family, Birth,
    ::testing::Values(
        BirthCase{"PlantStepsUpToTheLimit", false, 1390, MODUP, 6990, MODUP, {0, 1, 0, 1}, 1400, MODUP, 7000, MODUP},
        BirthCase{"PlantStaysAtTheUpperLimit", false, 1400, MODUP, 7000, MODUP, {0, 1, 0, 1}, 1400, MODUP, 7000, MODUP},
        BirthCase{"PlantStepsDownToTheLimit", false, 610, MODDOWN, 3010, MODDOWN, {0, 1, 0, 1}, 600, MODDOWN, 3000, MODDOWN},
        BirthCase{"PlantStaysAtTheLowerLimit", false, 600, MODDOWN, 3000, MODDOWN, {0, 1, 0, 1}, 600, MODDOWN, 3000, MODDOWN},
        BirthCase{"AnimalStepsUpToTheLimits", true, 6990, MODUP, 16454, MODUP, {0, 1, 0, 1}, 7000, MODUP, 16464, MODUP},
        BirthCase{"AnimalOffTheGridStaysBelowTheTop", true, 7000, MODUP, 16460, MODUP, {0, 1, 0, 1}, 7000, MODUP, 16460, MODUP},
        BirthCase{"AnimalStepsDownAndStaysAboveTheBottom", true, 3010, MODDOWN, 7060, MODDOWN, {0, 1, 0, 1}, 3000, MODDOWN, 7060, MODDOWN},
        BirthCase{"AnimalStepsDownToTheMaxAgeLimit", true, 3000, MODDOWN, 7066, MODDOWN, {0, 1, 0, 1}, 3000, MODDOWN, 7056, MODDOWN},
        BirthCase{"ModifierThreeKeepsTheValues", false, 1000, 3, 5000, 3, {0, 1, 0, 1}, 1000, 3, 5000, 3},
        // Hit, rand(3) = 2 (down), then hit, rand(3) = 3 (keep): six draws; the drift uses the new modifiers.
        BirthCase{"BothModifiersMutate", false, 1000, MODUP, 5000, MODUP, {7, 7, 1, 3, 3, 2}, 990, MODDOWN, 5000, 3},
        // Only the first hits: five draws.
        BirthCase{"FirstModifierMutates", true, 5000, MODUP, 11760, MODDOWN, {399, 399, 0, 0, 1}, 5010, MODUP, 11750, MODDOWN},
        // Only the second hits, and rand(3) = 1 raises.
        BirthCase{"SecondModifierMutates", true, 5000, MODDOWN, 11760, 3, {0, 1, 5, 405, 0}, 4990, MODDOWN, 11770, MODUP}),
    [](const ::testing::TestParamInfo<BirthCase>& info) { return std::string(info.param.name); });

TEST(EatPlant, GainsFoodUpToTheEatersMaxVit) {
    // A meal adds 300 up to a MAXVIT of 10000: 500 becomes 800, 9700 just reaches the top, and
    // 9800 is cut to 10000.
    for (const auto& [vit, want] : {std::pair{9700, 10000}, std::pair{9800, 10000}, std::pair{500, 800}}) {
        test::MakeWaterPond(2, 1);
        Dna& animal = test::Place(1, ABLOCK, 3000, vit);
        animal[ACTIVATE] = 1;
        Dna& plant = test::Place(2, PBLOCK, 10, 1);
        plant[MAXVIT] = 1;  // the eaten plant's fields play no part
        const Dna eater = animal;
        test::Script script;
        EatPlant(1, 2);
        EXPECT_EQ(testing::DrawCount(), 0u);
        Dna fed = eater;
        fed[ACTIVATE] = 0;
        fed[VIT] = want;
        EXPECT_EQ(b[2][DNA], fed);
        // The block left behind keeps the eater's record with the vitality from before the meal.
        // Only the colour makes it water, so the other fields of a water block carry no meaning.
        Dna left = eater;
        left[ACTIVATE] = 0;
        left[COLOR] = WATER;
        EXPECT_EQ(b[1][DNA], left);
    }
}

TEST(MoveAnimal, CarriesTheWholeRecordAndLeavesWater) {
    test::MakeWaterPond(2, 1);
    Dna& animal = test::Place(1, ABLOCK, 3333, 4444);
    animal[ACTIVATE] = 1;
    // Differs from the template's value, so a record rebuilt from ABLOCK instead of copied would
    // fail.
    animal[MODMAXAGE] = 3;
    const Dna mover = animal;
    test::Script script;
    MoveAnimal(1, 2);
    Dna moved = mover;
    moved[ACTIVATE] = 0;
    EXPECT_EQ(b[2][DNA], moved);
    // The old block also has its active mark cleared, so the expected record starts from moved,
    // not from mover.
    Dna left = moved;
    left[COLOR] = WATER;
    EXPECT_EQ(b[1][DNA], left);
    b[1][DNA][AGE] = 1;  // independent copies
    EXPECT_EQ(b[2][DNA][AGE], 3333);

    // Death changes the colour alone; age and vitality remain in the record.
    BeingDies(2);
    Dna dead = moved;
    dead[COLOR] = ORGANIC;
    EXPECT_EQ(b[2][DNA], dead);
    EXPECT_EQ(testing::DrawCount(), 0u);
}

}  // namespace
}  // namespace tw
