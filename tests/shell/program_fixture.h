// Runs the whole program in the test process: StartUp with scripted user input.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "temp_home.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::setTime(1000.0);
        platform::testing::setLocalTime({2026, 12, 1, 21, 4, 5, 9, 0});
    }

    // Each step runs when the program waits for the user; once they are used up the window is closed.
    void Run() {
        platform::testing::setIdleHook([this] {
            if (steps.empty()) {
                if (!closeRequested) {
                    closeRequested = true;
                    platform::testing::requestClose();
                }
                return;
            }
            auto step = steps.front();
            steps.pop_front();
            step();
        });
        platform::testing::setDoEventsHook([this] {
            if (onDoEvents) onDoEvents();
        });
        tw::StartUp();
    }

    std::string HomeFile(const std::string& name) const {
        std::ifstream in(home + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Snapshots() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(home)) {
            std::string n = e.path().filename().string();
            if (n.rfind("TW", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".bmp") names.push_back(n);
        }
        return names;
    }

    TempHome temp;  // sets HOME before SetUp runs
    const std::string home = temp.path;
    std::deque<std::function<void()>> steps;
    std::function<void()> onDoEvents;  // called at every doEvents of the run loop
    bool closeRequested = false;
};

// A documented, simple generator for scripted runs: Marsaglia's xorshift32.
struct XorShift32 {
    std::uint32_t s = 2463534242u;
    std::uint32_t operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
};
