/*
 * Formats clock readings as text and derives the iteration rate. Elapsed time and rate both count
 * from the shared startTime, so they mean something once that is set.
 */
#include "shell/clock_texts.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/runtime.h"
#include "platform/toolkit.h"
#include "shell/number_text.h"
#include "shell/state.h"
#include "world/pond.h"

namespace tw {

// Each unit is floored after the larger ones are taken off: 3725.8 seconds give 1 hour, 2 minutes
// and 5 seconds.
std::string GetElapsed() {
    const double elapsed = platform::time() - startTime;
    const double h = std::floor(elapsed / 3600);
    const double m = std::floor((elapsed - h * 3600) / 60);
    const double s = std::floor(elapsed - h * 3600 - m * 60);
    return TwoDigits(static_cast<std::int64_t>(h)) + ":" + TwoDigits(static_cast<std::int64_t>(m)) + ":" +
           TwoDigits(static_cast<std::int64_t>(s));
}

double ItersPerSecond(double totalIters) { return totalIters / (platform::time() - startTime); }

std::string FNFormattedTime() {
    // The weekday t[2] and milliseconds t[7] are left out.
    const std::array<int, 8> t = platform::getLocalTime();  // read once: one instant
    return TwoDigits(t[0] - 2000) + TwoDigits(t[1]) + TwoDigits(t[3]) + TwoDigits(t[4]) + TwoDigits(t[5]) +
           TwoDigits(t[6]);
}

std::string GetBMPName() {
    return "C:\\TW" + FNFormattedTime() + "P" + NumberText(b.length()) + "F" + NumberText(frame) + ".bmp";
}

}  // namespace tw
