// The redraw's pass over the pond's blocks in index order: the census, the blocks to draw, and
// whether the blocks lie where CreateBeings puts them.
#pragma once

#include <cstdint>

#include "world/block.h"

namespace tw {

// Plants and animals counted, their breeding ages and maximum ages summed.
struct Census {
    std::int64_t plantBreed = 0, plantMax = 0, animalBreed = 0, animalMax = 0;
    std::int64_t plants = 0, animals = 0;
};

// Where the next block lies if the blocks are laid out as CreateBeings makes them: row by row
// from (left, top), each row's corners from left to lastX, width apart, rows height apart.
struct Layout {
    int x, y;
    int left, lastX, width, height;
    bool holds;  // every block so far lay there
};

// The most blocks one scan takes.
inline constexpr int SCANBLOCKS = 256;

// Blocks from to to - 1 (at most SCANBLOCKS of them): adds them to the census, checks them against
// the layout, and lists in toDraw, which has room for SCANBLOCKS + 4 ids, the indexes of those to
// draw: all of them, or those whose colour is not the one noted in colours. Notes each block's
// colour there. Gives the end of the list.
int* ScanBlocks(const Block* blocks, int from, int to, bool all, std::int32_t* colours, Census& census,
                Layout& layout, int* toDraw);

}  // namespace tw
