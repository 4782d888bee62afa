// Test helpers: a scripted source of 32-bit values behind rand, and small
// ponds whose neighbour lists keep their unshuffled order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>

#include "world/constants.h"
#include "world/pond.h"
#include "world/random.h"

namespace tw::test {

// Installs itself as the source for its lifetime and puts the default back
// after. Values are handed out in order; running dry is a test failure, so
// an unexpected extra draw shows.
class Script {
public:
    Script() {
        testing::InstallSource([this] { return Next(); });
        testing::ResetDrawCount();
    }
    explicit Script(std::initializer_list<std::uint32_t> values) : Script() { Add(values); }
    ~Script() { testing::RestoreDefaultSource(); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void Add(std::initializer_list<std::uint32_t> values) { values_.insert(values_.end(), values); }
    void Add(std::uint32_t value) { values_.push_back(value); }
    // Values handed out once the list runs dry, instead of a failure.
    void Fallback(std::function<std::uint32_t()> f) { fallback_ = std::move(f); }
    std::size_t Left() const { return values_.size(); }

private:
    std::uint32_t Next() {
        if (values_.empty()) {
            if (fallback_) {
                return fallback_();
            }
            ADD_FAILURE() << "a draw beyond the scripted values";
            return 0;
        }
        const std::uint32_t v = values_.front();
        values_.pop_front();
        return v;
    }

    std::deque<std::uint32_t> values_;
    std::function<std::uint32_t()> fallback_;
};

// A pond of cols x rows blocks (8 x 16 pixels unless given), all water, each neighbour
// list in its unshuffled order (west, north-west, north, north-east, east,
// south-east, south, south-west). sunLoss is 0.125 unless given.
inline void MakeWaterPond(int cols, int rows, double loss = 0.125, int bw = 8, int bh = 16) {
    blockWidth = bw;
    blockHeight = bh;
    coord = PondRect{0, 0, cols * bw, rows * bh};
    sunLoss = loss;
    Script script;
    for (int i = 0; i < cols * rows; ++i) {
        script.Add(5000);                   // rand(10000) = 5001: water
        script.Add({0, 1, 2, 3, 4, 5, 6, 7});  // rand(8) = 1..8: no swap
    }
    script.Fallback([] { return 0u; });  // the drawing order does not matter here
    CreateBeings(coord);
}

// Puts a being of the template's kind into block i with the given age and vitality.
inline Dna& Place(int i, const Block& tmpl, int age, int vit) {
    Dna& d = b[i][DNA];
    d = tmpl[DNA];
    d[AGE] = age;
    d[VIT] = vit;
    return d;
}

}  // namespace tw::test
