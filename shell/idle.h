// The idle sleep: the fractional part of a number of seconds, in whole milliseconds.
#pragma once

namespace tw {

// Milliseconds that nanosleep(s) sleeps: the fraction of s times 1000, truncated.
unsigned NanosleepMilliseconds(double s);
void nanosleep(double s);

}  // namespace tw
