/*
 * Keeps only the fraction, so 2.25 sleeps 250 ms, 3.0 sleeps 0 ms and -0.25 sleeps 750 ms.
 */
#include "shell/idle.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace tw {

unsigned NanosleepMilliseconds(double s) {
    double f = s - std::floor(s);
    double ms = f * 1000;
    return static_cast<unsigned>(ms);
}

void nanosleep(double s) { std::this_thread::sleep_for(std::chrono::milliseconds(NanosleepMilliseconds(s))); }

}  // namespace tw
