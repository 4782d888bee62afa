// What the run loop asks of the layer at every iteration and every redraw.
#include <benchmark/benchmark.h>

#include "platform/dib.h"
#include "platform/toolkit.h"

using namespace platform;

namespace {

struct Windows {
    int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    int pond = createEx(WINDOW, "CWindow2", main, 96, 0, 607, 406, WS_CHILD | WS_DLGFRAME, 0);
    int strip = createEx(WINDOW, "CWindow67", main, 108, 457, 684, 104, WS_CHILD | WS_DLGFRAME, WS_EX_STATICEDGE);
    int label = createEx(LTEXT, "Elapsed Time", main, 540, 423, 160, 15, 0, 0);
};

Windows& windows() {
    static Windows w;
    return w;
}

void DoEventsWithNothingPending(benchmark::State& state) {
    windows();
    for (auto _ : state) doEvents(0);
}
BENCHMARK(DoEventsWithNothingPending);

// One pond redraw: pen colour and filled rectangle per block, in a scattered drawing order
// (or row by row when the third argument is 0), each block's corner and colour precomputed as
// the pond's block records hold them.
void PondRedraw(benchmark::State& state) {
    const int bw = static_cast<int>(state.range(0)), bh = static_cast<int>(state.range(1));
    const int pond = windows().pond;
    const int cols = 601 / bw, rows = 400 / bh, n = cols * rows;
    struct Block {
        int x, y;
        Colour colour;
    };
    const Colour kinds[] = {0xFF0000, 0x87FFA7, 0x0000FF, 0x101020};
    std::vector<Block> blocks;
    for (int i = 0; i < n; ++i) {
        const int k = static_cast<int>((i * (state.range(2) ? 7919LL : 1LL)) % n);
        blocks.push_back({(k % cols) * bw, (k / cols) * bh, kinds[(k * 31) & 3]});
    }
    for (auto _ : state) {
        for (const Block& b : blocks) {
            setPenColor(pond, b.colour);
            drawRectangle(pond, true, b.x, b.y, b.x + bw - 1, b.y + bh - 1);
        }
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = n;
}
BENCHMARK(PondRedraw)->Args({8, 16, 1})->Args({4, 4, 1})->Args({2, 4, 1})->Args({2, 4, 0})->Unit(benchmark::kMicrosecond);

void UnchangedLabelText(benchmark::State& state) {
    const int label = windows().label;
    setText(label, " Elapsed: 00:00:01");
    for (auto _ : state) setText(label, " Elapsed: 00:00:01");
}
BENCHMARK(UnchangedLabelText);

void GraphOntoStrip(benchmark::State& state) {
    const DibPtr dib = newDib(680, 100);
    clearDib(dib, {0, 0, 0});
    const int strip = windows().strip;
    for (auto _ : state) drawDib(strip, dib, 0, 0, 0, 0, 680, 100);
}
BENCHMARK(GraphOntoStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
