/*
 * Runs the simulation inside the click handler of the Start button. PushButton8_onClick loops over
 * starts, and Beings builds one pond and iterates it, handling events between iterations so that
 * the window still responds. A Stop click therefore enters PushButton8_onClick a second time,
 * inside the first call: it clears switch_ and returns, and the outer loops then see the flag and
 * end. Code after doEvents must expect switch_, pause, iters and cumulative to have changed.
 */
#include "shell/run_control.h"

#include <cstdio>
#include <string>

#include "platform/runtime.h"
#include "shell/clock_texts.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/number_text.h"
#include "shell/redraw.h"
#include "shell/report.h"
#include "shell/snapshot.h"
#include "shell/state.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {

using namespace platform;

namespace {

// "%-.3f": exactly three decimals, no field width.
std::string RateText(double rate) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-.3f", rate);
    return buf;
}

void ShowFirstStartTexts() {
    setText(LText9, " Starts: 1");
    setText(LText10, "Most iters-Update on reset");
    setText(LText36, "Cumulative Iters-Update on reset");
    setText(LText38, "ItersPerSec-Update Periodically");
}

void ShowPreviousStartTexts() {
    setText(LText9, " Starts: " + NumberText(starts));
    setText(LText10, " Most iters: " + NumberText(oldIters));
    setText(LText36, "Cumulative: " + NumberText(cumulative));
    setText(LText38, "Iters/sec: " + RateText(itersPerSecond));
}

// Runs in the nested click, while the outer call is still inside Beings. The report has to come
// before iters is zeroed, since it prints iters.
void StopBranch() {
    switch_ = 0;
    for (int id : {PushButton32, LText9, LText10, LText36, LText38}) {
        setEnable(id, w32False);
        setVisible(id, w32False);
    }
    setText(PushButton8, "Start Tarnwick");
    if (iters != 0 && isChecked(CheckBox37)) TWReport();
    iters = 0;  // the outer call then writes no second closing line
}

void StartBranch() {
    switch_ = 1;
    oldIters = 0;
    starts = 0;
    cumulative = 0;
    cntr = 0;
    pause = 0;
    setWindowBackColor(CWindow2, getSysColor(COLOR_BACKGROUND));
    setText(PushButton8, "Stop Tarnwick");
    for (int id : {LText9, LText10, LText36, LText38}) {
        setEnable(id, w32True);
        setWindowBackColor(id, Parchment);
        setVisible(id, w32True);
    }
    setEnable(PushButton32, w32True);
    setText(PushButton32, "Pause");
    setVisible(PushButton32, w32True);
    setWindowBackColor(CWindow67, Black);
    repaintWindow(CWindow67);
    // The sweep goes back to the left edge only here. A new pond within the same run carries on
    // from the column the last one reached.
    curX = cw67Coord.left;
    startTime = time();
}

void ShowCounts() {
    setText(LText4, " Plants: " + NumberText(pNum));
    setText(LText5, " Animals: " + NumberText(aNum));
}

}  // namespace

void PushButton8_onClick(int, int, const Params&) {
    cumulative = 0;
    itersPerSecond = 0;
    if (switch_) {
        StopBranch();
    } else {
        StartBranch();
    }
    // Each pass is one start. After a Stop click this loop is skipped in the nested call, and the
    // outer call leaves it once Beings returns.
    while (switch_) {
        starts += 1;
        iters = 0;
        if (starts == 1) {
            ShowFirstStartTexts();
        } else {
            ShowPreviousStartTexts();
        }
        Beings();
        // oldIters keeps the longest start of the run.
        if (oldIters < iters) oldIters = iters;
        cumulative += iters;
        itersPerSecond = ItersPerSecond(static_cast<double>(cumulative));
        if (iters != 0) TWReport();
    }
}

void Beings() {
    extent = getClientSize(CWindow2);
    coord = PondRect{0, 0, extent.width, extent.height};
    // The cast makes this a real division, so the fraction is kept. coord must already hold the
    // new height.
    sunLoss = (static_cast<double>(SUNVAL) / coord.height) / 4;
    bitmap = CreateBitmap(CWindow67);
    setText(LText4, " Number of Plants");
    setText(LText5, " Number of Animals");
    setText(LText6, " Iterations");
    // The inner loop ends only with switch_ at 0 or by returning, so this body runs at most once
    // per call.
    while (switch_) {
        frame = 0;
        CreateBeings(coord);
        ShowBeings();
        ShowCounts();
        while (switch_) {
            iters += 1;
            Exist();
            if (iters % 10000 == 0 && pNum != 0 && aNum != 0) {
                TWReport();
                // cumulative gains a start's iterations only after Beings returns, so the current
                // ones are added here.
                setText(LText38, "Iters/sec: " + RateText(ItersPerSecond(static_cast<double>(cumulative + iters))));
            }
            // Zero means redraw on every iteration. It is tested first because a modulus by zero
            // must not be reached.
            if (intermittent == 0 || iters % intermittent == 0) {
                ShowBeings();
                setText(LText6, " Iter: " + NumberText(iters));
                ShowCounts();
            }
            timeText = GetElapsed();
            setText(LText39, " Elapsed: " + timeText);
            if (aNum == 0) {
                SaveSnapshot();
                return;  // the start's loop makes the next pond
            }
            doEvents(0);
            // Events must still be handled here, or the click that clears pause would never
            // arrive.
            while (pause) {
                sleep(1);
                doEvents(0);
            }
        }
    }
    // Reached only when the run was switched off; the death of all animals returns above, without
    // the beep.
    SaveSnapshot();
    Beep(MB_ICONASTERISK);
}

}  // namespace tw
