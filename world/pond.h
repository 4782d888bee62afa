// The pond-world state and its operations: pond creation and one iteration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "world/block.h"
#include "world/random.h"

namespace tw {

// A list indexed from 1, as the pond's block ids are.
template <class T>
class List {
public:
    T& operator[](int i) { return items_[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
    int length() const { return static_cast<int>(items_.size()); }
    void clear() { items_.clear(); }
    void reserve(int n) { items_.reserve(static_cast<std::size_t>(n)); }
    int capacity() const { return static_cast<int>(items_.capacity()); }
    void append(const T& v) { items_.push_back(v); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    std::vector<T> items_;
};

// The pond rectangle: {left, top, width, height} of the pond view's client area.
struct PondRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

extern List<Block> b;
extern List<int> bShowOrder;
extern PondRect coord;
extern int blockWidth;
extern int blockHeight;
extern double sunLoss;
extern int pNum;
extern int aNum;

// Builds a new pond for the rectangle (the shared coord) and the current block size.
void CreateBeings(const PondRect& rect);
// How many blocks `step` long CreateBeings lays from `start` within `extent`: across the pond or
// down it.
int BlocksAlong(int start, int extent, int step);
// The id of the block whose corner is (x, y), or EDGEBLOCK / SUNBLOCK.
int CoordToIdent(int x, int y);
// Shuffles s in place the system's way: one draw over the whole list per
// element, also when it leaves the element where it is (not Fisher-Yates).
// s is any 0-based sequence (a neighbour list, a vector).
template <class Seq>
void RandSequence(Seq& s) {
    const int length = static_cast<int>(std::size(s));
    for (int i = 1; i <= length; ++i) {
        const int r = rand(length);
        if (r != i) {
            using std::swap;
            swap(s[static_cast<std::size_t>(i - 1)], s[static_cast<std::size_t>(r - 1)]);
        }
    }
}
// Makes bShowOrder for the current b: seven draws per block.
void SetbShowOrder();

// One iteration of the rules over the whole pond.
void Exist();
// Sizes the working storage of Exist for a pond of this many blocks, so
// that its iterations allocate nothing.
void ReserveIterationScratch(int blocks);

void BeingDies(int n);
void NewPlant(int n, int n1);
void NewAnimal(int n, int n1);
void MoveAnimal(int n, int n1);
void EatPlant(int n, int n1);

}  // namespace tw
