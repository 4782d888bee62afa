/*
 * Plots the average ages as a strip chart that sweeps left to right. AddGraphColumn turns the
 * redraw's sums into percentages, SetGraph puts each on a row of the shared bitmap, and the bitmap
 * is then copied to the strip. CreateBitmap must run first, as it also sets the size in cw2Coord
 * that drawing and repainting use. curX holds the sweep's place between calls. Both pNum and aNum
 * must be nonzero, because the averages divide by them.
 */
#include "shell/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "shell/controls.h"
#include "shell/number_text.h"
#include "shell/percent_of_range.h"
#include "shell/snapshot.h"
#include "shell/state.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {

using namespace platform;

DibPtr CreateBitmap(int id) {
    cw2Coord = getClientRect(id);
    DibPtr r = newDib(cw2Coord.width, cw2Coord.height);
    if (r) {
        clearDib(r, DIBBLACK);
        drawDib(id, r, 0, 0, 0, 0, cw2Coord.width, cw2Coord.height);
    }
    return r;
}

void AddGraphColumn() {
    if (!bitmap) return;  // the start's bitmap could not be made: there is nothing to draw into
    frame += 1;
    setText(LText74, "Frame: " + NumberText(frame));
    DrawLineDib(bitmap, DIBBLACK, curX, 0, curX, cw2Coord.height);
    // This cursor sits one column ahead, and the next call blacks it out as its own column. The
    // last column gets none.
    if (curX != cw67Coord.right) DrawLineDib(bitmap, DIBYELLOW, curX + 1, 0, curX + 1, cw2Coord.height);
    // Later points cover earlier ones on the same row.
    SetGraph(DIBRED, std::floor(PercentOfRange(ama, aNum, AMAXL, AMAXH)));
    SetGraph(DIBBRRED, std::floor(PercentOfRange(aba, aNum, ABREEDL, ABREEDH)));
    SetGraph(DIBGREEN, std::floor(PercentOfRange(pba, pNum, PBREEDL, PBREEDH)));
    SetGraph(DIBBRGREEN, std::floor(PercentOfRange(pma, pNum, PMAXL, PMAXH)));
    drawDib(CWindow67, bitmap, 0, 0, 0, 0, cw2Coord.width, cw2Coord.height);
    curX += 1;
    if (curX > cw67Coord.right) {
        curX = cw67Coord.left;
        SaveSnapshot();  // the finished sweep, without a cursor
    }
}

void SetGraph(DibColour color, double y) {
    // Row 0 is the top, so 100 percent lands on row 0 and 1 percent on row 99.
    const int row = static_cast<int>(100 - InRange(y, 1, 100));
    putDibPixel(bitmap, curX, row, color);
}

double InRange(double n, double lo, double hi) {
    // Rounds up before clamping: 41.3 becomes 42, while 42 stays 42.
    n = std::floor(n + 0.999999);
    if (n <= lo) return lo;
    if (n >= hi) return hi;
    return n;
}

void DrawLineDib(const DibPtr& dib, DibColour color, int x, int y, int x1, int y1) {
    if (x > x1) {
        std::swap(x, x1);
        std::swap(y, y1);
    }
    if (x == x1) {
        const int from = std::min(y, y1), to = std::max(y, y1);
        for (int v = from; v <= to; ++v) putDibPixel(dib, x, v, color);
    } else if (y == y1) {
        for (int u = x; u <= x1; ++u) putDibPixel(dib, u, y, color);
    } else {
        // One pixel per column: a steep line comes out as separate pixels.
        const double t = static_cast<double>(std::abs(y1 - y)) / (x1 - x);
        // From (0,0) to (4,2), t is 0.5 and the rows are 0, 0, 1, 1, 2.
        double vary = 0;
        for (int u = x; u <= x1; ++u) {
            const int step = static_cast<int>(std::floor(vary));
            putDibPixel(dib, u, y < y1 ? y + step : y - step, color);
            vary += t;
        }
    }
}

void CWindow67_onPaint(int self, int, const Params&) {
    if (bitmap) drawDib(self, bitmap, 0, 0, 0, 0, cw2Coord.width, cw2Coord.height);
}

}  // namespace tw
