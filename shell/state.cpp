/*
 * Holds the state that the run loop, the event handlers, the graph and the report share. Handlers
 * change switch_ and pause while a run is in progress, so its loops must read them afresh each
 * time.
 */
#include "shell/state.h"

namespace tw {

int switch_ = 0;
int pause = 0;
std::int64_t iters = 0;
std::int64_t oldIters = 0;
std::int64_t starts = 0;
std::int64_t cumulative = 0;
double itersPerSecond = 0;
double startTime = 0;
std::int64_t frame = 0;
int intermittent = 0;
platform::ClientRect cw67Coord;
int curX = 0;
platform::ClientRect cw2Coord;
platform::DibPtr bitmap;
std::int64_t cntr = 0;
std::int64_t xpba = 1, xpma = 1, xaba = 1, xama = 1, xpNum = 1, xaNum = 1;
std::int64_t pba = 0, pma = 0, aba = 0, ama = 0;
platform::ClientSize extent;
std::string timeText;
std::string s1;
int result = 0;

// The components are in the order blue, green, red, which is why yellow is 0, 255, 255.
const platform::DibColour DIBBLACK{0, 0, 0};
const platform::DibColour DIBYELLOW{0, 255, 255};
const platform::DibColour DIBRED{16, 16, 255};
const platform::DibColour DIBBRRED{128, 128, 255};
const platform::DibColour DIBGREEN{0, 128, 0};
const platform::DibColour DIBBRGREEN{122, 247, 181};

}  // namespace tw
