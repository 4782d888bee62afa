// The main window destroyed by another X client, not closed: the program ends as at a close, a run
// winding down first. Only a real X server can show this; elsewhere the tests are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <regex>

#include "platform/testing.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"

namespace pt = platform::testing;

namespace {

// What another client does: destroy the window outright, over a connection of its own.
void DestroyFromOutside(QWidget* window) {
    // The window must stand on the server first: the program's own requests may still be on their way.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    // Checked, so that the window is gone by the time the call returns.
    xcb_generic_error_t* error =
        xcb_request_check(other, xcb_destroy_window_checked(other, static_cast<xcb_window_t>(window->winId())));
    EXPECT_EQ(error, nullptr);
    std::free(error);
    xcb_disconnect(other);
}

QWidget* MainWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().contains("Tarnwick")) return w;
    return nullptr;
}

class LostWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (!platform || std::strcmp(platform, "xcb") != 0) GTEST_SKIP() << "needs a real X server (QT_QPA_PLATFORM=xcb)";
        ProgramTest::SetUp();
    }

    // Should the loss go unnoticed, the test ends the program itself after a while rather than hang.
    bool WaitedTooLong() {
        if (!destroyed) return false;
        if (since == std::chrono::steady_clock::time_point{}) since = std::chrono::steady_clock::now();
        if (gaveUp || std::chrono::steady_clock::now() - since < std::chrono::seconds(10)) return false;
        gaveUp = true;
        ADD_FAILURE() << "the destroyed window went unnoticed";
        pt::requestClose();
        return true;
    }
    // The user does nothing, step after step, until the program ends.
    void Wait() {
        steps.push_back([this] {
            if (!WaitedTooLong()) Wait();
        });
    }

    bool destroyed = false, gaveUp = false;
    std::chrono::steady_clock::time_point since;
};

TEST_F(LostWindowTest, IdleTheProgramEnds) {
    steps.push_back([this] {
        DestroyFromOutside(MainWidget());
        destroyed = true;
    });
    Wait();
    Run();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(pt::beepCount(), 0);
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(LostWindowTest, DuringARunTheRunWindsDownAndTheProgramEnds) {
    steps.push_back([] { pt::click(tw::CheckBox37); });
    steps.push_back([] { pt::click(tw::PushButton8); });
    onDoEvents = [this] {
        if (!destroyed && tw::iters == 50) {
            DestroyFromOutside(MainWidget());
            destroyed = true;
        }
        WaitedTooLong();
    };
    Run();
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(tw::switch_, 0);
    EXPECT_EQ(pt::beepCount(), 1);
    // The run's heading and its closing line, whole.
    const std::string report = HomeFile("TWReport.txt");
    EXPECT_TRUE(std::regex_match(report, std::regex(R"(={26}\r\n(.*\r\n){6}={26}\r\n\d+\t -?\d+\t -?\d+\t -?\d+\t -?\d+\r\n)")))
        << report;
}

}  // namespace
