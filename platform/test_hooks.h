// What tests steer and read back through platform/testing.h. Null in the program, so that its
// paths carry one pointer test and nothing else.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

struct TestHooks {
    std::function<void()> onDoEvents;  // at the start of every doEvents call
    std::function<void()> onIdle;      // in place of waiting for the user in WinMain's loop
    std::optional<double> time;        // time() gives this; sleep() advances it
    std::optional<std::array<int, 8>> localTime;
    int beeps = 0;
    std::vector<std::string> documentsOpened;  // "verb file" per shellExecute call
    int textUpdates = 0;                        // texts handed to Qt
};

extern TestHooks* testHooks;

}  // namespace platform::detail

namespace platform::testing {
// The hooks, made on first need.
detail::TestHooks& Hooks();
}  // namespace platform::testing
