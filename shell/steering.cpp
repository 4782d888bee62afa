/*
 * Handles the controls that steer a run: pause, block size, redraw rate and help. These handlers
 * mostly just set shared variables, and the loops in Beings act on them once event handling
 * returns.
 */
#include "shell/steering.h"

#include <utility>

#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"

namespace tw {

using namespace platform;

namespace {

// A block's size in pixels. Halving the area doubles the number of blocks: 8 by 16 goes with 1875,
// and 2 by 4, a sixteenth of that area, with 30000.
struct PondSize {
    int width, height;
};

// Block sizes of "Pond 1875", "Pond 3750", "Pond 7500", "Pond 15000" and "Pond 30000".
constexpr PondSize POND_SIZES[] = {{8, 16}, {8, 8}, {4, 8}, {4, 4}, {2, 4}};

// The new block size applies from the next Start; a run in progress is stopped without a closing line.
void ChoosePondSize(PondSize size) {
    blockHeight = size.height;
    blockWidth = size.width;
    if (switch_) {
        switch_ = 0;
        // With iters at 0, the outer PushButton8_onClick skips its report when Beings returns.
        iters = 0;
        // A paused run would otherwise stay in its waiting loop and never see that switch_ is 0.
        // Pausing also hid the Start button, so it is brought back below.
        pause = 0;
        setVisible(PushButton8, w32True);
        setEnable(PushButton8, w32True);
        setText(PushButton8, "Run Tarnwick");
        setEnable(PushButton32, w32False);
        setVisible(PushButton32, w32False);
        setWindowBackColor(CWindow2, getSysColor(COLOR_BACKGROUND));
    }
}

}  // namespace

void PushButton32_onClick(int, int, const Params&) {
    if (pause) {
        pause = 0;
        setEnable(PushButton8, w32True);
        setVisible(PushButton8, w32True);
        setText(PushButton32, "Pause");
    } else {
        // While paused the run cannot be stopped with Start/Stop.
        setEnable(PushButton8, w32False);
        setVisible(PushButton8, w32False);
        setText(PushButton32, "Continue");
        pause = 1;
    }
}

void Radio28_onClick(int, int, const Params&) { ChoosePondSize(POND_SIZES[0]); }
void Radio29_onClick(int, int, const Params&) { ChoosePondSize(POND_SIZES[1]); }
void Radio30_onClick(int, int, const Params&) { ChoosePondSize(POND_SIZES[2]); }
void Radio41_onClick(int, int, const Params&) { ChoosePondSize(POND_SIZES[3]); }
void Radio76_onClick(int, int, const Params&) { ChoosePondSize(POND_SIZES[4]); }

void Group27_onClick(int, int, const Params&) {}

// Called at the end of each redraw, so a new choice takes effect only then: with a rate of 1024 it
// can wait over a thousand iterations. If no button is checked, the old rate stays.
void CheckIntermittent() {
    const std::pair<int, int> rates[] = {{Radio43, 0},   {Radio44, 2},   {Radio45, 4},   {Radio46, 8},
                                         {Radio47, 16},  {Radio48, 32},  {Radio49, 64},  {Radio50, 128},
                                         {Radio51, 256}, {Radio52, 512}, {Radio53, 1024}};
    for (const auto& [radio, rate] : rates) {
        if (isChecked(radio)) {
            intermittent = rate;
            return;
        }
    }
}

void PushButton23_onClick(int, int, const Params&) { shellExecute("open", "TW_Help.html", SW_SHOWNORMAL); }

}  // namespace tw
