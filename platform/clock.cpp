// The clocks: seconds since start-up, local time and whole-second sleeps. A test may set the
// clocks; a set clock is advanced by sleep instead of sleeping.
#include <QCoreApplication>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/internal.h"
#include "platform/runtime.h"
#include "platform/test_hooks.h"
#include "platform/testing.h"

namespace platform {

namespace {
const auto programStart = std::chrono::steady_clock::now();
}  // namespace

using detail::testHooks;

double time() {
    if (testHooks && testHooks->time) [[unlikely]]
        return *testHooks->time;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

void sleep(int seconds) {
    if (seconds <= 0) return;
    // The screen shows what the program last did for as long as it sleeps.
    if (QCoreApplication::instance()) detail::refreshNow();
    if (testHooks && testHooks->time) [[unlikely]] {
        *testHooks->time += seconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

std::array<int, 8> getLocalTime() {
    if (testHooks && testHooks->localTime) [[unlikely]]
        return *testHooks->localTime;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_wday, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms)};
}

namespace testing {

void setTime(double seconds) { Hooks().time = seconds; }
void setLocalTime(const std::array<int, 8>& localTime) { Hooks().localTime = localTime; }
void useRealClocks() {
    Hooks().time.reset();
    Hooks().localTime.reset();
}

}  // namespace testing

}  // namespace platform
