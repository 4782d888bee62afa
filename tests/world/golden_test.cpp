// A golden run of the 1875-block pond: any change to a rule or to the order
// of the draws changes some line of tests/data/world_golden_1875.txt.
//
// The values behind rand come from Marsaglia's xorshift32 (shifts 13, 17, 5)
// seeded with 2463534242, installed as the scripted source, so the run does
// not depend on the built-in generator. Each line holds the iteration, pNum,
// aNum, the draws made so far and an FNV-1a (64-bit) hash over the bytes of
// every DNA field of every block in index order (each field as 4 bytes, low
// byte first). Line 0 describes the new pond: exact plant and animal counts,
// the draws, and the hash over DNA, COORD, NEIGHBORS and then bShowOrder.
// When the animals have died out a new pond is made, as the run loop does.
//
// To rewrite the file after a deliberate change: TW_WRITE_GOLDEN=1 world_tests --gtest_filter='Golden.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace tw {
namespace {

constexpr int kIterations = 400;
const std::string kGoldenPath = std::string(TW_TEST_DATA) + "/world_golden_1875.txt";

class Fnv1a {
public:
    void Add(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) {
            hash_ ^= (u >> (8 * k)) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::string Hex(std::uint64_t v) {
    std::ostringstream out;
    out << std::hex << v;
    return out.str();
}

std::string DescribeNewPond() {
    Fnv1a h;
    int plants = 0;
    int animals = 0;
    for (int i = 1; i <= b.length(); ++i) {
        for (const std::int32_t f : b[i][DNA]) h.Add(f);
        h.Add(b[i][COORD].x);
        h.Add(b[i][COORD].y);
        for (const std::int32_t id : b[i][NEIGHBORS]) h.Add(id);
        plants += b[i][DNA][COLOR] == PLANT;
        animals += b[i][DNA][COLOR] == ANIMAL;
    }
    for (int i = 1; i <= bShowOrder.length(); ++i) h.Add(bShowOrder[i]);
    std::ostringstream line;
    line << 0 << ' ' << plants << ' ' << animals << ' ' << testing::DrawCount() << ' ' << Hex(h.Value());
    return line.str();
}

std::string DescribeIteration(int iteration) {
    Fnv1a h;
    for (int i = 1; i <= b.length(); ++i) {
        for (const std::int32_t f : b[i][DNA]) h.Add(f);
    }
    std::ostringstream line;
    line << iteration << ' ' << pNum << ' ' << aNum << ' ' << testing::DrawCount() << ' ' << Hex(h.Value());
    return line.str();
}

std::vector<std::string> RunGolden() {
    std::uint32_t x = 2463534242u;
    testing::InstallSource([&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    });
    testing::ResetDrawCount();
    blockWidth = 8;
    blockHeight = 16;
    coord = PondRect{0, 0, 601, 400};
    sunLoss = (SUNVAL / 400.0) / 4;
    std::vector<std::string> lines;
    CreateBeings(coord);
    lines.push_back(DescribeNewPond());
    for (int iteration = 1; iteration <= kIterations; ++iteration) {
        Exist();
        lines.push_back(DescribeIteration(iteration));
        if (aNum == 0) {
            CreateBeings(coord);
            lines.push_back(DescribeNewPond());
        }
    }
    testing::RestoreDefaultSource();
    return lines;
}

TEST(Golden, Pond1875FollowsTheRecordedRun) {
    const std::vector<std::string> lines = RunGolden();
    const char* write = std::getenv("TW_WRITE_GOLDEN");
    if (write != nullptr && std::string(write) == "1") {
        std::ofstream out(kGoldenPath);
        out << "# iteration pNum aNum draws hash (see tests/world/golden_test.cpp)\n";
        for (const auto& line : lines) out << line << '\n';
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "rewrote " << kGoldenPath;
    }
    std::ifstream in(kGoldenPath);
    ASSERT_TRUE(in.good()) << "missing " << kGoldenPath;
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') golden.push_back(line);
    }
    ASSERT_EQ(golden.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], golden[i]) << "first difference at line " << i;
    }
}

}  // namespace
}  // namespace tw
