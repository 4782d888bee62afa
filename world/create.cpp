#include <cmath>

#include "world/constants.h"
#include "world/pond.h"

namespace tw {

int BlocksAlong(int start, int extent, int step) {
    if (step <= 0 || start > extent - step) {
        return 0;
    }
    return (extent - step - start) / step + 1;
}

namespace {

// A block seeded by one draw of rand(10000) and, for a being, four more.
Block SeedBlock(int y, int half) {
    const int r = rand(10000);
    Block block;
    if (r <= 2000) {
        block = PBLOCK;
        block.dna[COLOR] = ORGANIC;
    } else if (r <= 4000) {
        block = PBLOCK;
        block.dna[AGE] = rand(PSEEDMAXAGE);
        block.dna[VIT] = rand(PSEEDMAXVIT);
        block.dna[MODBREEDAGE] = rand(3);
        block.dna[MODMAXAGE] = rand(3);
    } else if (y < half && r <= 4199) {
        block = ABLOCK;
        block.dna[AGE] = rand(ASEEDMAXAGE);
        block.dna[VIT] = rand(ASEEDMAXVIT);
        block.dna[MODBREEDAGE] = rand(3);
        block.dna[MODMAXAGE] = rand(3);
    } else {
        block = PBLOCK;
        block.dna[COLOR] = WATER;
    }
    return block;
}

}  // namespace

void CreateBeings(const PondRect& rect) {
    b.clear();
    // Same pond size as before: the storage is reused, nothing is allocated.
    b.reserve(BlocksAlong(rect.left, rect.width, blockWidth) * BlocksAlong(rect.top, rect.height, blockHeight));
    const int bw = blockWidth;
    const int bh = blockHeight;
    // The animal line: a row whose top pixel lies above it may hold animals.
    const int half = static_cast<int>(std::floor(0.5 * rect.height));
    for (int y = rect.top; y <= rect.height - bh; y += bh) {
        for (int x = rect.left; x <= rect.width - bw; x += bw) {
            Block block = SeedBlock(y, half);
            block.coord = Coord{x, y};
            block.neighbors = Neighbors{
                CoordToIdent(x - bw, y),      CoordToIdent(x - bw, y - bh),  // west, north-west
                CoordToIdent(x, y - bh),      CoordToIdent(x + bw, y - bh),  // north, north-east
                CoordToIdent(x + bw, y),      CoordToIdent(x + bw, y + bh),  // east, south-east
                CoordToIdent(x, y + bh),      CoordToIdent(x - bw, y + bh),  // south, south-west
            };
            RandSequence(block.neighbors);
            b.append(block);
        }
    }
    ReserveIterationScratch(b.length());
    SetbShowOrder();
}

int CoordToIdent(int x, int y) {
    // Left, right or below first, so the two positions above the top corners are edge.
    if (x < 0 || x > coord.width - blockWidth || y > coord.height - blockHeight) {
        return EDGEBLOCK;
    }
    if (y < 0) {
        return SUNBLOCK;
    }
    const int row = y / blockHeight;
    const int col = x / blockWidth + 1;
    // Quotients of integers are reals unless exact; for the program's block
    // sizes this is the number of columns.
    const double perRow = std::floor((static_cast<double>(coord.width) / blockHeight) *
                                     (static_cast<double>(blockHeight) / blockWidth));
    return col + row * static_cast<int>(perRow);
}

void SetbShowOrder() {
    const int n = b.length();
    bShowOrder.clear();
    bShowOrder.reserve(n);
    for (int i = 1; i <= n; ++i) {
        bShowOrder.append(i);
    }
    int* order = bShowOrder.data();
    for (int pass = 0; pass < 7; ++pass) {
        for (int j = 1; j <= n; ++j) {
            const int r = rand(n);
            std::swap(order[j - 1], order[r - 1]);
        }
    }
}

}  // namespace tw
