// Texts and the rate derived from the clocks: elapsed time, iterations per second, and the
// snapshot file names.
#pragma once

#include <string>

namespace tw {

// Time since the Start click as HH:MM:SS; hours are not capped.
std::string GetElapsed();
// Iterations per second since the Start click; infinite when no time has passed.
double ItersPerSecond(double totalIters);
// Local date and time as yymmddhhmmss.
std::string FNFormattedTime();
// "C:\TW" + time + "P" + blocks + "F" + frame + ".bmp".
std::string GetBMPName();

}  // namespace tw
