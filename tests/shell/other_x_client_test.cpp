// Another X client closes the main window as a window manager does, or destroys it outright: either
// way the program ends as at a close, a run winding down first. Only a real X server can show
// this; elsewhere the tests are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <regex>

#include "main_widget.h"
#include "platform/testing.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"

namespace pt = platform::testing;

namespace {

// Another client, over a connection of its own. The window must stand on the server first: the
// program's own requests may still be on their way.
xcb_connection_t* OtherClient(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(other)) {
        xcb_disconnect(other);
        return nullptr;
    }
    return other;
}

// Checked requests, so that each has reached the server by the time the call returns.
void Check(xcb_connection_t* other, xcb_void_cookie_t request) {
    xcb_generic_error_t* error = xcb_request_check(other, request);
    EXPECT_EQ(error, nullptr);
    std::free(error);
}

void DestroyFromOutside(QWidget* window) {
    xcb_connection_t* other = OtherClient(window);
    ASSERT_TRUE(other);
    Check(other, xcb_destroy_window_checked(other, static_cast<xcb_window_t>(window->winId())));
    xcb_disconnect(other);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// What a window manager sends when the user closes the window from its title bar.
void CloseFromOutside(QWidget* window) {
    xcb_connection_t* other = OtherClient(window);
    ASSERT_TRUE(other);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom(other, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(other, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    Check(other, xcb_send_event_checked(other, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                        reinterpret_cast<const char*>(&message)));
    xcb_disconnect(other);
}

class OtherXClientTest : public ProgramTest {
protected:
    void SetUp() override {
        if (!OnRealX()) GTEST_SKIP() << "needs a real X server (QT_QPA_PLATFORM=xcb)";
        ProgramTest::SetUp();
    }

    // Should the loss go unnoticed, the test ends the program itself after a while rather than hang.
    bool WaitedTooLong() {
        if (!acted) return false;
        if (since == std::chrono::steady_clock::time_point{}) since = std::chrono::steady_clock::now();
        if (gaveUp || std::chrono::steady_clock::now() - since < std::chrono::seconds(10)) return false;
        gaveUp = true;
        ADD_FAILURE() << "the program went on without its window";
        pt::requestClose();
        return true;
    }
    // The user does nothing, step after step, until the program ends.
    void Wait() {
        steps.push_back([this] {
            if (!WaitedTooLong()) Wait();
        });
    }

    void EndARunFromOutside(void (*act)(QWidget*));

    bool acted = false, gaveUp = false;
    std::chrono::steady_clock::time_point since;
};

TEST_F(OtherXClientTest, ADestroyedWindowWhileIdleEndsTheProgram) {
    steps.push_back([this] {
        DestroyFromOutside(MainWidget());
        acted = true;
    });
    Wait();
    Run();
    EXPECT_TRUE(acted);
    EXPECT_EQ(pt::beepCount(), 0);
    EXPECT_TRUE(temp.Files().empty());
}

// During a run, whichever way the window goes, the run winds down with its beep, the run's heading
// and closing line are written whole, and the program ends.
void OtherXClientTest::EndARunFromOutside(void (*act)(QWidget*)) {
    steps.push_back([] { pt::click(tw::CheckBox37); });
    steps.push_back([] { pt::click(tw::PushButton8); });
    onDoEvents = [this, act] {
        if (!acted && tw::iters == 50) {
            act(MainWidget());
            acted = true;
        }
        WaitedTooLong();
    };
    Run();
    ASSERT_TRUE(acted);
    EXPECT_EQ(tw::switch_, 0);
    EXPECT_EQ(pt::beepCount(), 1);
    const std::string report = HomeFile("TWReport.txt");
    EXPECT_TRUE(std::regex_match(report, std::regex(R"(={26}\r\n(.*\r\n){6}={26}\r\n\d+\t -?\d+\t -?\d+\t -?\d+\t -?\d+\r\n)")))
        << report;
}

TEST_F(OtherXClientTest, AWindowDestroyedDuringARunEndsTheProgramAfterTheWindDown) {
    EndARunFromOutside(DestroyFromOutside);
}

TEST_F(OtherXClientTest, AWindowClosedByTheWindowManagerDuringARunEndsTheProgramAfterTheWindDown) {
    EndARunFromOutside(CloseFromOutside);
}

}  // namespace
