/*
 * Makes the controls, sets the starting state, attaches the handlers and then stays in the event
 * loop. CreateControls must come before the code that uses control ids, including the measuring of
 * the graph strip.
 */
#include "shell/startup.h"

#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/run_control.h"
#include "shell/state.h"
#include "shell/steering.h"
#include "world/pond.h"
#include "world/random.h"

namespace tw {

using namespace platform;

// A run may still be active beneath this event. Clearing switch_ ends its loops, and pause must be
// cleared as well because the waiting loop in Beings tests nothing else.
void Window1_onClose(int, int, const Params&) {
    switch_ = 0;
    pause = 0;
}

void StartUp() {
    SeedRandomFromClock();
    CreateControls();

    switch_ = 0;
    itersPerSecond = 0;
    frame = 0;
    pause = 0;
    bitmap = nullptr;
    setHandler(Window1, w32HClose, Window1_onClose);

    iters = 0;
    oldIters = 0;
    cntr = 0;
    // The same block size as Radio28 sets.
    blockWidth = 8;
    blockHeight = 16;
    // Two of these are divisors in the report, so they must not start at zero.
    xpba = xpma = xaba = xama = xpNum = xaNum = 1;
    cumulative = 0;
    intermittent = 0;

    cw67Coord = getClientRect(CWindow67);
    curX = cw67Coord.left;

    setText(LText4, " Number of Plants");
    setText(LText5, " Number of Animals");
    setText(LText6, " Iterations");
    setVisible({LText9, LText10}, w32False);
    setEnable({LText9, LText10}, w32False);

    setHandler(CWindow67, w32HPaint, CWindow67_onPaint);
    setHandler(PushButton8, w32HClick, PushButton8_onClick);
    setHandler(PushButton23, w32HClick, PushButton23_onClick);
    setHandler(PushButton32, w32HClick, PushButton32_onClick);
    setHandler(Group27, w32HClick, Group27_onClick);
    setHandler(Radio28, w32HClick, Radio28_onClick);
    setHandler(Radio29, w32HClick, Radio29_onClick);
    setHandler(Radio30, w32HClick, Radio30_onClick);
    setHandler(Radio41, w32HClick, Radio41_onClick);
    setHandler(Radio76, w32HClick, Radio76_onClick);

    WinMain(Window1, Normal);
}

}  // namespace tw
