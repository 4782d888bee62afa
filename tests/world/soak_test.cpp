// The 1875 pond iterated for a million iterations, a new pond whenever the animals have died out: every
// block keeps a sound record and an iteration allocates nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "world/block.h"
#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace {

// Counts the allocations made while counting is on; the whole test binary allocates through here.
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tw;

// Debug builds under the sanitizers run about fifty times slower: they soak a shorter run.
#ifdef TW_SANITIZED
constexpr long ITERATIONS = 50000;
#else
constexpr long ITERATIONS = 1000000;
#endif

struct Census {
    int plants = 0, animals = 0, organic = 0, water = 0;
};

// Checks every block and gives the exact numbers of each kind; stops at the first bad block.
Census CheckPond(long iteration) {
    Census c;
    for (int i = 1; i <= b.length(); ++i) {
        const Dna& d = b[i][DNA];
        const auto bad = [&](const char* what) {
            ADD_FAILURE() << what << " in block " << i << " at iteration " << iteration << ": kind " << d[COLOR]
                          << ", breed age " << d[BREEDAGE] << " (" << d[MODBREEDAGE] << "), max age " << d[MAXAGE]
                          << " (" << d[MODMAXAGE] << "), vit " << d[VIT] << " of " << d[MAXVIT];
        };
        double breedLo, breedHi, maxLo, maxHi;
        switch (d[COLOR]) {
        case WATER: ++c.water; continue;
        case ORGANIC: ++c.organic; continue;
        case PLANT:
            ++c.plants;
            breedLo = PBREEDL, breedHi = PBREEDH, maxLo = PMAXL, maxHi = PMAXH;
            break;
        case ANIMAL:
            ++c.animals;
            breedLo = ABREEDL, breedHi = ABREEDH, maxLo = AMAXL, maxHi = AMAXH;
            break;
        default: bad("an unknown kind"); return c;
        }
        if (d[BREEDAGE] < breedLo || d[BREEDAGE] > breedHi) return bad("a breeding age out of its limits"), c;
        if (d[MAXAGE] < maxLo || d[MAXAGE] > maxHi) return bad("a maximum age out of its limits"), c;
        if (d[MODBREEDAGE] < 1 || d[MODBREEDAGE] > 3 || d[MODMAXAGE] < 1 || d[MODMAXAGE] > 3)
            return bad("a drift modifier other than 1 to 3"), c;
        if (d[VIT] > d[MAXVIT]) return bad("a vitality above its maximum"), c;
    }
    return c;
}

TEST(SoakTest, AMillionIterationsOfThe1875PondKeepEveryBlockSoundAndAllocateNothing) {
    tw::testing::SeedDefault(20261221);
    blockWidth = 8;
    blockHeight = 16;
    coord = PondRect{0, 0, 601, 400};
    sunLoss = (static_cast<double>(SUNVAL) / coord.height) / 4;
    CreateBeings(coord);
    ASSERT_EQ(b.length(), 1875);
    Census before = CheckPond(0);
    long ponds = 1, longest = 0, age = 0, mostPlants = 0, mostAnimals = 0;
    for (long it = 1; it <= ITERATIONS; ++it) {
        counting = true;
        Exist();
        counting = false;
        ASSERT_EQ(allocations, 0) << "an iteration allocated, at iteration " << it;
        const Census now = CheckPond(it);
        ASSERT_FALSE(::testing::Test::HasFailure());
        ASSERT_EQ(now.plants + now.animals + now.organic + now.water, 1875);
        // The running tallies: no animal counted exactly when none was there as the iteration began.
        ASSERT_EQ(aNum == 0, before.animals == 0) << "at iteration " << it;
        if (now.plants > mostPlants) mostPlants = now.plants;
        if (now.animals > mostAnimals) mostAnimals = now.animals;
        ++age;
        before = now;
        if (aNum == 0) {
            if (age > longest) longest = age;
            age = 0;
            ++ponds;
            CreateBeings(coord);
            ASSERT_EQ(b.length(), 1875);
            before = CheckPond(it);
        }
    }
    std::printf("%ld iterations, %ld ponds, longest pond %ld iterations, most plants %ld, most animals %ld, "
                "no allocation in any iteration\n",
                ITERATIONS, ponds, longest > age ? longest : age, mostPlants, mostAnimals);
}

}  // namespace
