#include "shell/redraw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/toolkit.h"
#include "shell/block_scan.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/state.h"
#include "shell/steering.h"
#include "world/pond.h"
#include "world/vector_state.h"

namespace tw {

using namespace platform;

namespace {

// What the last redraw left on the pond view. While the view's drawing count is still the one it
// left, nothing else has drawn there, and a block whose colour is the one it was drawn in still
// shows it: most blocks keep their kind from one iteration to the next.
struct Picture {
    int view = 0;
    std::uint64_t drawingCount = 0;  // 0: nothing to rely on
    int blocks = 0, width = 0, height = 0, columns = 0, left = 0, top = 0;
    std::vector<std::int32_t> colours;  // of each block, by index
};
Picture shown;

// Whether an entry of bShowOrder is the id of one of the n blocks.
bool NamesBlock(int id, int n) { return id >= 1 && id <= n; }

// Each block in the order of bShowOrder: for a pond whose blocks are not where CreateBeings puts
// them, as they may then overlap. A list that does not fit the pond draws what it names: the
// entries there are, up to one per block, and of those the ids of blocks.
void DrawInShowOrder(int view, int right, int bottom) {
    const int n = b.length();
    const int entries = std::min(n, bShowOrder.length());
    for (int i = 1; i <= entries; ++i) {
        const int id = bShowOrder[i];
        if (!NamesBlock(id, n)) continue;
        const Block& block = b[id];
        const int x = block[COORD].x;
        const int y = block[COORD].y;
        setPenColor(view, static_cast<Colour>(block[DNA][COLOR]));
        drawRectangle(view, w32True, x, y, x + right, y + bottom);
    }
}

}  // namespace

void ShowBeings() {
    ClearUpperVectorState();
    const int n = b.length();
    // Read once: every pixel written could be one of these for all the compiler knows.
    const int view = CWindow2;
    const int width = blockWidth, height = blockHeight;
    const int right = width - 1, bottom = height - 1;
    const PondRect pond = coord;
    const int columns = BlocksAlong(pond.left, pond.width, width);

    // The blocks of a pond as CreateBeings makes it do not overlap, so the order they are drawn in
    // leaves no trace: they are taken in the order they lie in memory. A block is left out where
    // the view still shows it in its colour from the last redraw.
    const bool all = shown.drawingCount == 0 || shown.view != view || shown.drawingCount != getDrawingCount(view) ||
                     shown.blocks != n || shown.width != width || shown.height != height ||
                     shown.columns != columns || shown.left != pond.left || shown.top != pond.top;
    if (shown.colours.size() < static_cast<std::size_t>(n)) shown.colours.resize(static_cast<std::size_t>(n));
    std::int32_t* const colours = shown.colours.data();

    Census census;
    Layout layout{pond.left,
                  pond.top,
                  pond.left,
                  pond.left + (columns - 1) * width,
                  width,
                  height,
                  width > 0 && height > 0 && columns > 0 && bShowOrder.length() == n};
    const Block* const blocks = b.data();
    // A stretch of blocks is first counted and compared, and the blocks to draw noted; then those
    // are drawn.
    int toDraw[SCANBLOCKS + 4];
    for (int from = 0; from < n; from += SCANBLOCKS) {
        const int to = n - from < SCANBLOCKS ? n : from + SCANBLOCKS;
        const int* const end = ScanBlocks(blocks, from, to, all, colours, census, layout, toDraw);
        for (const int* i = toDraw; i != end; ++i) {
            const Block& block = blocks[*i];
            const int x = block[COORD].x;
            const int y = block[COORD].y;
            setPenColor(view, static_cast<Colour>(block[DNA][COLOR]));
            drawRectangle(view, w32True, x, y, x + right, y + bottom);
        }
    }
    if (layout.holds) {
        // The pen as drawing in bShowOrder leaves it: in the colour of the last block it names.
        int last = n;
        while (last > 0 && !NamesBlock(bShowOrder[last], n)) --last;
        if (last > 0) setPenColor(view, static_cast<Colour>(b[bShowOrder[last]][DNA][COLOR]));
        shown.view = view;
        shown.drawingCount = getDrawingCount(view);
        shown.blocks = n;
        shown.width = width;
        shown.height = height;
        shown.columns = columns;
        shown.left = pond.left;
        shown.top = pond.top;
    } else {
        DrawInShowOrder(view, right, bottom);
        shown.drawingCount = 0;
    }

    pba = census.plantBreed;
    pma = census.plantMax;
    aba = census.animalBreed;
    ama = census.animalMax;
    pNum = static_cast<int>(census.plants);
    aNum = static_cast<int>(census.animals);
    if (isChecked(CheckBox37) && aNum != 0 && pNum != 0) {
        xpba = pba;
        xpma = pma;
        xaba = aba;
        xama = ama;
        xpNum = pNum;
        xaNum = aNum;
    }
    if (pNum != 0 && aNum != 0) AddGraphColumn();
    CheckIntermittent();
}

}  // namespace tw
