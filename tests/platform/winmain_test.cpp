// The main window's life: shown by WinMain, first painted, closed from the title bar, with or
// without a handler still running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

// The handlers report through this log and the tests compare it whole, so a missing, repeated or
// misplaced entry fails. SetUp clears it, as it outlives each test.
std::vector<std::string> log;
int mainId = 0, stripId = 0, startId = 0, reportId = 0;
bool running = false;

// Clearing the flag is what lets the loop in onStart end.
void onClose(int, int, const Params&) {
    log.push_back("close");
    running = false;
}
void onPaint(int self, int event, const Params&) {
    // A paint for another window or with another event number becomes a different entry, which
    // then fails the comparison of the log.
    log.push_back(self == stripId && event == w32HPaint ? "paint" : "bad paint");
}
// A run that lives in its click handler, handing one event to the toolkit per iteration.
void onStart(int, int, const Params&) {
    log.push_back("start");
    running = true;
    int iterations = 0;
    while (running) {
        // The close is requested once, in the third iteration, and the doEvents below hands it to
        // onClose while this handler is still running.
        if (++iterations == 3) pt::requestClose();
        doEvents(0);
    }
    // The check box is read after the close has been handled, so its state must still be answered
    // then.
    log.push_back(isChecked(reportId) ? "wound down, report on" : "wound down");
}

struct MainWindow : ::testing::Test {
    void SetUp() override {
        log.clear();
        mainId = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
        stripId = createEx(WINDOW, "CWindow67", mainId, 108, 457, 684, 104, WS_CHILD | WS_DLGFRAME, WS_EX_STATICEDGE);
        openWindow(stripId, Normal);
        startId = createEx(PUSHBUTTON, "Start Tarnwick", mainId, 1, 16, 90, 28, 0, 0);
        reportId = createEx(CHECKBOX, "Report", mainId, 708, 412, 80, 30, 0, 0);
        setHandler(mainId, w32HClose, onClose);
        setHandler(stripId, w32HPaint, onPaint);
        setHandler(startId, w32HClick, onStart);
    }
    // Gives null when there is no top-level widget, as after the main window has been destroyed.
    static QWidget* topLevel() {
        const auto tops = QApplication::topLevelWidgets();
        return tops.isEmpty() ? nullptr : tops.front();
    }
};

TEST_F(MainWindow, ShowsPaintsAndEndsAtTheClose) {
    bool wasVisible = false;
    int idle = 0;
    // The first idle moment is where the window must already be on the screen. The hook writes to
    // locals by reference, which is sound because WinMain returns before they go.
    pt::setIdleHook([&] {
        if (++idle == 1) {
            wasVisible = topLevel() && topLevel()->isVisible();
            pt::requestClose();
        }
    });
    WinMain(mainId, Normal);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"paint", "close"}));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(MainWindow, ACloseDuringARunDestroysTheWindowAndTheLoopEndsAfterTheRun) {
    pt::click(reportId);
    // The click comes from the idle hook, so the run starts inside the event loop and after the
    // first paint.
    pt::setIdleHook([] { pt::click(startId); });
    WinMain(mainId, Normal);
    // "close" before "wound down" shows that the close reached its handler in the middle of the
    // run, and that WinMain waited for the run to return.
    EXPECT_EQ(log, (std::vector<std::string>{"paint", "start", "close", "wound down, report on"}));
    EXPECT_EQ(pt::pendingEvents(), 0);
}

TEST_F(MainWindow, RestoringFromMinimisedPaintsAgain) {
    int idle = 0;
    pt::setIdleHook([&] {
        QWidget* w = topLevel();
        if (++idle == 1) {
            // Both changes are made in one idle call, and the second paint must come before the
            // close requested at the next one.
            w->setWindowState(Qt::WindowMinimized);
            w->setWindowState(Qt::WindowNoState);
        } else {
            pt::requestClose();
        }
    });
    WinMain(mainId, Normal);
    EXPECT_EQ(log, (std::vector<std::string>{"paint", "paint", "close"}));
}

TEST_F(MainWindow, TheMainWindowIsFixedInSizeWithoutMaximize) {
    QWidget* w = topLevel();
    ASSERT_TRUE(w);
    // Equal minimum and maximum sizes are what fix the window. They are the client size, 800 x 600
    // less the frame.
    EXPECT_EQ(w->minimumSize(), QSize(792, 566));
    EXPECT_EQ(w->maximumSize(), QSize(792, 566));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
