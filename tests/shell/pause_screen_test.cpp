// While a run is paused the program sleeps, and nothing reaches the screen meanwhile: what the
// screen shows during the sleep must already be the last iteration and the paused window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "main_widget.h"
#include "platform/testing.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/random.h"

using namespace tw;
namespace pt = platform::testing;

namespace {

// The window's pixels on the X server, read by another client as any screen grabber reads them:
// what the program has not yet sent is not there.
QImage FromOtherClient(QWidget* window) {
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    QImage image;
    if (!xcb_connection_has_error(other)) {
        const auto width = static_cast<std::uint16_t>(window->width());
        const auto height = static_cast<std::uint16_t>(window->height());
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            other,
            xcb_get_image(other, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window->winId()), 0, 0, width,
                          height, ~0u),
            nullptr);
        // 24-bit depth, 32 bits a pixel, as the test server is set up.
        if (reply && reply->depth == 24 &&
            xcb_get_image_data_length(reply) == static_cast<int>(4u * width * height))
            image = QImage(xcb_get_image_data(reply), width, height, 4 * width, QImage::Format_RGB32).copy();
        std::free(reply);
    }
    xcb_disconnect(other);
    return image;
}

// What the screen shows of the window.
QImage OnScreen(QWidget* window) {
    if (OnRealX()) return FromOtherClient(window);
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window as Qt paints it from the program's state now.
QImage AsItStands(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// An X server of the test's own: on one that other tests share, their windows could lie over this
// one's. Xvfb says its display number once it takes connections.
struct OwnXServer {
    OwnXServer() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        std::string fd = std::to_string(ready[1]);
        char xvfb[] = "Xvfb", displayfd[] = "-displayfd", screen[] = "-screen", zero[] = "0",
             size[] = "1024x768x24", nolisten[] = "-nolisten", tcp[] = "tcp";
        char* argv[] = {xvfb, displayfd, fd.data(), screen, zero, size, nolisten, tcp, nullptr};
        const bool spawned = posix_spawnp(&pid, xvfb, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        char c;
        while (spawned && ::read(ready[0], &c, 1) == 1 && c != '\n') display.push_back(c);
        ::close(ready[0]);
        if (!spawned) pid = 0;
        if (!display.empty()) display.insert(0, 1, ':');
    }
    ~OwnXServer() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    pid_t pid = 0;
    std::string display;  // empty when none could be started
};

class PauseScreenTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!OnRealX()) return;
        if (QGuiApplication::instance()) GTEST_SKIP() << "the window system was started before this test";
        server = std::make_unique<OwnXServer>();
        if (server->display.empty()) GTEST_SKIP() << "no X server of its own could be started (Xvfb)";
        setenv("DISPLAY", server->display.c_str(), 1);
        unsetenv("XAUTHORITY");
    }

    // Every text the window shows, and the window's pixels on the screen, are those the program
    // holds. On X the server takes the window's pixels a moment after they are sent: the screen is
    // read until it agrees, for a while; the program does nothing meanwhile.
    void ExpectTheScreenShowsTheProgramsState() {
        for (int id : {LText4, LText5, LText6, LText9, LText10, LText36, LText38, LText39, LText74, PushButton8,
                       PushButton32})
            EXPECT_EQ(pt::shownText(id), pt::getText(id)) << "control " << id;
        QWidget* window = MainWidget();
        ASSERT_TRUE(window);
        const QImage expected = AsItStands(window);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(OnRealX() ? 3 : 0);
        QImage shown = OnScreen(window);
        while (shown != expected && std::chrono::steady_clock::now() < until) {
            QTest::qSleep(20);
            shown = OnScreen(window);
        }
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected) << "the screen lags the program";
    }

    std::unique_ptr<OwnXServer> server;
};

TEST_F(PauseScreenTest, DuringThePausesSleepTheScreenShowsTheLastIteration) {
    tw::testing::InstallSource(XorShift32{});
    steps.push_back([] { pt::click(PushButton8); });
    int sleeps = 0;
    std::int64_t pausedAt = 0;
    onDoEvents = [&] {
        if (!switch_) return;
        if (!tw::pause && pausedAt == 0 && iters == 300) {
            pausedAt = iters;
            pt::click(PushButton32);
        } else if (tw::pause) {
            // The doEvents after a second of sleep: nothing has happened since the sleep began.
            ++sleeps;
            SCOPED_TRACE(sleeps);
            EXPECT_EQ(iters, pausedAt);
            ExpectTheScreenShowsTheProgramsState();
            if (sleeps == 2) pt::click(PushButton32);
        } else if (pausedAt != 0 && iters == pausedAt + 3) {
            pt::click(PushButton8);
        }
    };
    Run();
    EXPECT_EQ(sleeps, 2);
}

}  // namespace
