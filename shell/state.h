// The shell's module-level state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dib.h"
#include "platform/toolkit.h"

namespace tw {

extern int switch_;  // a run is active ("switch" is a keyword here)
extern int pause;    // the run is paused
extern std::int64_t iters;
extern std::int64_t oldIters;
extern std::int64_t starts;
extern std::int64_t cumulative;
extern double itersPerSecond;
extern double startTime;
extern std::int64_t frame;
extern int intermittent;
extern platform::ClientRect cw67Coord;
extern int curX;
extern platform::ClientRect cw2Coord;
extern platform::DibPtr bitmap;  // empty before the first start, and when a bitmap could not be made
extern std::int64_t cntr;
extern std::int64_t xpba, xpma, xaba, xama, xpNum, xaNum;
extern std::int64_t pba, pma, aba, ama;
extern platform::ClientSize extent;
extern std::string timeText;
extern std::string s1;
extern int result;

// Bitmap colours.
extern const platform::DibColour DIBBLACK, DIBYELLOW, DIBRED, DIBBRRED, DIBGREEN, DIBBRGREEN;

}  // namespace tw
