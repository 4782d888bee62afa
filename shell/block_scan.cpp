#include "shell/block_scan.h"

namespace tw {

namespace {

// Kinds lie about at random: added without a branch.
void Count(const Block* blocks, int from, int to, Census& census) {
    Census c = census;
    for (int i = from; i < to; ++i) {
        const Dna& d = blocks[i][DNA];
        const int kind = d[COLOR];
        const int isPlant = kind == PLANT;
        const int isAnimal = kind == ANIMAL;
        c.plantBreed += isPlant * d[BREEDAGE];
        c.plantMax += isPlant * d[MAXAGE];
        c.plants += isPlant;
        c.animalBreed += isAnimal * d[BREEDAGE];
        c.animalMax += isAnimal * d[MAXAGE];
        c.animals += isAnimal;
    }
    census = c;
}

// The layout one block on. Wrapping arithmetic: a pond laid out otherwise may hold any corner.
void Step(int& x, int& y, const Layout& layout) {
    x = static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(layout.width));
    if (x > layout.lastX) {
        x = layout.left;
        y = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(layout.height));
    }
}

// Block by block, each loop with few enough values that they all stay in registers; the second
// finds the blocks in the first level of cache.
int* ScanEach(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
              Layout& layout, int* toDraw) {
    Count(blocks, from, to, census);
    int x = layout.x, y = layout.y;
    bool holds = layout.holds;
    for (int i = from; i < to; ++i) {
        const Block& block = blocks[i];
        const int kind = block[DNA][COLOR];
        holds &= (block[COORD].x == x) & (block[COORD].y == y);
        // Each index is written, and kept only if its block is to be drawn.
        *toDraw = i;
        toDraw += all | (kind != colours[i]);
        colours[i] = kind;
        Step(x, y, layout);
    }
    layout.x = x;
    layout.y = y;
    layout.holds = holds;
    return toDraw;
}

}  // namespace

int* ScanBlocks(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
                Layout& layout, int* toDraw) {
    return ScanEach(blocks, from, to, all, colours, census, layout, toDraw);
}

}  // namespace tw
