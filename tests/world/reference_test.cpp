// Exist against a plain transcription of the rules: loops and scans written
// the obvious way, every draw through rand. The pond iteration keeps its
// generator state in registers and scans neighbours by bit masks; this
// shows that it still makes the same changes and the same draws, on the
// built-in generator and on a scripted source alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace tw {
namespace {

// Running tallies, not a census: a being is counted before its death test, so one that dies this
// iteration is still included.
struct Tallies {
    int plants = 0;
    int animals = 0;
};

int PlainChance(int n) {
    const int first = rand(n);
    const int second = rand(n);
    return first == second ? 1 : 0;
}

// The limit is tested before the step: with a high limit of 1400, 1390 rises to 1400 but 1395
// stays. A modifier of 3 matches neither branch.
void PlainDrift(std::int32_t& v, std::int32_t mod, double low, double high) {
    if (mod == MODUP && v <= high - AGEVARY) {
        v += AGEVARY;
    } else if (mod == MODDOWN && v >= low + AGEVARY) {
        v -= AGEVARY;
    }
}

// The parent is reset before the copy, so the child starts with the same seed age and vitality,
// and with ACTIVATE at 0 neither acts again this iteration.
void PlainBirth(std::vector<Block>& p, int n, int n1, bool plant) {
    Dna& parent = p[n - 1][DNA];
    parent[AGE] = SEEDAGE;
    parent[VIT] = plant ? PSEEDVIT : ASEEDVIT;
    parent[ACTIVATE] = 0;
    Dna& child = p[n1 - 1][DNA];
    child = parent;
    // Each chance takes two draws and a hit takes a third, so a birth makes four to six. The
    // drifts come last because they use the modifiers just drawn.
    if (PlainChance(CHANCE) == 1) child[MODBREEDAGE] = rand(3);
    if (PlainChance(CHANCE) == 1) child[MODMAXAGE] = rand(3);
    PlainDrift(child[BREEDAGE], child[MODBREEDAGE], plant ? PBREEDL : ABREEDL, plant ? PBREEDH : ABREEDH);
    PlainDrift(child[MAXAGE], child[MODMAXAGE], plant ? PMAXL : AMAXL, plant ? PMAXH : AMAXH);
}

Tallies PlainExist(std::vector<Block>& p, double loss) {
    const int n = static_cast<int>(p.size());
    auto color = [&](int id) { return p[id - 1][DNA][COLOR]; };
    // This pass must finish before the next loop starts: if they were merged, a newborn or moved
    // animal at a higher id would be activated and aged again.
    for (Block& blk : p) {
        Dna& d = blk[DNA];
        d[ACTIVATE] = d[COLOR] == WATER ? 0 : 1;
        if (d[COLOR] == PLANT || d[COLOR] == ANIMAL) {
            d[AGE] += AGEVAL;
            d[VIT] -= VITVAL;
        }
    }
    Tallies t;
    for (int i = 1; i <= n; ++i) {
        Dna& d = p[i - 1][DNA];
        if (d[ACTIVATE] == 0) continue;
        const Neighbors nb = p[i - 1][NEIGHBORS];
        if (d[COLOR] == ORGANIC) {
            if (PlainChance(250) == 1) {
                d[COLOR] = WATER;
                d[ACTIVATE] = 0;
            }
        } else if (d[COLOR] == PLANT) {
            ++t.plants;
            // Vitality has already lost 50 here, so a plant that had 50 is at 0 and dies, while
            // one that had 51 goes on with 1.
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                d[COLOR] = ORGANIC;
                d[ACTIVATE] = 0;
                continue;
            }
            // Light fades with depth: at a loss of 0.125 the top row gains 200, and a row at y 384
            // gains 200 - 48 = 152.
            d[VIT] += SUNVAL - static_cast<int>(std::floor(p[i - 1][COORD].y * loss));
            if (d[VIT] > d[MAXVIT]) d[VIT] = d[MAXVIT];
            if (!(d[AGE] >= d[BREEDAGE] && d[VIT] >= d[BREEDVIT])) continue;
            bool replicate = false;
            for (const int id : nb) {
                // The id must be tested before color(id), which would index outside the vector for
                // a negative id. SUNBLOCK fails both tests, so open surface alone does not let a
                // plant breed.
                if (id == EDGEBLOCK || (id > 0 && color(id) == ORGANIC)) {
                    replicate = true;
                    break;
                }
            }
            if (!replicate) continue;
            for (const int id : nb) {
                if (id > 0 && color(id) == WATER) {
                    PlainBirth(p, i, id, true);
                    ++t.plants;
                    break;
                }
            }
        } else if (d[COLOR] == ANIMAL) {
            ++t.animals;
            if (d[AGE] > d[MAXAGE] || d[VIT] < MINVITVAL) {
                d[COLOR] = ORGANIC;
                d[ACTIVATE] = 0;
                continue;
            }
            bool done = false;
            if (d[AGE] >= d[BREEDAGE] && d[VIT] >= d[BREEDVIT]) {
                for (const int id : nb) {
                    if (id > 0 && color(id) == WATER) {
                        PlainBirth(p, i, id, false);
                        ++t.animals;
                        done = true;
                        break;
                    }
                }
            }
            // The hunger draw is made whether or not a plant is near, but not after a birth. At
            // vitality 8000 of 10000, draws of 8001 to 10000 make the animal look for food, one in
            // five.
            if (!done && d[VIT] < rand(d[MAXVIT])) {
                for (const int id : nb) {
                    if (id > 0 && color(id) == PLANT) {
                        d[ACTIVATE] = 0;
                        Dna& fed = p[id - 1][DNA];
                        fed = d;
                        fed[VIT] += PLANTFOODVAL;
                        if (fed[VIT] > fed[MAXVIT]) fed[VIT] = fed[MAXVIT];
                        d[COLOR] = WATER;
                        --t.plants;
                        done = true;
                        break;
                    }
                }
            }
            if (!done) {
                for (const int id : nb) {
                    // Each water neighbour tried costs one draw; other kinds cost none because &&
                    // stops first. The loop must end after a move, since d is then water.
                    if (id > 0 && color(id) == WATER && d[AGE] > rand(d[MAXAGE])) {
                        d[ACTIVATE] = 0;
                        p[id - 1][DNA] = d;
                        d[COLOR] = WATER;
                        break;
                    }
                }
            }
        }
    }
    return t;
}

std::vector<Block> Copy(const List<Block>& pond) { return {pond.data(), pond.data() + pond.length()}; }

void ExpectSamePond(const std::vector<Block>& want, int iteration) {
    ASSERT_EQ(static_cast<int>(want.size()), b.length());
    for (int i = 1; i <= b.length(); ++i) {
        ASSERT_EQ(b[i][DNA], want[static_cast<std::size_t>(i - 1)][DNA]) << "block " << i << " after iteration " << iteration;
    }
}

// Each iteration starts both sides from the same generator state.
void CompareRuns(int width, int height, int iterations, bool scripted) {
    blockWidth = width;
    blockHeight = height;
    coord = PondRect{0, 0, 601, 400};
    sunLoss = (SUNVAL / 400.0) / 4;
    std::uint32_t x = 0;
    auto reset = [&](std::uint64_t seed) {
        if (scripted) {
            // The low bit is forced on because xorshift never leaves a state of zero.
            x = static_cast<std::uint32_t>(seed * 2654435761u) | 1u;
            testing::InstallSource([&x] {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                return x;
            });
        } else {
            testing::RestoreDefaultSource();
            testing::SeedDefault(seed);
        }
    };
    reset(99);
    CreateBeings(coord);
    std::vector<Block> plain = Copy(b);
    for (int it = 1; it <= iterations; ++it) {
        reset(1000 + static_cast<std::uint64_t>(it));
        testing::ResetDrawCount();
        Exist();
        const std::uint64_t draws = testing::DrawCount();
        reset(1000 + static_cast<std::uint64_t>(it));
        testing::ResetDrawCount();
        const Tallies t = PlainExist(plain, sunLoss);
        ASSERT_EQ(testing::DrawCount(), draws) << "iteration " << it;
        ASSERT_EQ(pNum, t.plants) << "iteration " << it;
        ASSERT_EQ(aNum, t.animals) << "iteration " << it;
        ExpectSamePond(plain, it);
        // A new pond has newly shuffled neighbour lists as well as new DNA, so the plain side
        // needs a whole fresh copy.
        if (aNum == 0) {
            CreateBeings(coord);
            plain = Copy(b);
        }
    }
    testing::RestoreDefaultSource();
}

// Block size sets the pond size: in 601 by 400 pixels, 8 by 16 gives 75 columns of 25 rows, 2 by 4
// gives 300 of 100, and 8 by 8 gives 75 of 50.
TEST(Reference, BuiltInGeneratorPond1875) { CompareRuns(8, 16, 600, false); }
TEST(Reference, BuiltInGeneratorPond30000) { CompareRuns(2, 4, 60, false); }
TEST(Reference, ScriptedSourcePond3750) { CompareRuns(8, 8, 200, true); }

}  // namespace
}  // namespace tw
